// The main window's best-time list: read at start-up, written after each new
// game, win and clear, merged each time with what other open games stored,
// and a write that another game's lock holds back finished later, or at the
// latest at "Beenden".
#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include "besttimes/best_time_file.h"
#include "besttimes/best_time_rank.h"
#include "form_main.h"
#include "shell/form_highscore.h"
#include "shell/shell_texts.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

// A held-back write is tried again this often while the game plays on.
constexpr int kRetryMilliseconds = 100;
// The start waits this long for the list before the window is shown: a local
// disk answers well within it, so the window opens with the list and the
// start's boxes come at start. A slower disk's answer is taken when it comes.
constexpr std::chrono::milliseconds kStartPatience = 150ms;
// "Beenden" waits this long for the lock before it asks.
constexpr auto kEndPatience = 2s;
// The end of the session waits this long for the lock, and asks nothing: the
// desktop and the system give a program a few seconds before they kill it.
constexpr auto kSessionEndPatience = 2500ms;

// Another game or program holds the list's lock: what is known of it, each
// case a whole sentence.
std::string LockHeldText(const besttimes::BestTimeLock::Holding& holder) {
    const std::string pid = std::to_string(holder.pid);
    if (holder.pid <= 0) return texts::LockHeld();
    if (!holder.otherMachine.empty()) return texts::LockHeldOnMachine(holder.otherMachine, pid);
    if (holder.aGame || holder.program.empty()) return texts::LockHeldByGame(pid);
    return texts::LockHeldByProgram(holder.program, pid);
}

// Why the file failed, in the player's language: the best-time layer says it
// in German, whose sentence is the key of its translation, with the place it
// names put in again.
std::string Reason(const std::string& german) {
    const besttimes::FailureParts parts = besttimes::PartsOfReason(german);
    return parts.place ? texts::FileFailure(parts.sentence, *parts.place)
                       : texts::FileFailure(parts.sentence);
}

// The list in the program folder cannot be written for now, and where the
// results are kept until it can.
std::string KeptElsewhereText(const std::string& file, const std::string& reason,
                              const std::string& instead) {
    return texts::KeptElsewhere(file, Reason(reason), instead);
}

// "Beenden" while the list's write waits for a slow disk.
std::string SlowDiskText(const std::string& file) { return texts::SlowDisk(file); }

// The list cannot be read; it stays as it is until it can.
std::string UnreadText(const std::string& reason, const std::string& file) {
    return texts::Unread(Reason(reason), file);
}

// The list in the program folder is not used, and where the results go instead.
std::string NotUsedText(const std::string& file, const std::string& reason,
                        const std::string& instead) {
    return texts::NotUsed(file, Reason(reason), instead);
}

}  // namespace

besttimes::SharedBestTimes Form_Main::HighscoreLocation() {
    return {tk::ProgramFile(std::string("\\") + besttimes::kFileName),
            besttimes::PerUserBestTimeFile()};
}

std::unique_ptr<besttimes::BestTimeWorker> Form_Main::MakeBestTimes() {
    return std::make_unique<besttimes::BestTimeWorker>(HighscoreLocation(), tk::FromAnyThread);
}

void Form_Main::AskBestTimes(besttimes::BestTimeWorker::Kind kind,
                             besttimes::BestTimeWorker::Done then,
                             std::chrono::milliseconds patience) {
    using Kind = besttimes::BestTimeWorker::Kind;
    // The answer before comes first: the table then holds all the list's
    // thread knows. Taking it may ask again (a write wanted meanwhile).
    while (bestTimes_->Busy()) {
        if (!bestTimes_->WaitForAll(patience)) {
            if (kind == Kind::Write) writeWanted_ = true;
            return;
        }
    }
    if (kind == Kind::Write) writeWanted_ = false;
    const rules::BestTimeList& list = table;
    const auto ticket = bestTimes_->Ask(
        {kind, list, std::exchange(clearedSinceAsked_, false)},
        [this, then = std::move(then)](const besttimes::BestTimeWorker::Answer& answer) {
            then(answer);
            // What this game did while the request was under way.
            if (writeWanted_ && !bestTimes_->Busy()) write_Highscore();
        });
    bestTimes_->WaitFor(ticket, patience);
}

void Form_Main::TakeBestTimes(const besttimes::BestTimeWorker::Answer& answer) {
    rules::BestTimeList& stored = table;
    const rules::BestTimeList before = stored;
    stored = besttimes::BestTimeWorker::Carried(answer, stored, clearedSinceAsked_);
    bestTimesFile_ = answer.file;
    if (answer.sent.kind == besttimes::BestTimeWorker::Kind::Write) {
        pendingByLock_ = answer.pending;
        holder_ = answer.holder;
    }
    // An answer that came after the click shows where the list is shown.
    if (stored == before) return;
    ShowPendingPlace();
    if (highscore_ && highscore_->form.Visible()) highscore_->Fill(table);
}

void Form_Main::ReadBestTimesAfresh() {
    AskBestTimes(
        besttimes::BestTimeWorker::Kind::ReadAfresh,
        [this](const besttimes::BestTimeWorker::Answer& answer) { TakeBestTimes(answer); },
        patience_);
}

void Form_Main::read_Highscore() {
    bestTimes_ = MakeBestTimes();
    pendingByLock_ = writeWanted_ = clearedSinceAsked_ = false;
    startListDue_ = true;
    // The window is not shown yet: it waits for its list a moment, never
    // longer. Games dealt and won before a slow answer comes are merged into
    // it then, counted once, and written after it.
    AskBestTimes(
        besttimes::BestTimeWorker::Kind::Read,
        [this](const besttimes::BestTimeWorker::Answer& answer) { TakeStartList(answer); },
        std::max(patience_, kStartPatience));
}

void Form_Main::TakeStartList(const besttimes::BestTimeWorker::Answer& answer) {
    startListDue_ = false;
    // The file's list, with what the player did while it was read: the
    // statistics, the best-time window and a waiting win's place follow it.
    TakeBestTimes(answer);
    if (sessionEnding_ || tk::ProgramEnding()) return;
    const besttimes::BestTimeLocation::Read& read = answer.read;
    if (!read.notUsed.empty() && read.outcome.error == 0) {
        movedReported_ = true;
        tk::MsgBox(NotUsedText(read.notUsed, read.notUsedReason, read.file), tk::vbOKOnly);
    }
    // Said once per run: the writes read it again and store the results in
    // it once it can be read.
    if (read.outcome.error != 0 && read.file == bestTimesFile_) {
        unreadReported_ = true;
        tk::MsgBox(UnreadText(read.outcome.reason, read.file), tk::vbOKOnly);
    } else if (read.outcome.error != 0) {
        // Only the starting list of a per-user list not made yet: the game
        // plays on without it.
        tk::MsgBox(texts::StartingListUnread(Reason(read.outcome.reason), read.file), tk::vbOKOnly);
    }
}

void Form_Main::write_Highscore() {
    // Merged with what another open game stored meanwhile, which this game
    // holds from now on. A slow disk answers later: the game plays on.
    AskBestTimes(
        besttimes::BestTimeWorker::Kind::Write,
        [this](const besttimes::BestTimeWorker::Answer& answer) {
            TakeBestTimes(answer);
            AfterWrite(answer.written);
        },
        patience_);
}

void Form_Main::WritePendingBestTimes() {
    // A write under way covers the held-back one: every write merges all of
    // this game's results.
    if ((pendingByLock_ || writeWanted_) && !bestTimes_->Busy()) {
        write_Highscore();
    } else if (!pendingByLock_ && !writeWanted_) {
        BestTimesLater.SetEnabled(false);
    }
}

void Form_Main::AfterWrite(const besttimes::SharedBestTimes::Written& merged) {
    ShowPendingPlace();
    if (merged.pending) {
        // Another game holds the lock: this game plays on and tries again.
        if (!BestTimesLater.Enabled()) {
            BestTimesLater.SetInterval(kRetryMilliseconds);
            BestTimesLater.SetEnabled(true);
        }
        return;
    }
    BestTimesLater.SetEnabled(false);
    if (sessionEnding_ || tk::ProgramEnding()) return;
    const besttimes::BestTimeLocation::Written& written = merged.written;
    // The game goes on from memory; the player hears of it once per run, and a
    // later write that succeeds stores everything, since the file is written whole.
    if (merged.unread) {
        if (unreadReported_) return;
        unreadReported_ = true;
        tk::MsgBox(UnreadText(written.outcome.reason, written.file), tk::vbOKOnly);
        return;
    }
    if (!written.movedFrom.empty() && !movedReported_) {
        movedReported_ = true;
        tk::MsgBox(written.movedForNow
                       ? KeptElsewhereText(written.movedFrom, written.movedReason, written.file)
                       : NotUsedText(written.movedFrom, written.movedReason, written.file),
                   tk::vbOKOnly);
    }
    if (written.kept || written.outcome.ok || writeFailureReported_) return;
    writeFailureReported_ = true;
    tk::MsgBox(texts::NotStored(Reason(written.outcome.reason), written.file), tk::vbOKOnly);
}

bool Form_Main::WaitForPendingBestTimes() {
    if (waitingToEnd_) return false;
    waitingToEnd_ = true;
    while (ResultsWaiting() && !tk::ProgramEnding()) {
        // The window keeps answering while it waits.
        const auto until = std::chrono::steady_clock::now() + kEndPatience;
        while (ResultsWaiting() && std::chrono::steady_clock::now() < until) {
            WritePendingBestTimes();
            if (!ResultsWaiting()) break;
            tk::DoEvents();
            bestTimes_->WaitForAll(20ms);
        }
        if (!ResultsWaiting()) break;
        const std::string question =
            pendingByLock_ ? LockHeldText(holder_) : SlowDiskText(bestTimesFile_);
        if (tk::MsgBox(question, tk::vbYesNo) != tk::vbYes) break;
    }
    waitingToEnd_ = false;
    return true;
}

void Form_Main::EndSession() {
    if (tk::ProgramEnding() || sessionEnding_) return;
    sessionEnding_ = true;
    StoreWaitingWins();
    const auto until = std::chrono::steady_clock::now() + kSessionEndPatience;
    while (ResultsWaiting() && std::chrono::steady_clock::now() < until) {
        WritePendingBestTimes();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        bestTimes_->WaitForAll(std::clamp(left, 0ms, 20ms));
    }
    // A write still under way is finished before the program is gone.
    tk::EndProgram();
}

void Form_Main::clear_Highscore() {
    rules::BestTimeList& stored = table;
    stored = besttimes::EmptyBestTimes();
    table.GamesSinceStart = 0;
    table.WinsSinceStart = 0;
    // Whatever another open game stored before, the list is empty now: the
    // next request tells the list's thread so.
    clearedSinceAsked_ = true;
    if (highscore_) highscore_->form.Hide();
    Comm_highscore_Click();
    ShowPendingPlace();
}

void Form_Main::ShowPendingPlace() {
    // A name that waits goes to the place its time has in the list as it is
    // now; the frame shows the place it will be stored at. One whose place
    // another game took keeps its frame until Enter, which counts its win.
    if (!table.NameWait || pendingEntries_.empty()) return;
    const int rank = besttimes::FindRank(table, pendingEntries_.front());
    if (rank <= rules::kPlaces) ShowPlatz(rank);
}

}  // namespace shell
