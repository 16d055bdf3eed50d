// The helper threads that work is shared out over.
#include "parallel_work.h"

#include <exception>
#include <system_error>

namespace infoconv {
namespace {

// Set on a helper thread, and on the calling thread while it runs its share of a job: a
// job that shares out work of its own does it alone rather than wait for itself.
thread_local bool in_a_job = false;

}  // namespace

WorkThreads& WorkThreads::shared() {
  static WorkThreads threads;
  return threads;
}

WorkThreads::~WorkThreads() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkThreads::run(std::size_t helpers, const std::function<void()>& job) {
  if (helpers == 0 || in_a_job || busy_.exchange(true)) {
    job();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A thread started now has seen the rounds before this one: it takes part in this.
    // Where no more threads can be started, the job runs on those there are.
    try {
      while (threads_.size() < helpers) {
        const std::size_t index = threads_.size();
        threads_.emplace_back([this, index, seen = round_] { serve(index, seen); });
      }
    } catch (const std::system_error&) {
      helpers = threads_.size();
    }
    job_ = &job;
    wanted_ = helpers;
    running_ = helpers;
    helper_failure_ = nullptr;
    ++round_;
  }
  wake_.notify_all();
  in_a_job = true;
  // The helpers work on `job` until they are done, even when a share throws (out of
  // memory): only then may the job go, and the failure with it.
  std::exception_ptr failure;
  try {
    job();
  } catch (...) {
    failure = std::current_exception();
  }
  in_a_job = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return running_ == 0; });
    job_ = nullptr;
    if (!failure) failure = helper_failure_;
    helper_failure_ = nullptr;
  }
  busy_ = false;
  if (failure) std::rethrow_exception(failure);
}

void WorkThreads::serve(std::size_t index, std::uint64_t round_seen) {
  in_a_job = true;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || round_ != round_seen; });
    if (stopping_) return;
    round_seen = round_;
    if (index >= wanted_) continue;
    const std::function<void()>& job = *job_;
    lock.unlock();
    std::exception_ptr failure;
    try {
      job();
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    if (failure && !helper_failure_) helper_failure_ = failure;
    if (--running_ == 0) done_.notify_one();
  }
}

}  // namespace infoconv
