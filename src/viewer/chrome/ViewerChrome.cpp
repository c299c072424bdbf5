/*
 * Stores the state of the viewer's frame for QML to bind to, and sends a change signal when a new
 * value differs from the stored one, so that repeating a call wakes no bindings.
 */
#include "viewer/chrome/ViewerChrome.h"

#include "session/ResourceBundle.h"

namespace yorvex {

namespace {

constexpr double designWidth = 2048;

} // namespace

void ViewerChrome::toggleOptionsBar(const QString& action)
{
    // Other text, the empty default included, leaves the bar as it is.
    if (action == "open" || action == "close")
        update(m_toggleOptionsBarIsOpen, action == "open");
}

void ViewerChrome::setWidth(double width)
{
    // A width of 1024 gives 0.5, and one of 4096 gives 2.
    update(m_scale, width / designWidth);
}

void ViewerChrome::setSizes(const ControlBarSizes& sizes)
{
    if (std::exchange(m_sizes, sizes) != sizes)
        Q_EMIT sizesChanged();
}

QString ViewerChrome::text(const QString& key) const
{
    return myResources().getString(key);
}

QVariantMap ViewerChrome::sizeMap() const
{
    return {
        {"heightMin", m_sizes.mainControlBarContainerHeightMin},
        {"height", m_sizes.mainControlBarContainerHeight},
        {"heightBase", m_sizes.mainControlBarContainerHeightBase},
        {"iconsWidth", m_sizes.mainControlBarContainerIconsWidth},
        {"titleFontSize", m_sizes.mainControlBarTitleFontSize},
        {"iconsGap", m_sizes.mainControlBarContainerIconsGap},
    };
}

} // namespace yorvex
