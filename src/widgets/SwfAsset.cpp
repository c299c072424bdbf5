/*
 * Loads an SVG icon one frame after construction and puts it in as a child. The document is parsed
 * and drawn before it is added, so a failure at any step returns early with the node still empty
 * and no COMPLETE event.
 */
#include "widgets/SwfAsset.h"

#include "data/Xml.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"
#include "runtime/events/Event.h"
#include "svg/SVGError.h"
#include "svg/SVGSVGElement.h"

#include <QFile>

namespace yorvex {

using dravlo::svg::SVGSVGElement;

SwfAsset::SwfAsset(QString icon) : m_icon(std::move(icon))
{
    // A node that has gone is never filled.
    runtime::nextFrame(this, [this] { decode(); });
}

void SwfAsset::decode()
{
    QFile file(m_icon);
    if (!file.open(QIODevice::ReadOnly)) {
        runtime::trace("SwfAsset", m_icon + ": " + file.errorString());
        return;
    }
    const auto icon = runtime::make<SVGSVGElement>();
    try {
        icon->buildFromSVG(data::parseXml(file.readAll()));
        icon->draw();
    } catch (const dravlo::svg::SVGError& error) {
        runtime::trace("SwfAsset", m_icon + ": " + error.message());
        return;
    } catch (const data::ParseError& error) {
        runtime::trace("SwfAsset", m_icon + ": " + error.message());
        return;
    }
    icon->setPosition({0, 0});
    icon->setMouseEnabled(false);
    icon->setMouseChildren(false);
    addChild(icon);
    // Sent last, so that listeners find the icon already in place. The delay to the next frame
    // gives the owner time to add them.
    dispatchEvent(runtime::Event(runtime::Event::COMPLETE));
}

} // namespace yorvex
