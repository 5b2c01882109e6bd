#pragma once
// What the kernel tells of a process under a number: whether it runs, what
// program it is, and when it started. The lock files and the temporary files
// beside the list name the process that made them; these say whether that
// process can still be the one.

#include <sys/types.h>

#include <string>

namespace besttimes {

// Seconds since 1970, as a file's times and the process start times below.
using Seconds = double;

// Clock readings of the kernel are whole seconds (the boot time) or ticks; a
// file is judged against them with this much room either way.
inline constexpr Seconds kProcessClockSlack = 2;

// When this system started, from /proc/stat; 0 where it cannot be told.
Seconds BootTime();

// When the process now under `pid` started; -1 where it cannot be told (no
// such process, or /proc hides other users' processes).
Seconds ProcessStart(pid_t pid);

// The program name the kernel keeps for the process under `pid` (its first
// 15 bytes); empty where it cannot be told.
std::string ProcessName(pid_t pid);

// This machine's name, as the claim files name it; "?" where it has none.
std::string HostName();

// The process that holds an flock lock on the file `inode` of device
// `device`, from /proc/locks; 0 where none is found.
pid_t FlockHolder(unsigned long long device, unsigned long long inode);

}  // namespace besttimes
