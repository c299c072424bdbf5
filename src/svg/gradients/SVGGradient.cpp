/*
 * Reads, completes, writes and copies the definition of a gradient, and turns it into something
 * paintable for one shape. buildFromSVG() takes in what the element itself says;
 * resolveReferences() then fills the gaps from the referenced gradients, which must be in the
 * registry by then. For a draw, getGradientMatrix() has the subclass work out the placement, and
 * toGradient() joins that with the stops and the spread. An empty optional or null pointer means
 * "not given", and both inheritance and writeSVG() depend on that difference.
 */
#include "svg/gradients/SVGGradient.h"

#include "svg/SVGError.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGUtils.h"
#include "svg/gradients/SVGGradientRegistry.h"

#include <QCryptographicHash>

#include <algorithm>

namespace dravlo::svg {
namespace {

using Stop = runtime::Gradient::Stop;

// The element type is whatever `pick` returns, found through a call that is never evaluated.
template <typename Pick>
auto pickFromEach(const std::vector<Stop>& stops, Pick pick)
{
    std::vector<decltype(pick(Stop()))> values(stops.size());
    std::transform(stops.begin(), stops.end(), values.begin(), pick);
    return values;
}

} // namespace

std::vector<Stop> SVGGradient::stops() const
{
    // Null is the only case to fill in, since buildFromSVG() never stores an empty list.
    if (!m_stops)
        return {{.position = 0}, {.position = 1}};
    std::vector<Stop> result;
    result.reserve(m_stops->size());
    for (const SVGGradientStop& stop : *m_stops)
        result.push_back({stop.offset(), stop.color().color(), stop.alpha()});
    return result;
}

std::vector<double> SVGGradient::ratios() const
{
    // An offset of 0.5 becomes 127.5; nothing is rounded.
    constexpr double lastRatio = 255;
    return pickFromEach(stops(), [](const Stop& stop) { return stop.position * lastRatio; });
}

std::vector<double> SVGGradient::alphas() const
{
    return pickFromEach(stops(), [](const Stop& stop) { return stop.alpha; });
}

std::vector<runtime::Rgb> SVGGradient::colors() const
{
    return pickFromEach(stops(), [](const Stop& stop) { return stop.color; });
}

QTransform SVGGradient::transformMatrix() const
{
    return m_transformlist ? m_transformlist->matrix().value_or(QTransform()) : QTransform();
}

void SVGGradient::addTransformMatrix(const QTransform& matrix)
{
    // The coordinates of any other gradient are shares of the shape's box, so they follow the
    // shape by themselves.
    if (!userspaceonuse())
        return;
    if (!m_transformlist)
        m_transformlist = std::make_shared<SVGTransformList>();
    // After inheritance the list may belong to several gradients, and the change then reaches all
    // of them. A gradient that is to move alone has to be a clone().
    m_transformlist->concat(matrix);
}

SVGGradient::Placement SVGGradient::getGradientMatrix(const SVGViewContext& context, const QRectF& box,
                                                      const std::optional<QTransform>& transform) const
{
    return place(context, box, transform ? *transform : transformMatrix());
}

std::optional<double> SVGGradient::coordinate(std::size_t index, const SVGViewContext& context) const
{
    const std::optional<SVGLength>& length = m_coordinates[index].length;
    if (!length)
        return std::nullopt;
    // As a share of the box, "50%" and "0.5" both give 0.5, and the context plays no part.
    if (userspaceonuse())
        return length->toPx(context);
    return length->unit() == SVGLength::PERCENT ? length->value() / 100 : length->value();
}

QPointF SVGGradient::toUserSpace(QPointF point, const QRectF& box) const
{
    // In a box at (10, 20) of 40 by 80, the share (0.5, 0.25) is the point (30, 40).
    return userspaceonuse() ? point : box.topLeft() + QPointF(point.x() * box.width(), point.y() * box.height());
}

runtime::Gradient SVGGradient::toGradient(const Placement& placement) const
{
    runtime::Gradient gradient{.type = gradienttype(),
                               .stops = stops(),
                               .matrix = placement.matrix,
                               .focalPointRatio = placement.focalpointratio};
    // An absent or unknown method leaves the default spread of runtime::Gradient.
    if (m_spreadmethod == u"reflect")
        gradient.spread = QGradient::ReflectSpread;
    else if (m_spreadmethod == u"repeat")
        gradient.spread = QGradient::RepeatSpread;
    return gradient;
}

void SVGGradient::buildFromSVG(const data::XmlElement& xml)
{
    if (!xml)
        throw SVGError(SVGError::PARSING);
    m_id = xml.attribute(QStringLiteral("id"));
    m_gradientunits = xml.findAttribute(QStringLiteral("gradientUnits"));
    m_spreadmethod = xml.findAttribute(QStringLiteral("spreadMethod"));
    if (const auto text = xml.findAttribute(QStringLiteral("gradientTransform")))
        m_transformlist = std::make_shared<SVGTransformList>(*text);
    if (const auto href = xml.findAttribute(XLINK, QStringLiteral("href")))
        m_url = SVGUtils::decodeUri(*href);

    std::vector<SVGGradientStop> ownStops;
    for (const data::XmlElement& child : xml.children()) {
        if (child.localName().compare(u"stop", Qt::CaseInsensitive) == 0)
            ownStops.emplace_back().buildFromSVG(child);
    }
    // Without stops of its own the member stays null, so that inheritFrom() can still supply a
    // list.
    if (!ownStops.empty())
        m_stops = std::make_shared<std::vector<SVGGradientStop>>(std::move(ownStops));

    for (Coordinate& coordinate : m_coordinates) {
        if (const auto text = xml.findAttribute(coordinate.name))
            coordinate.length.emplace(coordinate.axis, *text);
    }
}

std::shared_ptr<SVGGradient> SVGGradient::findReferenced(const SVGGradientRegistry& registry) const
{
    // Only a reference within the document, one that starts with '#', is looked up.
    return m_url && m_url->startsWith(u'#') ? registry.use(*m_url) : nullptr;
}

SVGGradient* SVGGradient::resolveReferences(const SVGGradientRegistry& registry)
{
    std::vector<SVGGradient*> chain;
    SVGGradient* next = this;
    // Marks each gradient as it goes, and stops at the end of the chain, at a gradient that is
    // Done, or at one that this walk has already marked Running, which means a loop. The links are
    // weak, so the registry has to keep the gradients alive while `chain` holds bare pointers to
    // them. A later call finds this gradient Done and only answers its reference.
    for (; next && next->m_resolution == Resolution::NotBegun; next = next->m_referenced.lock().get()) {
        next->m_resolution = Resolution::Running;
        next->m_referenced = next->findReferenced(registry);
        chain.push_back(next);
    }

    // A second pass brings what the start of a loop has round to its end.
    const bool loops = next && next->m_resolution == Resolution::Running;
    for (int pass = 0; pass < (loops ? 2 : 1); ++pass) {
        // From the far end back, so that each gradient inherits from one that is already filled.
        // Where A refers to B, B to C and C to A, and only B has stops, the first pass gives them
        // to A, and the second takes them from A to C.
        for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
            if (const auto referenced = (*link)->m_referenced.lock())
                (*link)->inheritFrom(*referenced);
            (*link)->m_resolution = Resolution::Done;
        }
    }
    // One gradient of a loop must write out what they all share.
    if (loops)
        chain.back()->m_referenced.reset();
    // Null for a gradient that refers to itself, as its link has just been dropped.
    return m_referenced.lock().get();
}

void SVGGradient::inheritFrom(const SVGGradient& other)
{
    // What is already there wins. For the lists, this copies the pointer and not the content, and
    // isOwn() in writeSVG() relies on that to recognise them as inherited.
    const auto fill = [](auto& own, const auto& offered) {
        if (!own)
            own = offered;
    };
    fill(m_gradientunits, other.m_gradientunits);
    fill(m_transformlist, other.m_transformlist);
    fill(m_spreadmethod, other.m_spreadmethod);
    fill(m_stops, other.m_stops);
    // Coordinates are matched by index, which stands for the same thing only in gradients of one
    // type.
    if (gradienttype() != other.gradienttype())
        return;
    for (std::size_t index = 0; index < m_coordinates.size(); ++index)
        fill(m_coordinates[index].length, other.m_coordinates[index].length);
}

data::XmlElement SVGGradient::writeSVG() const
{
    data::XmlElement xml(SVGNS, getTagName().toString());
    xml.setAttribute("id", m_id);
    if (m_url)
        xml.setAttribute(XLINK, "href", SVGUtils::encodeUri(*m_url));

    const auto referenced = m_referenced.lock();
    // With a reference, a member is own if it differs from the referenced one; the lists are
    // compared by pointer, so an equal but separate list counts as own. Without a reference, it is
    // own if it is there at all.
    const auto isOwn = [&](auto member) {
        return referenced ? this->*member != (*referenced).*member : !!(this->*member);
    };
    if (m_gradientunits && isOwn(&SVGGradient::m_gradientunits))
        xml.setAttribute("gradientUnits", *m_gradientunits);
    // Also when only the referenced gradient has a list, by baking: this one must not inherit it when it is read.
    if (isOwn(&SVGGradient::m_transformlist))
        xml.setAttribute("gradientTransform", SVGTransformList(transformMatrix()).toString());
    if (m_spreadmethod && isOwn(&SVGGradient::m_spreadmethod))
        xml.setAttribute("spreadMethod", *m_spreadmethod);
    if (m_stops && isOwn(&SVGGradient::m_stops)) {
        for (const SVGGradientStop& stop : *m_stops)
            xml.appendChild(stop.writeSVG());
    }
    // Unlike the members above, coordinates are written even when they are inherited.
    for (const Coordinate& coordinate : m_coordinates) {
        if (coordinate.length)
            xml.setAttribute(coordinate.name, coordinate.length->toString());
    }
    return xml;
}

std::unique_ptr<SVGGradient> SVGGradient::clone() const
{
    std::unique_ptr<SVGGradient> result = copy();
    // The copy still points to the same transform list, which addTransformMatrix() can change, so
    // it gets its own. The stops are const and can stay shared.
    if (m_transformlist)
        result->m_transformlist = std::make_shared<SVGTransformList>(*m_transformlist);
    // The copy starts unresolved, so that resolveReferences() looks up its reference afresh in the
    // registry it is given.
    result->m_referenced.reset();
    result->m_resolution = Resolution::NotBegun;
    result->m_accessed = false;
    return result;
}

std::unique_ptr<SVGGradient> SVGGradient::withPlacement(const QTransform& transform) const
{
    constexpr int digestLength = 12;
    std::unique_ptr<SVGGradient> placed = clone();
    placed->m_transformlist = std::make_shared<SVGTransformList>(transform);
    // The id depends only on the old id and the text of the transform, so the same placement gets
    // the same id each time, and another transform gets another suffix.
    const QByteArray digest =
        QCryptographicHash::hash(placed->m_transformlist->toString().toUtf8(), QCryptographicHash::Sha256);
    placed->m_id += u'-' + QString::fromLatin1(digest.toHex().left(digestLength));
    // The copy has to stand by itself, so this gradient should be resolved beforehand: what it
    // lacks now can no longer be inherited.
    placed->m_url.reset();
    return placed;
}

} // namespace dravlo::svg
