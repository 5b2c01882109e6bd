#include "best_time_shared.h"

#include <utility>

#include "best_time_merge.h"

namespace besttimes {

SharedBestTimes::SharedBestTimes(std::string programFile, std::string perUserFile,
                                 std::chrono::milliseconds lockPatience)
    : location_(std::move(programFile), std::move(perUserFile)), lockPatience_(lockPatience) {}

// Without the lock: which file is the list is only known once it is read. A
// replace by another game is a rename, which no read meets half done; a read
// that meets a write in place half done starts from a short list, and the
// first write, merging with the whole file, still loses nothing of it.
BestTimeLocation::Read SharedBestTimes::ReadList() {
    BestTimeLocation::Read read = location_.ReadList();
    base_ = read.outcome.list;
    return read;
}

bool SharedBestTimes::ReadForMerge(const std::string& file, BestTimeList& list) const {
    const ReadOutcome now = LoadBestTimeFile(file);
    if (now.error != 0) return false;
    // No file (not made yet, or removed): nothing that another game stored.
    list = now.exists ? now.list : base_;
    return true;
}

SharedBestTimes::Written SharedBestTimes::WriteList(const BestTimeList& mine) {
    list_ = mine;
    const BestTimeLocation::Written written =
        location_.WriteMerging([this](const std::string& file) { return MergeAndWrite(file); });
    return {written, list_};
}

WriteOutcome SharedBestTimes::MergeAndWrite(const std::string& file) {
    const BestTimeLock lock(file, lockPatience_);
    BestTimeList inFile;
    if (lock.Held() && ReadForMerge(file, inFile)) {
        list_ = MergeBestTimes(base_, list_, inFile, clearedHere_);
        // What was merged in is this game's from now on, written or not.
        base_ = std::move(inFile);
    }
    const WriteOutcome outcome = WriteBestTimeFile(file, list_);
    if (outcome.ok) {
        base_ = list_;
        clearedHere_ = false;
    }
    return outcome;
}

BestTimeList SharedBestTimes::ReadAfresh(const BestTimeList& mine) {
    // A clear not yet written stands whatever the file holds.
    if (clearedHere_) return mine;
    const BestTimeLock lock(location_.FileToTouch(), lockPatience_);
    BestTimeList inFile;
    if (!lock.Held() || !ReadForMerge(location_.File(), inFile)) return mine;
    BestTimeList merged = MergeBestTimes(base_, mine, inFile, false);
    base_ = std::move(inFile);
    return merged;
}

}  // namespace besttimes
