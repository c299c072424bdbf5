/*
 * Runs periodic refresh and slideshow on one timer whose ticks call rotate() on the tab stack.
 */
#include "viewer/tabs/TabRotation.h"

#include "viewer/tabs/TabStack.h"

#include <algorithm>

namespace yorvex {

void TabRotation::start(double milliseconds)
{
    m_timerSlides.start(milliseconds, [this] { m_tabs.rotate(); });
}

void TabRotation::toggleSlideShow(bool stop)
{
    if (stop || running()) {
        this->stop();
        m_tabs.setEffect(TabStack::slideEffect);
        return;
    }
    // Clamped in seconds, then turned into milliseconds: 2 gives 5000, 400 gives 300000.
    start(1000.0 * std::clamp(m_slideshowdata["slideshowInterval"].toInt(), shortestInterval, longestInterval));
    m_tabs.setEffect(m_slideshowdata["slideshowEffect"].valueOr(TabStack::slideEffect).toString());
}

} // namespace yorvex
