#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace yorvex {

/// The shell's only ways to make the user wait and to report an error. They belong together because every alert ends
/// the wait. Every wait can be ended by the user as well: the spinner's cancel button and the back key call cancel().
class ActivityIndicator final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    /// Whether anyone waits.
    bool shown() const { return !m_waits.empty(); }

    /// Shows the spinner until `owner` ends its wait, an alert ends it or the user cancels it. `cancel` is what the
    /// user's cancel runs: it gives up what the owner waits for and leaves everything as it was before. A second
    /// begin() of the same owner replaces its first.
    void begin(const QObject* owner, std::function<void()> cancel);
    /// Does nothing when the owner does not wait.
    void end(const QObject* owner);
    /// The user's way out of every wait, each with its owner's cancel.
    Q_INVOKABLE void cancel();

    /// Hides the spinner and shows a modal alert, above a dashboard too.
    void alertMsg(const QString& title, const QString& message = {});

Q_SIGNALS:
    void shownChanged();

private:
    struct Wait {
        const QObject* owner;
        std::function<void()> cancel;
    };

    void endAll();

    std::vector<Wait> m_waits;
};

} // namespace yorvex
