#include "best_time_shared.h"

#include <utility>

#include "best_time_lock.h"
#include "best_time_merge.h"
#include "best_time_place.h"

namespace besttimes {
namespace {

// Another game wrote between this game's read and its rename so often in a
// row: the write is left pending and tried again later.
constexpr int kMergeRounds = 20;

}  // namespace

SharedBestTimes::SharedBestTimes(std::string programFile, std::string perUserFile)
    : location_(std::move(programFile), std::move(perUserFile)), base_(EmptyBestTimes()) {}

// Without the lock: which file is the list is only known once it is read. A
// replace by another game is a rename, which no read meets half done; a read
// that meets a write in place half done starts from a short list, and the
// first write, merging with the whole file, still loses nothing of it.
BestTimeLocation::Read SharedBestTimes::ReadList() {
    BestTimeLocation::Read read = location_.ReadList();
    base_ = read.outcome.list;
    return read;
}

SharedBestTimes::Written SharedBestTimes::WriteList(BestTimeList& list) {
    list_ = list;
    pending_ = false;
    unread_ = false;
    const BestTimeLocation::Written written =
        location_.Write([this](const std::string& file) { return MergeAndWrite(file); });
    list = list_;
    return {written, pending_, unread_};
}

WriteOutcome SharedBestTimes::MergeAndWrite(const std::string& file) {
    for (int round = 0; round < kMergeRounds; ++round) {
        // Found afresh each round: the lock, the read and the write are all
        // about the one file this round found.
        const ListPlace place = ListPlace::Find(file);
        if (!place.ForeignLink().empty())
            return {false, FailureReason(kForeignLink, FileAccess::Write), kForeignLink};
        const BestTimeLock lock(place);
        if (lock.Busy()) {
            pending_ = true;
            return {};
        }
        const ReadOutcome now = LoadBestTimeFile(place);
        if (now.error != 0) {
            // Never replaced by a list that was not read from it.
            unread_ = true;
            return {false, now.reason, 0};
        }
        // No file (not made yet, or removed): nothing that another game stored.
        const BestTimeList& inFile = now.exists ? now.list : base_;
        const BestTimeList merged = MergeBestTimes(base_, list_, inFile, clearedHere_);
        const WriteOutcome outcome = WriteBestTimeFileOver(place, merged, now.stamp);
        if (outcome.changed) continue;
        // What was merged in is this game's from now on, written or not.
        list_ = merged;
        base_ = outcome.ok ? merged : inFile;
        if (outcome.ok) clearedHere_ = false;
        return outcome;
    }
    pending_ = true;
    return {};
}

void SharedBestTimes::ReadAfresh(BestTimeList& list) {
    // A clear not yet written stands whatever the file holds.
    if (clearedHere_) return;
    const ListPlace place = ListPlace::Find(location_.FileToTouch());
    const BestTimeLock lock(place);
    if (lock.Busy()) return;
    ReadOutcome now = LoadBestTimeFile(place);
    if (now.error != 0) return;
    // No file: nothing that another game stored.
    BestTimeList inFile = now.exists ? std::move(now.list) : base_;
    list = MergeBestTimes(base_, list, inFile, false);
    base_ = std::move(inFile);
}

}  // namespace besttimes
