#pragma once
// The per-user list standing in for the program folder's shared list while
// that cannot be written (a read-only remount, an I/O error). A record beside
// the per-user file keeps what the per-user list held before it stood in, in
// the game's view: the shared list as this game knew it, or the per-user list
// already there. What the per-user list gained since is what the shared list
// is missing; it is merged back at the first write to the shared list that
// works, in a later run too, and the record then goes, so that nothing is
// counted twice.

#include <optional>
#include <string>

#include "best_time_format.h"

namespace besttimes {

// The record of the per-user file `perUserFile`.
std::string StandInRecordOf(const std::string& perUserFile);

// Writes the record (replacing it whole): the per-user list stands in for
// `programFile` from `before` on. False where it could not be written.
bool WriteStandInRecord(const std::string& perUserFile, const std::string& programFile,
                        const BestTimeList& before);

// What the per-user list held before it stood in for `programFile`, where a
// record for that file is there; nothing for a record of another file.
std::optional<BestTimeList> ReadStandInRecord(const std::string& perUserFile,
                                              const std::string& programFile);

// The results are back in the shared list.
void RemoveStandInRecord(const std::string& perUserFile);

}  // namespace besttimes
