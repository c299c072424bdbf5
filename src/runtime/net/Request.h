#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace runtime {

/// Keeps a load going. Destroying or overwriting the handle cancels the load, and its callback is then never called:
/// an owner that holds the handle as a member may capture `this`.
class [[nodiscard]] Request final {
public:
    /// The work behind a handle, which stops when it is destroyed.
    class Job {
    public:
        virtual ~Job() = default;
        virtual bool isPending() const = 0;
    };

    Request() = default;
    explicit Request(std::unique_ptr<Job> job) : m_job(std::move(job)) {}

    /// True until the callback is called or the load is cancelled.
    bool isPending() const { return m_job && m_job->isPending(); }
    void cancel() { m_job.reset(); }

private:
    std::unique_ptr<Job> m_job;
};

/// Calls `answer` from the event loop: for a load whose outcome is known at once, but must not arrive inside the call.
Request answerLater(std::function<void()> answer);

/// Holds any number of requests for one owner, and lets go of those that have ended.
class RequestGroup final {
public:
    void add(Request request);
    int pendingCount() const;
    void cancelAll() { m_requests.clear(); }

private:
    std::vector<Request> m_requests;
};

} // namespace runtime
