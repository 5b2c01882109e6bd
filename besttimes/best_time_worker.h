#pragma once
// The best-time list's file work on a thread of its own, so that a slow disk
// (an fsync that takes seconds, a share that hangs) never holds up the window:
// the lock, the read, the merge, the write and its flush all happen there, one
// request after the other in the order they were asked, and each answer is
// handed to the window's thread in that same order.
//
// The window keeps its own copy of the list and goes on changing it (a new
// game counted, a name placed) while a request is under way. Each request
// carries the window's list as it was sent, and the window carries what it
// changed since sending into the answer (Carried), by the same merge that
// joins two open games' results (best_time_merge.h). For that the window asks
// again only once the answer before is in: its list then holds everything
// the list's thread knows, as SharedBestTimes expects of the list it is given.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "best_time_shared.h"

namespace besttimes {

class BestTimeWorker {
  public:
    // Runs a function on the window's thread as an event of its own; called
    // from the worker's thread.
    using Post = std::function<void(std::function<void()>)>;
    BestTimeWorker(SharedBestTimes shared, Post post);
    // The request in hand is finished (a write is never cut off half way);
    // the requests after it are dropped, and no answer is handed over.
    ~BestTimeWorker();
    BestTimeWorker(const BestTimeWorker&) = delete;
    BestTimeWorker& operator=(const BestTimeWorker&) = delete;

    enum class Kind {
        // The read at start-up (SharedBestTimes::ReadList).
        Read,
        // A write of the window's list, merged (SharedBestTimes::WriteList).
        Write,
        // The file's list with this game's results (SharedBestTimes::ReadAfresh).
        ReadAfresh,
    };
    struct Request {
        Kind kind = Kind::Write;
        // The window's list as it is now.
        BestTimeList list;
        // The player cleared the list since the request before
        // (SharedBestTimes::Cleared).
        bool cleared = false;
    };
    struct Answer {
        Request sent;
        // The game's list after the request: the window's list as sent, with
        // what the file brought in.
        BestTimeList list;
        // Kind::Read only.
        BestTimeLocation::Read read;
        // Kind::Write only.
        SharedBestTimes::Written written;
        // The list's file after the request, and whether a write waits for
        // another game's lock, and what holds it.
        std::string file;
        bool pending = false;
        BestTimeLock::Holding holder;
    };
    using Done = std::function<void(const Answer&)>;
    using Ticket = std::uint64_t;

    // Asks for `request`; `done` is called on the window's thread with its
    // answer, after the answers of every request asked before it.
    Ticket Ask(Request request, Done done);
    // Waits up to `patience` for the answer to `ticket` and hands over every
    // answer up to it that is there; true when that answer was handed over.
    bool WaitFor(Ticket ticket, std::chrono::milliseconds patience);
    // The same for every request asked so far.
    bool WaitForAll(std::chrono::milliseconds patience);
    // Requests asked whose answers were not handed over yet.
    bool Busy() const;

    // The window's list after `answer`, from `now`, the window's list at the
    // answer: what the window changed since it sent the request, carried into
    // the answer's list. `clearedSince`: the player cleared the list since.
    static BestTimeList Carried(const Answer& answer, const BestTimeList& now, bool clearedSince);

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace besttimes
