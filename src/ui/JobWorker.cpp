/*
 * Runs each piece of work on its own thread and hands its follow-up function to whoever calls
 * DeliverFinished. The job list is shared under a mutex, while a job's result passes between
 * threads through its done flag.
 */
#include "ui/JobWorker.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qb {

namespace {
struct Job {
    std::thread thread;
    std::atomic<bool> done{false};
    std::function<void()> result;
};

std::mutex& JobsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::unique_ptr<Job>>& Jobs() {
    static std::vector<std::unique_ptr<Job>> jobs;
    return jobs;
}
}  // namespace

void JobWorker::Run(Work work) {
    if (!instance) {
        // Without a worker instance, both the work and its follow-up run before this returns.
        if (auto then = work()) then();
        return;
    }
    auto job = std::make_unique<Job>();
    Job* raw = job.get();
    {
        std::lock_guard lock(JobsMutex());
        Jobs().push_back(std::move(job));
    }
    // The raw pointer stays valid when the list grows, because the list holds owning pointers and
    // not the jobs themselves.
    raw->thread = std::thread([raw, work = std::move(work)] {
        raw->result = work();
        // Set last, with release order, so a reader that sees it also sees the result.
        raw->done.store(true, std::memory_order_release);
    });
}

int JobWorker::DeliverFinished() {
    std::vector<std::unique_ptr<Job>> finished;
    {
        std::lock_guard lock(JobsMutex());
        auto& jobs = Jobs();
        for (auto it = jobs.begin(); it != jobs.end();) {
            if ((*it)->done.load(std::memory_order_acquire)) {
                finished.push_back(std::move(*it));
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Runs outside the lock, so a follow-up can call Run without deadlock.
    for (auto& job : finished) {
        job->thread.join();
        if (job->result) job->result();
    }
    return static_cast<int>(finished.size());
}

int JobWorker::Pending() {
    std::lock_guard lock(JobsMutex());
    return static_cast<int>(Jobs().size());
}

void JobWorker::Abandon() {
    std::vector<std::unique_ptr<Job>> jobs;
    {
        std::lock_guard lock(JobsMutex());
        jobs.swap(Jobs());
    }
    // Waits for running work and drops its follow-ups; destroying an unjoined thread would end the
    // program.
    for (auto& job : jobs)
        if (job->thread.joinable()) job->thread.join();
}

void JobWorker::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
        Abandon();
    }
}

}  // namespace qb
