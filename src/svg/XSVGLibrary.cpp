/*
 * Turns a document into a table of symbols and hands out drawn copies of them. init() builds the
 * document and registers each element that has a sprite id, moved to the origin. cloneSprite()
 * then shows a drawing from the cache, if sharing is on and the symbol allows it, or else makes a
 * copy with a tree of its own. The cache gets its drawings from makeSharedDrawing(), which uses
 * the same copySprite() as the unshared way, so both are set up alike.
 */
#include "svg/XSVGLibrary.h"

#include "svg/SVGFactory.h"
#include "svg/shape/SVGImageElement.h"

#include <utility>

namespace dravlo::svg {

void XSVGLibrary::init()
{
    // The member is emptied before the build, so the library does not hold on to the document
    // afterwards, even if the build throws. Without a document the library stays empty.
    SVGSVGElement::init();
    if (const data::XmlElement document = std::exchange(m_document, {}))
        buildFromSVG(document);
}

void XSVGLibrary::buildFromSVG(const data::XmlElement& document)
{
    SVGSVGElement::buildFromSVG(document);
    // The order matters: transforms are baked before addSprite() measures and moves the symbols,
    // and gradients are sorted out only after every symbol has been drawn.
    optimize();
    for (SVGElement* element : getElements([](const SVGElement& candidate) {
             return !candidate.getStyleProperty(StyleProperty::SpriteId).toString().isEmpty();
         }))
        addSprite(element->getStyleProperty(StyleProperty::SpriteId).toString(), *element);
    removeUnusedGradients();
}

void XSVGLibrary::addSprite(const QString& id, SVGElement& sprite)
{
    // Drawn before it is measured. A corner at (30, 12) gives a move by (-30, -12).
    sprite.draw();
    const QPointF corner = sprite.getRect(this).topLeft();
    sprite.deepTransform(QTransform(1, 0, 0, 1, -corner.x(), -corner.y()));

    // A repeated id replaces the earlier symbol here.
    m_sprites.insert(id, runtime::share(&sprite));
    if (const QString group = sprite.getStyleProperty(StyleProperty::GroupId).toString(); !group.isEmpty())
        m_groups[group].append(id);
}

QStringList XSVGLibrary::groupnames() const
{
    QStringList names = m_groups.keys();
    // The keys of a hash come in no dependable order.
    names.sort();
    return names;
}

std::shared_ptr<SVGSVGElement> XSVGLibrary::cloneSprite(const QString& id, DisplayObject* parent) const
{
    const SVGElement* sprite = getSprite(id);
    if (!sprite)
        return nullptr;
    // Null when sharing is off or the symbol cannot share; the copy below then takes over.
    if (auto drawing = m_drawings ? m_drawings->natural(id) : nullptr)
        return showSharedDrawing(std::move(drawing), parent);
    return copySprite(*sprite, id, parent);
}

std::shared_ptr<SVGSVGElement> XSVGLibrary::cloneSprite(const QString& id, QSizeF size, DisplayObject* parent) const
{
    // The drawing of that size is the one that a copy at the symbol's size would show after the resize.
    if (auto drawing = m_drawings && getSprite(id) ? m_drawings->sized(id, size.width(), size.height()) : nullptr)
        return showSharedDrawing(std::move(drawing), parent);
    auto copy = cloneSprite(id, parent);
    if (copy && (copy->width() != size.width() || copy->height() != size.height()))
        copy->setSize(size.width(), size.height());
    return copy;
}

std::shared_ptr<SVGSVGElement> XSVGLibrary::showSharedDrawing(std::shared_ptr<const SVGSharedDrawing> drawing,
                                                              DisplayObject* parent)
{
    static const QString tag = QStringLiteral("svg");
    auto copy = SVGFactory::getInstance().createElement<SVGSVGElement>(tag, parent);
    copy->showDrawing(std::move(drawing));
    return copy;
}

void XSVGLibrary::setSharesDrawings(bool shares)
{
    if (!shares) {
        m_drawings.reset();
    } else if (!m_drawings) {
        // The maker holds a bare pointer to this library, so the cache may ask for new drawings
        // only while the library lives. A cache that already exists is kept, with its drawings.
        m_drawings =
            std::make_shared<SVGSharedDrawing::Cache>([this](const QString& id) { return makeSharedDrawing(id); });
    }
}

void XSVGLibrary::forgetSharedDrawings()
{
    if (m_drawings)
        m_drawings->clear();
}

std::shared_ptr<SVGSVGElement> XSVGLibrary::makeSharedDrawing(const QString& id) const
{
    const SVGElement* sprite = getSprite(id);
    // This calls copySprite() because cloneSprite() would ask the cache for the very drawing that
    // is being made here.
    auto copy = sprite ? copySprite(*sprite, id, nullptr) : nullptr;
    // A picture arrives later and redraws the tree it is in, of which the instances would know nothing.
    const bool isSharable =
        copy && copy->width() > 0 && copy->height() > 0 && !copy->getElementByClass<SVGImageElement>();
    return isSharable ? copy : nullptr;
}

std::shared_ptr<SVGSVGElement> XSVGLibrary::copySprite(const SVGElement& sprite, const QString& id,
                                                       DisplayObject* parent) const
{
    std::shared_ptr<SVGSVGElement> copy;
    // An svg symbol is cloned as it is; any other element is cloned into a new svg element that
    // wraps it.
    if (dynamic_cast<const SVGSVGElement*>(&sprite)) {
        copy = std::static_pointer_cast<SVGSVGElement>(sprite.clone(parent));
    } else {
        copy = SVGFactory::getInstance().createElement<SVGSVGElement>("svg", parent);
        sprite.clone(copy.get());
    }
    // The style sheets and gradients must be in place before the draw, and the sizes are read only
    // after it.
    copy->setStylesheets(stylesheets());
    copy->setGradients(gradients());
    copy->draw();
    copy->setId(id);

    const double width = copy->width();
    const double height = copy->height();
    // Only a missing side is filled in: a copy of 0 by 40 with an original width of 25 becomes 25
    // by 40.
    if (width == 0 || height == 0)
        copy->setSize(width == 0 ? copy->originalwidth() : width, height == 0 ? copy->originalheight() : height);
    return copy;
}

} // namespace dravlo::svg
