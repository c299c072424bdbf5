#include "shell/ActivityIndicator.h"

#include "theme/Alerts.h"

namespace yorvex {

void ActivityIndicator::setShown(bool shown)
{
    if (std::exchange(m_shown, shown) != shown)
        Q_EMIT shownChanged();
}

void ActivityIndicator::alertMsg(const QString& title, const QString& message)
{
    setShown(false);
    Alerts::instance().show(title, message);
}

} // namespace yorvex
