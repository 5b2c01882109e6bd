#include "best_time_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "best_time_merge.h"

namespace besttimes {

struct BestTimeWorker::Impl {
    // One request from its asking to its answer's handing over.
    struct Job {
        Ticket ticket = 0;
        Request request;
        Done done;
        // Written by the worker's thread under `mutex`, read by the window's
        // thread once `finished` is seen under it.
        Answer answer;
        bool finished = false;
    };

    Impl(SharedBestTimes sharedList, Post postToWindow)
        : shared(std::move(sharedList)), post(std::move(postToWindow)) {}

    // ---- The worker's thread alone --------------------------------------
    SharedBestTimes shared;

    // ---- Shared, under `mutex` ------------------------------------------
    std::mutex mutex;
    std::condition_variable work;      // a request to run, or the end
    std::condition_variable finished;  // a request answered
    std::deque<std::shared_ptr<Job>> toRun;
    // Asked and not handed over yet, oldest first.
    std::deque<std::shared_ptr<Job>> waiting;
    bool stopping = false;

    // ---- The window's thread alone (`post` is set once, then only read) ---
    Ticket nextTicket = 1;
    Post post;

    std::thread thread;

    void Run(std::weak_ptr<Impl> self);
    Answer Answered(const Request& request);
    void HandOver();
};

BestTimeWorker::Answer BestTimeWorker::Impl::Answered(const Request& request) {
    Answer answer;
    answer.sent = request;
    BestTimeList list = request.list;
    if (request.cleared) shared.Cleared();
    switch (request.kind) {
        case Kind::Read:
            answer.read = shared.ReadList();
            list = answer.read.outcome.list;
            break;
        case Kind::Write:
            answer.written = shared.WriteList(list);
            break;
        case Kind::ReadAfresh:
            shared.ReadAfresh(list);
            break;
    }
    answer.list = std::move(list);
    answer.file = shared.File();
    answer.pending = shared.Pending();
    answer.holder = shared.Holder();
    return answer;
}

void BestTimeWorker::Impl::Run(std::weak_ptr<Impl> self) {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex);
            work.wait(lock, [this] { return stopping || !toRun.empty(); });
            if (stopping) return;
            job = toRun.front();
            toRun.pop_front();
        }
        Answer answer = Answered(job->request);
        {
            const std::lock_guard lock(mutex);
            job->answer = std::move(answer);
            job->finished = true;
        }
        finished.notify_all();
        // The window takes the answer at its next event, unless it waited for
        // it and took it already.
        post([self] {
            if (const std::shared_ptr<Impl> impl = self.lock()) impl->HandOver();
        });
    }
}

void BestTimeWorker::Impl::HandOver() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            const std::lock_guard lock(mutex);
            if (waiting.empty() || !waiting.front()->finished) return;
            job = waiting.front();
            waiting.pop_front();
        }
        // Taken off first: a message box that `done` shows may hand over the
        // next answers from within its own event loop.
        if (job->done) job->done(job->answer);
    }
}

BestTimeWorker::BestTimeWorker(SharedBestTimes shared, Post post)
    : impl_(std::make_shared<Impl>(std::move(shared), std::move(post))) {
    impl_->thread = std::thread([impl = impl_.get(), self = std::weak_ptr<Impl>(impl_)] {
        impl->Run(self);
    });
}

BestTimeWorker::~BestTimeWorker() {
    {
        const std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        impl_->toRun.clear();
    }
    impl_->work.notify_all();
    impl_->thread.join();
}

BestTimeWorker::Ticket BestTimeWorker::Ask(Request request, Done done) {
    auto job = std::make_shared<Impl::Job>();
    job->ticket = impl_->nextTicket++;
    job->request = std::move(request);
    job->done = std::move(done);
    {
        const std::lock_guard lock(impl_->mutex);
        impl_->waiting.push_back(job);
        impl_->toRun.push_back(job);
    }
    impl_->work.notify_one();
    return job->ticket;
}

bool BestTimeWorker::WaitFor(Ticket ticket, std::chrono::milliseconds patience) {
    const auto until = std::chrono::steady_clock::now() + patience;
    {
        std::unique_lock lock(impl_->mutex);
        // Every request up to `ticket` answered: the worker answers in order.
        const auto answered = [&] {
            for (const auto& job : impl_->waiting) {
                if (job->ticket > ticket) break;
                if (!job->finished) return false;
            }
            return true;
        };
        impl_->finished.wait_until(lock, until, answered);
    }
    impl_->HandOver();
    const std::lock_guard lock(impl_->mutex);
    return impl_->waiting.empty() || impl_->waiting.front()->ticket > ticket;
}

bool BestTimeWorker::WaitForAll(std::chrono::milliseconds patience) {
    return WaitFor(impl_->nextTicket - 1, patience);
}

bool BestTimeWorker::Busy() const {
    const std::lock_guard lock(impl_->mutex);
    return !impl_->waiting.empty();
}

BestTimeList BestTimeWorker::Carried(const Answer& answer, const BestTimeList& now,
                                     bool clearedSince) {
    return MergeBestTimes(answer.sent.list, now, answer.list, clearedSince);
}

}  // namespace besttimes
