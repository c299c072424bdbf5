#pragma once

#include <QObject>

namespace yorvex {

/// The shell's only ways to make the user wait and to report an error. They belong together because every alert ends
/// the wait.
class ActivityIndicator final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    bool shown() const { return m_shown; }
    /// Shows and hides need not be paired.
    void setShown(bool shown);

    /// Hides the spinner and shows a modal alert, above a dashboard too.
    void alertMsg(const QString& title, const QString& message = {});

Q_SIGNALS:
    void shownChanged();

private:
    bool m_shown = false;
};

} // namespace yorvex
