#include "best_time_shared.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <utility>

#include "best_time_lock.h"
#include "best_time_merge.h"
#include "best_time_place.h"
#include "best_time_stand_in.h"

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
    baseFile_ = location_.File();
    baseAt_ = static_cast<double>(std::time(nullptr));
    // An earlier run kept results in the per-user file while the shared list
    // could not be written: they go back now, or at the first write that works.
    if (read.outcome.error == 0 && location_.File() == location_.ProgramFile() &&
        ReadStandInRecord(location_.PerUserFile(), location_.ProgramFile())) {
        BestTimeList list = base_;
        WriteList(list);
        read.outcome.list = list;
    }
    return read;
}

BestTimeList SharedBestTimes::WhatTheFileHolds(const ReadOutcome& now,
                                               const BestTimeLock& lock) const {
    if (now.exists) return now.list;
    // No file: not made yet, or removed while this game ran. A removed one
    // is put back as the lock file's copy keeps it, the list last written
    // under the lock, with the results (and clears) of the games this one had
    // not read yet; where there is no copy, or none kept since this game last
    // read or wrote the list (a list removed before, a writer that could not
    // keep one), as this game last read it.
    const std::string copy = lock.Copy(baseAt_);
    if (!copy.empty()) return ParseBestTimes(copy);
    return base_;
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

void SharedBestTimes::BaseFor(const std::string& file) {
    if (file == baseFile_) return;
    // The list moves to another file (the per-user one, or back): this
    // game's base there is the one it last had there; a file it never had
    // starts from the base it had, so the move carries its list along.
    const auto left = basesLeft_.find(file);
    BestTimeList base = left != basesLeft_.end() ? left->second : base_;
    basesLeft_[baseFile_] = std::move(base_);
    base_ = std::move(base);
    baseFile_ = file;
}

void SharedBestTimes::TookIn(const BestTimeList& before, const BestTimeList& after) {
    // What this file's list brought in is no result of this game's for the
    // files it left: their bases take it, so that going back to one of them
    // carries this game's own results there, and no others.
    for (auto& [file, base] : basesLeft_) base = MergeBestTimes(before, after, base, false);
}

WriteOutcome SharedBestTimes::MergeAndWrite(const std::string& file) {
    BaseFor(file);
    for (int round = 0; round < kMergeRounds; ++round) {
        // Found afresh each round: the lock, the read and the write are all
        // about the one file this round found.
        const ListPlace place = ListPlace::Find(file);
        if (!place.ForeignLink().empty())
            return {false, FailureReason(kForeignLink, FileAccess::Write), kForeignLink};
        BestTimeLock lock(place);
        if (lock.Busy()) {
            pending_ = true;
            holder_ = lock.Holder();
            return {};
        }
        const ReadOutcome now = LoadBestTimeFile(place);
        if (now.error != 0) {
            // Never replaced by a list that was not read from it.
            unread_ = true;
            return {false, now.reason, 0};
        }
        const BestTimeList inFile = WhatTheFileHolds(now, lock);
        BestTimeList merged = MergeBestTimes(base_, list_, inFile, clearedHere_);
        const std::optional<BestTimeList> keptBefore = StandIn(file, inFile);
        if (keptBefore) {
            // What the per-user list gained while it stood in: results of
            // this game's earlier runs that the shared list is missing.
            const ReadOutcome kept = LoadBestTimeFile(location_.PerUserFile());
            merged = MergeBestTimes(*keptBefore, kept.list, merged, false);
        }
        const WriteOutcome outcome = WriteBestTimeFileOver(place, merged, now.stamp);
        if (outcome.changed) continue;
        if (outcome.ok) {
            struct stat st {};
            if (::fstatat(place.Folder(), place.Name().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                lock.KeepCopy(FormatBestTimes(merged), st.st_mode);
            }
            if (keptBefore) RemoveStandInRecord(location_.PerUserFile());
        }
        // What was merged in is this game's from now on, written or not.
        TookIn(list_, merged);
        list_ = merged;
        base_ = outcome.ok ? merged : inFile;
        baseAt_ = static_cast<double>(std::time(nullptr));
        if (outcome.ok) clearedHere_ = false;
        return outcome;
    }
    pending_ = true;
    return {};
}

std::optional<BestTimeList> SharedBestTimes::StandIn(const std::string& file,
                                                     const BestTimeList& inFile) {
    const std::string& perUser = location_.PerUserFile();
    const std::string& shared = location_.ProgramFile();
    if (perUser.empty()) return std::nullopt;
    if (location_.StandingIn() && file == perUser) {
        // The first write of a stand-in keeps what the per-user list holds
        // before it (for a new one, the shared list as this game knew it,
        // which it starts from). A record already there, of another run
        // still standing in, says so already.
        if (!ReadStandInRecord(perUser, shared)) WriteStandInRecord(perUser, shared, inFile);
        return std::nullopt;
    }
    if (location_.StandingIn() || file != shared) return std::nullopt;
    std::optional<BestTimeList> before = ReadStandInRecord(perUser, shared);
    // A per-user list that cannot be read now is merged back later.
    if (before && LoadBestTimeFile(perUser).error != 0) return std::nullopt;
    return before;
}

void SharedBestTimes::ReadAfresh(BestTimeList& list) {
    // A clear not yet written stands whatever the file holds.
    if (clearedHere_) return;
    BaseFor(location_.FileToTouch());
    const ListPlace place = ListPlace::Find(location_.File());
    const BestTimeLock lock(place);
    if (lock.Busy()) return;
    ReadOutcome now = LoadBestTimeFile(place);
    if (now.error != 0) return;
    BestTimeList inFile = WhatTheFileHolds(now, lock);
    const BestTimeList merged = MergeBestTimes(base_, list, inFile, false);
    TookIn(list, merged);
    list = merged;
    base_ = std::move(inFile);
    baseAt_ = static_cast<double>(std::time(nullptr));
}

}  // namespace besttimes
