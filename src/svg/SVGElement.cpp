/*
 * Implements what the element classes have in common: joining the tree, names, style, transforms,
 * drawing, and reading, writing and cloning. init() joins the parent first and then makes the
 * style table, which the other methods take for granted. draw() takes the view context from the
 * parent, paints, and then turns that context into the one for the children. Names and transform
 * lists are shared between copies, so a change goes through names() or puts a new list in place.
 */
#include "svg/SVGElement.h"

#include "runtime/Cast.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGSVGElement.h"
#include "svg/SVGUtils.h"
#include "svg/style/SVGStyleSelector.h"

#include <utility>

namespace dravlo::svg {

SVGElement::~SVGElement()
{
    // Null if init() never got as far as making the table. The table is shared and was offered to
    // the children's tables, so it may outlive the element and has to be told that the element
    // ends.
    if (m_style)
        m_style->releaseElement();
}

void SVGElement::init()
{
    // m_firstParent and m_parentElement occupy the same storage. The exchange therefore empties it
    // before addChild(), during which parentChanged() notes the parent there; clearing it
    // afterwards would wipe that note.
    if (DisplayObject* firstParent = std::exchange(m_firstParent, nullptr))
        firstParent->addChild(runtime::share(this));
    joinedParent();
    const SVGElement* above = parentElement();
    // Comes after the joining, because the table is given the style of the parent element to
    // inherit from.
    m_style = std::make_shared<SVGStyleProperties>(*this, stylepropertynames(), above ? above->m_style : nullptr);
}

void SVGElement::parentChanged()
{
    m_parentElement = runtime::fastCast<SVGElement>(parent());
}

void SVGElement::setId(const QString& id)
{
    // Compared with isNull() too, since a null id and an empty one are written differently.
    if ((m_names || !id.isNull()) && (this->id() != id || this->id().isNull() != id.isNull()))
        names().id = id;
}

// Makes the names on first use and detaches them when a copy shares them. Callers check first
// whether anything changes, so that an idle call costs neither an allocation nor the sharing.
SVGElement::Names& SVGElement::names()
{
    if (!m_names)
        m_names = std::make_shared<Names>();
    else if (m_names.use_count() > 1)
        m_names = std::make_shared<Names>(*m_names);
    return *m_names;
}

SVGContainerElement* SVGElement::svgroot() const
{
    return m_svgroot;
}

void SVGElement::setSvgroot(SVGContainerElement* root)
{
    m_svgroot = root;
}

SVGSVGElement* SVGElement::svgcontainer() const
{
    return m_svgcontainer;
}

void SVGElement::setSvgcontainer(SVGSVGElement* container)
{
    m_svgcontainer = container;
}

void SVGElement::placeUnder(const SVGElement& parent, SVGSVGElement* container)
{
    // Copied where they are the parent's own, which spares looking up the lifetime of the element they point at.
    m_svgroot = parent.m_svgroot;
    if (container && container == parent.svgcontainer())
        m_svgcontainer = parent.m_svgcontainer;
    else
        m_svgcontainer = container;
}

QString SVGElement::getParentSpriteID() const
{
    for (const SVGElement* element = this; element; element = element->parentElement()) {
        if (const auto* spriteId = element->getStyleProperty(StyleProperty::SpriteId).as<QString>())
            return *spriteId;
    }
    return {};
}

const SVGElement* SVGElement::getAscendant(const SVGStyleSimpleSelector& selector, bool anyDepth) const
{
    // Without `anyDepth` the step expression gives null, so only the parent is tested.
    for (const SVGElement* above = parentElement(); above; above = anyDepth ? above->parentElement() : nullptr) {
        if (selector.match(*above))
            return above;
    }
    return nullptr;
}

const SVGElement* SVGElement::getPreviousSibling(const SVGStyleSimpleSelector& selector) const
{
    // The test comes before the decrement: for a child at index 2 the loop looks at 1, then 0.
    // Without a parent it starts at 0 and ends at once. Display objects that are no elements are
    // skipped, but the first element met decides, whether it matches or not.
    for (int index = parent() ? parent()->getChildIndex(this) : 0; index-- > 0;) {
        if (const auto* sibling = runtime::fastCast<const SVGElement>(parent()->getChildAt(index)))
            return selector.match(*sibling) ? sibling : nullptr;
    }
    return nullptr;
}

void SVGElement::addStyleClass(const QString& name)
{
    if (name.isEmpty() || hasStyleClass(name))
        return;
    names().styleclasses.append(name);
    draw();
}

void SVGElement::removeStyleClass(const QString& name)
{
    if (name.isEmpty() || styleclasses().isEmpty())
        return;
    // Checked before names() is called, which would otherwise detach names shared with a copy for
    // nothing.
    if (hasStyleClass(name))
        names().styleclasses.removeAll(name);
    draw();
}

void SVGElement::setStyleProperty(const QString& name, const QString& text)
{
    m_style->setProperty(name, text);
    draw();
}

void SVGElement::setTransformlist(const std::optional<SVGTransformList>& list)
{
    m_transformlist = list ? std::make_shared<SVGTransformList>(*list) : nullptr;
    showTransformList();
    draw();
}

void SVGElement::showTransformList()
{
    if (m_transformlist && m_transformlist->matrix())
        setMatrix(*m_transformlist->matrix());
}

void SVGElement::removeTransformList()
{
    // The matrix is reset only if there was a list, so one that was set by other means stays.
    if (std::exchange(m_transformlist, nullptr))
        setMatrix({});
}

QRectF SVGElement::getRect(const DisplayObject* space) const
{
    // Mostly asked in the parent, the svg container, where the way there is the element's own matrix: the walk up to
    // the common ancestor would give the very same.
    if (space && space == parent()) {
        const QTransform& toParent = matrix();
        // An element without bounds gives an empty box at its origin: with a translation of (10,
        // 20) that is (10, 20, 0, 0).
        return boundsUnder(toParent, false).value_or(QRectF(toParent.dx(), toParent.dy(), 0, 0));
    }
    return DisplayObject::getRect(space);
}

QTransform SVGElement::getCTM() const
{
    QTransform matrix;
    const SVGElement* last = svgcontainer();
    // Ends after the svg container itself, or at the topmost element when there is none. Each
    // outer matrix is multiplied on the right, which in Qt applies it later: translate(10, 0)
    // inside scale(2) takes (0, 0) to (10, 0) and then to (20, 0).
    for (const SVGElement* element = this; element; element = element == last ? nullptr : element->parentElement()) {
        if (const SVGTransformList* list = element->transformlist(); list && list->matrix())
            matrix *= *list->matrix();
    }
    return matrix;
}

void SVGElement::draw()
{
    const SVGStyleProperties::MatchScope matchOnce;
    beforePaint();
    paint();
    afterPaint();
    m_drawn = true;
}

// Starts the view context afresh, dropping the font size that the last draw left in it. For a root
// of 2em on a default of 10, each draw gives 20; without the reset the second would give 40.
void SVGElement::beforePaint()
{
    setAlpha(m_style->get<double>(StyleProperty::Opacity));
    setVisible(m_style->get<SVGVisibility>(StyleProperty::Visibility).visible());
    if (const SVGElement* above = parentElement()) {
        m_viewcontext = above->m_viewcontext;
    } else if (m_style->isSet(StyleProperty::FontSize)) {
        // Otherwise a size in em would grow with every draw.
        m_viewcontext.setFontsize(SVGViewContext::defaultFontSize);
    }
}

void SVGElement::updateViewContext()
{
    m_viewcontext.setFontsize(getCurrentPixelFontSize());
}

std::uint32_t SVGElement::getCurrentPixelFontSize() const
{
    // A copy, so that asking does not change the element. The size is resolved against
    // m_viewcontext: with 10 there, 2em gives 20.
    SVGViewContext context = m_viewcontext;
    if (m_style->isSet(StyleProperty::FontSize))
        context.setFontsize(px(m_style->get<SVGLength>(StyleProperty::FontSize)));
    return context.fontsize();
}

bool SVGElement::checkTagName(const data::XmlElement& xml) const
{
    return xml && xml.localName().compare(getTagName(), Qt::CaseInsensitive) == 0;
}

void SVGElement::buildFromSVG(const data::XmlElement& xml)
{
    readCommonAttributes(xml);
    applyTransformList(xml);
}

void SVGElement::readCommonAttributes(const data::XmlElement& xml)
{
    if (!checkTagName(xml))
        throw SVGError(SVGError::PARSING);
    const auto id = xml.findAttribute(QStringLiteral("id"));
    // Keeps a missing id apart from an empty one: no attribute gives a null id, while an attribute
    // with a null value becomes "", which writeSVG() writes out again.
    setId(!id ? QString() : id->isNull() ? QString("") : *id);
    if (const auto classes = xml.findAttribute(QStringLiteral("class"))) {
        // An empty class list on an element without names allocates none; where names exist, it
        // replaces the old classes.
        if (QStringList words = SVGUtils::words(*classes); m_names || !words.isEmpty())
            names().styleclasses = std::move(words);
    }
    m_style->parse(xml);
}

void SVGElement::applyTransformList(const data::XmlElement& xml)
{
    if (const auto text = xml.findAttribute(QStringLiteral("transform")))
        m_transformlist = std::make_shared<SVGTransformList>(*text);
    showTransformList();
}

data::XmlElement SVGElement::writeSVG() const
{
    data::XmlElement xml(SVGNS, getTagName().toString());
    if (!id().isNull())
        xml.setAttribute("id", id());
    if (!styleclasses().isEmpty())
        xml.setAttribute("class", styleclasses().join(u' '));
    m_style->write(xml);
    if (m_transformlist && m_transformlist->matrix())
        xml.setAttribute("transform", m_transformlist->toString());
    return xml;
}

std::shared_ptr<SVGElement> SVGElement::clone(DisplayObject* parent) const
{
    // createEmpty() gives an element that has already joined `parent`, so its style table exists
    // when copyFrom() fills it.
    auto copy = createEmpty(parent);
    copy->copyFrom(*this);
    return copy;
}

void SVGElement::copyFrom(const SVGElement& source)
{
    m_names = source.m_names;
    // Only the element's own values are taken over; what it inherits comes from its new parent.
    m_style->copyOwnValues(*source.m_style);
    m_transformlist = source.m_transformlist;
    showTransformList();
}

void SVGElement::setLength(SVGLength& length, double pixels)
{
    length.setPx(pixels);
    draw();
}

void SVGElement::mapPoint(const QTransform& matrix, SVGLength& x, SVGLength& y) const
{
    // Both coordinates are resolved before either is stored, as each result can depend on both: a
    // rotation by 90 degrees takes (1, 0) to (0, 1).
    const QPointF mapped = matrix.map(QPointF(px(x), px(y)));
    x.setPx(mapped.x());
    y.setPx(mapped.y());
}

} // namespace dravlo::svg
