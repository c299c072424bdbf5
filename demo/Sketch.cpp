/*
 * Builds a Dashboard in code, as a diagram in XML and the element records that belong to it. The
 * constructor lays out the empty lane; add(), caption() and link() fill it and return the sketch,
 * so calls can be chained. A symbol must be added before it is captioned or linked, because both
 * look up its element and box in m_symbols. The id joins a diagram element to its record, and
 * dashboard() writes out the result.
 */
#include "demo/Sketch.h"

#include "session/YxFlexLib.h"

namespace yorvex::demo {

using data::Value;
using data::XmlElement;

namespace {

constexpr double captionHeight = 20;

QString written(QPointF point)
{
    return QString("%1,%2").arg(point.x()).arg(point.y());
}

// Writes the corner and then the size, not the opposite corner: a box at 10,20 that is 30 wide and
// 40 high gives "10,20,30,40".
QString written(const QRectF& box)
{
    return written(box.topLeft()) + ',' + written(QPointF(box.width(), box.height()));
}

} // namespace

Sketch::Sketch(const QString& uid, QSizeF size)
    : m_dashboard{uid, Value::map({{"name", uid}, {"width", size.width()}, {"height", size.height()}})}
{
    m_diagram.setAttribute("width", size.width());
    m_diagram.setAttribute("height", size.height());
    XmlElement panels = m_diagram.appendChild("panels");
    panels.setAttribute("multipanel", "false");
    XmlElement lane = panels.appendChild("panel").appendChild("lane");
    lane.setAttribute("height", size.height());
    // The three groups are made here, so links precede sprites in the document in whatever order
    // add() and link() are called.
    m_links = lane.appendChild("links");
    m_sprites = lane.appendChild("sprites");
    m_annotations = lane.appendChild("annotations");
}

Value Sketch::showing(int objectType, const QString& objectId)
{
    return Value::map(
        {{"type", "symbol"}, {"value", "Symbol"}, {"objectType", objectType}, {"selectedItem", objectId}});
}

Value Sketch::host(const QString& hostId)
{
    return showing(YxFlexLib::HOST, hostId);
}

// The value is the last part of the class path: "a.b.Chart" gives "Chart". The members of more are
// set after these defaults.
Value Sketch::widget(const QString& classPath, const Value& more)
{
    Value record = Value::map({{"type", "sprite"}, {"oid", classPath}, {"value", classPath.section('.', -1)}});
    for (const auto& [key, value] : more.members())
        record.set(key, value);
    return record;
}

Sketch& Sketch::add(const QString& id, const QString& symbol, const QRectF& box, const Value& record)
{
    XmlElement xml = m_sprites.appendChild("sprite");
    xml.setAttribute("id", id);
    xml.setAttribute("dataid", id);
    xml.setAttribute("spriteid", symbol);
    xml.setAttribute("box", written(box));
    // Kept because caption() and link() later add anchors to this element and work out positions
    // from its box.
    m_symbols.insert(id, {xml, box});
    if (record)
        m_dashboard.metadata.set(id, record);
    return *this;
}

Sketch& Sketch::caption(const QString& id, const QString& text)
{
    Symbol& symbol = m_symbols[id];
    const QString captionId = id + "-caption";
    symbol.xml.setAttribute("annotation", captionId);

    XmlElement xml = m_annotations.appendChild("annotation");
    xml.setAttribute("id", captionId);
    // The anchor sits at the symbol's top left corner, and "dy" moves the caption down by the
    // symbol's height. For a box of 10,20,30,40 the caption's box is 10,60,30,20.
    xml.setAttribute("master", addAnchor(symbol, captionId, {}));
    xml.setAttribute("dy", symbol.box.height());
    xml.setAttribute("spriteid", "annotation");
    xml.setAttribute("box", written(QRectF(symbol.box.bottomLeft(), QSizeF(symbol.box.width(), captionHeight))));
    xml.appendText(text);
    return *this;
}

Sketch& Sketch::link(const QString& id, const QString& from, const QString& to, const Value& record)
{
    XmlElement xml = m_links.appendChild("link");
    xml.setAttribute("id", id);
    xml.setAttribute("dataid", id);
    xml.setAttribute("behaviour", 1);
    xml.setAttribute("x", 0);
    xml.setAttribute("y", 0);
    // The line runs from centre to centre. The anchors below take the same points relative to each
    // symbol's corner: 15,20 in a box of 30 by 40.
    xml.setAttribute("points", written(m_symbols[from].box.center()) + ' ' + written(m_symbols[to].box.center()));
    for (const auto& [end, symbolId] : {std::pair("master", from), std::pair("target", to)}) {
        Symbol& symbol = m_symbols[symbolId];
        xml.setAttribute(end, addAnchor(symbol, id, symbol.box.center() - symbol.box.topLeft()));
    }
    if (record)
        m_dashboard.metadata.set(id, record);
    return *this;
}

Dashboard Sketch::dashboard() const
{
    // Works on a copy, so the sketch can be extended and written out again.
    Dashboard dashboard = m_dashboard;
    dashboard.diagram = m_diagram.toString(XmlElement::Format::Compact);
    return dashboard;
}

// The id joins both ends, as in "a>link1" for symbol "a" and link "link1"; the caller stores it in
// the caption or link that hangs on the anchor.
QString Sketch::addAnchor(Symbol& symbol, const QString& target, QPointF offset)
{
    QString id = symbol.xml.attribute("id") + '>' + target;
    XmlElement anchor = symbol.xml.appendChild("anchor");
    anchor.setAttribute("id", id);
    anchor.setAttribute("target", target);
    anchor.setAttribute("dx", offset.x());
    anchor.setAttribute("dy", offset.y());
    return id;
}

} // namespace yorvex::demo
