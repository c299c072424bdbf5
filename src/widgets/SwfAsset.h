#pragma once

#include "runtime/display/DisplayObject.h"

namespace yorvex {

/// A node that shows one of the program's own icons: an SVG document among its resources, drawn by the SVG renderer, so
/// that it stays sharp at any scale. It is empty when it is made, and the icon is decoded in the next frame; it then
/// holds exactly that icon, with the icon's top left corner at its own, and dispatches runtime::Event::COMPLETE. An
/// icon that cannot be read leaves it empty, with a trace line. The icon takes no input: its owner's taps are on the
/// owner.
///
///     auto lens = button->addChild(runtime::make<SwfAsset>(SwfAsset::zoomOut));
class SwfAsset final : public runtime::DisplayObject {
public:
    /// A magnifying glass with a minus, on a plate, in a box of 30 by 30.
    static inline const QString zoomOut = QStringLiteral(":/assets/widgets/icons/zoom-out.svg");
    /// What lies on a legend's marker, of 16 by 16: a tick for a graph that is shown, and an empty box for one that
    /// is hidden.
    static inline const QString legendSwitchOn = QStringLiteral(":/assets/widgets/icons/legend-switch-on.svg");
    static inline const QString legendSwitchOff = QStringLiteral(":/assets/widgets/icons/legend-switch-off.svg");

    /// `icon` is the path of an SVG document, most often one of the above.
    explicit SwfAsset(QString icon);

private:
    void decode();

    QString m_icon;
};

} // namespace yorvex
