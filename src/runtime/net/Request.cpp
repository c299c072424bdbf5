/*
 * Delivers an answer that is known at once through a later turn of the event loop, and keeps
 * several running requests for one owner.
 */
#include "runtime/net/Request.h"

#include "runtime/Trace.h"

#include <QObject>

#include <algorithm>
#include <utility>

namespace runtime {

namespace {

class QueuedAnswer final : public Request::Job {
public:
    explicit QueuedAnswer(std::function<void()> answer) : m_answer(std::move(answer))
    {
        // The answer is moved out before it runs, so isPending() is false inside it and its
        // captures outlive this job, should the answer destroy the handle.
        QMetaObject::invokeMethod(
            &m_context, [this] { guarded("answerLater", std::exchange(m_answer, {})); }, Qt::QueuedConnection);
    }

    bool isPending() const override { return static_cast<bool>(m_answer); }

private:
    /// Takes the queued call with it when it is destroyed.
    QObject m_context;
    std::function<void()> m_answer;
};

} // namespace

Request answerLater(std::function<void()> answer)
{
    return Request(std::make_unique<QueuedAnswer>(std::move(answer)));
}

void RequestGroup::add(Request request)
{
    // Ended requests leave only here, so pendingCount() has to test each one. With three held and
    // two of them ended, two are held after the call.
    std::erase_if(m_requests, [](const Request& held) { return !held.isPending(); });
    m_requests.push_back(std::move(request));
}

int RequestGroup::pendingCount() const
{
    return static_cast<int>(
        std::count_if(m_requests.begin(), m_requests.end(), [](const Request& held) { return held.isPending(); }));
}

} // namespace runtime
