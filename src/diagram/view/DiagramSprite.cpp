/*
 * Shows a diagram object as a symbol from the SVG library and keeps its box, anchors and scope in
 * step with that symbol. The symbol in m_asset is the shared state: geometry, capabilities, style
 * classes and text fields are all taken from it, and showAsset swaps it and drops what depended on
 * the old one. Changes of size go through setPlacement, which can also pass them on to the editing
 * UI, the anchors and the scope. A sprite that hangs on a master's anchor keeps its distance from
 * it in m_delta and is placed again when the master changes. Reading takes two steps: fromXML
 * builds the symbol, and syncReferences, which needs the other objects to be registered, ties the
 * sprite to them.
 */
#include "diagram/view/DiagramSprite.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/layers/DiagramColumn.h"
#include "diagram/layers/DiagramColumnContainer.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/ui/DiagramSpriteUI.h"
#include "diagram/ui/TransformUI.h"
#include "diagram/view/AnchorPoint.h"
#include "diagram/view/CoordinateText.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/ShapeModifications.h"
#include "diagram/view/SpriteTriggers.h"
#include "runtime/input/MouseEvent.h"
#include "svg/text/SVGTextElement.h"

#include <array>

namespace dravlo::diagram {

namespace {

/// A quiet placement that changes the size by no more than this leaves the symbol's layout alone.
constexpr double sizeTolerance = 0.001;

/// A drawing names the same few symbols over and over: the text of each recent one is made once and shared. For a name
/// that is not empty, which is never a null text.
QString symbolName(QAnyStringView written)
{
    constexpr std::size_t recentNames = 8;
    thread_local std::array<QString, recentNames> recent;
    thread_local std::size_t next = 0;
    for (const QString& known : recent) {
        if (!known.isNull() && attributes::sameText(written, known))
            return known;
    }
    // The slots are overwritten in turn, so a ninth distinct name takes the place of the first.
    // Copies handed out earlier keep their text.
    QString& made = recent[next];
    next = (next + 1) % recentNames;
    made = written.toString();
    return made;
}

QPointF scaled(QPointF point, double scaleX, double scaleY)
{
    return {point.x() * scaleX, point.y() * scaleY};
}

/// All the text in a node, at any depth.
QString textContent(const data::XmlNode& node)
{
    QString text = node.text;
    for (const data::XmlNode& inner : node.element.nodesInPlace())
        text += textContent(inner);
    return text;
}

/// A text with "]]>" in it can only be written as several sections, cut before the ">".
bool continuesSection(const data::XmlNode& first, const data::XmlNode& second)
{
    using enum data::XmlNode::Kind;
    return first.kind == CData && second.kind == CData && first.text.endsWith(u"]]") && second.text.startsWith(u'>');
}

enum class Part { None, Modifications, TextField };

/// What a child of a sprite's element changes in its symbol. The children are mostly anchors, whose tags are passed
/// over by their length, and the others told apart without a copy in lower case.
Part partOf(const data::XmlElement& child)
{
    // Both tags are nine letters long and "anchor" is six, so an anchor is dismissed without
    // comparing any text.
    static constexpr std::u16string_view modifications = u"svgmodifs";
    static constexpr std::u16string_view textField = u"textfield";
    const auto length = static_cast<std::size_t>(child.localName().size());
    if (length == modifications.size() && attributes::hasTag(child, modifications))
        return Part::Modifications;
    if (length == textField.size() && attributes::hasTag(child, textField))
        return Part::TextField;
    return Part::None;
}

} // namespace

DiagramSprite::DiagramSprite(DiagramView* view) : DiagramObject(view) {}

DiagramSprite::~DiagramSprite() = default;

// ---- Symbol ----

QString DiagramSprite::spriteid() const
{
    return m_asset ? m_asset->id() : QString();
}

void DiagramSprite::setSpriteid(const QString& id)
{
    // Without a symbol, even an id equal to the current one goes on to make it.
    if (id.isNull() || (m_asset && id == spriteid()))
        return;
    // A new symbol takes over the box of the one it replaces. The first symbol has no box to
    // inherit and keeps the size it was made with.
    const runtime::Bounds box = m_asset ? runtime::Bounds(innerbox()) : std::nullopt;
    createSprite(id);
    if (box) {
        // Quietly first, or the anchors would be scaled from the new symbol's natural size.
        setPlacement(*box, false);
        // By now the old box and the new one agree, so the anchors are placed on the new symbol
        // without being scaled.
        setPlacement(*box);
    }
}

void DiagramSprite::createSprite(const QString& id, std::optional<QSizeF> size)
{
    showAsset(SVGAssetLibrary::current().getSVGAsset(id, size, false));
}

void DiagramSprite::showAsset(std::shared_ptr<SVGAsset> asset)
{
    // Checked before anything is touched, so a failed lookup leaves the former symbol and its
    // edits in place.
    if (!asset)
        throw DiagramError(DiagramError::ASSET_CREATIONFAILED);

    // Shape edits, and the knobs that make them, belong to the instance that goes.
    discardTransformUI();
    if (m_spriteExtras)
        m_spriteExtras->modifications.reset();
    removeChild(m_asset.get());

    m_asset = std::move(asset);
    addChildAt(m_asset, 0);
    // The cached answers came from the former symbol; the next call of capabilities() asks the new
    // one.
    m_capabilities.reset();
    if (triggers())
        triggers()->arm();
}

DiagramSprite::SpriteExtras& DiagramSprite::spriteExtras()
{
    // Calling this allocates the extras. Code that only reads tests the pointer instead, so a
    // sprite without any stays small.
    if (!m_spriteExtras)
        m_spriteExtras = std::make_unique<SpriteExtras>();
    return *m_spriteExtras;
}

const DiagramSprite::Capabilities& DiagramSprite::capabilities() const
{
    static constexpr Capabilities withoutSymbol;
    if (!m_asset)
        return withoutSymbol;
    // Asked once for each symbol and kept until showAsset or libraryStylesChanged resets it. The
    // answer for a missing symbol is not kept, so a symbol that arrives later is still asked.
    // Accepting "link" lets links come in, while having a trigger for "link" lets them start here.
    if (!m_capabilities) {
        m_capabilities = {.annotation = m_asset->acceptAction("annotation"),
                          .inputLinks = m_asset->acceptAction("link"),
                          .outputLinks = m_asset->hasActionTrigger("link"),
                          .composite = m_asset->acceptAction("composite"),
                          .composition = m_asset->acceptAction("composition")};
    }
    return *m_capabilities;
}

svg::SVGElement* DiagramSprite::getSVGShape(const QString& shapeid) const
{
    return m_asset && !shapeid.isEmpty() ? m_asset->getElementByShapeId(shapeid) : nullptr;
}

void DiagramSprite::addStyleClass(const QString& name)
{
    // The class is set on the symbol itself, and showAsset does not carry it over to a new one.
    if (m_asset && !name.isEmpty())
        m_asset->addStyleClass(name);
}

void DiagramSprite::removeStyleClass(const QString& name)
{
    if (m_asset && !name.isEmpty())
        m_asset->removeStyleClass(name);
}

data::XmlElement DiagramSprite::modifications() const
{
    return m_spriteExtras && m_spriteExtras->modifications && m_asset ? m_spriteExtras->modifications->toXML(*m_asset)
                                                                      : data::XmlElement();
}

ShapeModifications& DiagramSprite::shapeModifications()
{
    // Unlike modifications(), which gives an empty element when there are no edits, this makes the
    // record on first use.
    auto& modifications = spriteExtras().modifications;
    if (!modifications)
        modifications = std::make_unique<ShapeModifications>();
    return *modifications;
}

void DiagramSprite::libraryStylesChanged(const SVGAssetLibraryEvent& event)
{
    if (m_asset)
        m_asset->draw();
    // Under the changed styles the symbol may answer differently, so the cache is dropped and the
    // triggers are armed again.
    m_capabilities.reset();
    if (triggers())
        triggers()->arm();
    DiagramObject::libraryStylesChanged(event);
}

void DiagramSprite::appendToSVGDocument(svg::SVGSVGElement* root)
{
    if (!root || !parent() || !m_asset)
        throw DiagramError(DiagramError::INTERNAL);
    m_asset->appendToSVGDocument(root);
}

// ---- Geometry ----

QRectF DiagramSprite::innerbox() const
{
    // In the parent's coordinates: a sprite at (100, 50) whose symbol sits at (5, 5) and measures
    // 40 by 20 has the box (105, 55, 40, 20). Without a symbol the box is empty and lies at the
    // origin, wherever the sprite is.
    return m_asset ? QRectF(position() + m_asset->position(), QSizeF(m_asset->width(), m_asset->height())) : QRectF();
}

const runtime::DisplayObject* DiagramSprite::shape() const
{
    return m_asset.get();
}

bool DiagramSprite::hitTest(QPointF point, bool assetOnly, bool selectableOnly) const
{
    if (!assetOnly)
        return DiagramObject::hitTest(point, false, selectableOnly);
    // Here only the symbol's own shape counts, and a sprite that cannot be selected is missed if
    // the caller asks for selectable ones.
    return (selectable() || !selectableOnly) && m_asset && m_asset->hitTestPoint(point, true);
}

void DiagramSprite::setPlacement(const QRectF& box, bool notify)
{
    const auto pinned = pin();
    // Taken before the move, because the anchors are later placed by comparing the old box with
    // the new one.
    const QRectF oldBox = innerbox();
    const QSizeF growth = box.size() - oldBox.size();
    moveTo(box.topLeft());
    // A placement that notifies passes on even the smallest change. A quiet one from a width of 40
    // to 40.0005 moves the sprite but keeps the symbol's size.
    if (notify || std::abs(growth.width()) > sizeTolerance || std::abs(growth.height()) > sizeTolerance)
        resizeSymbol(box.size());
    if (!notify)
        return;

    fitUI();
    // This comes before updateScope, which may move the sprite into another lane. Its box would
    // then be in that lane's coordinates and no longer comparable with oldBox.
    updateAnchorsPlacement(innerbox(), oldBox);
    updateScope();
    invalidateDisplayList();
}

void DiagramSprite::resizeSymbol(QSizeF size)
{
    // An equal size is skipped, so the symbol is not laid out again for nothing.
    if (m_asset && (size.width() != m_asset->width() || size.height() != m_asset->height()))
        m_asset->setSize(size.width(), size.height());
}

void DiagramSprite::applyTransform(const QTransform& matrix, bool notify)
{
    // The offset is a distance, not a point, so the image of the origin is subtracted to remove
    // the translation. Under a doubling followed by a shift of (10, 0), the offset (3, 4) maps to
    // (16, 8) and becomes (6, 8).
    if (master())
        m_delta = matrix.map(m_delta) - matrix.map(QPointF());
    DiagramObject::applyTransform(matrix, notify);
}

bool DiagramSprite::dragenabled() const
{
    return m_dragenabled && DiagramObject::dragenabled();
}

void DiagramSprite::setLayer(DiagramLayer* newLayer)
{
    // Must be asked before the base class stores the new layer. The offset is measured on the
    // first layer only; later changes of layer keep it.
    const bool isFirst = !layer();
    DiagramObject::setLayer(newLayer);
    // A sprite that is read brings its offset with it.
    if (isFirst && !loading())
        initDelta();
}

void DiagramSprite::updateColumnScope(bool fit)
{
    if (!view() || !view()->columns())
        return;
    // Registering comes first, since the fit below works on the column that the sprite has
    // afterwards. The fit is left out during a drag, and reportColumnAfterDrag makes up for it at
    // the end.
    view()->columns()->registerDiagramObject(this, Utils::convert(parent(), view(), innerbox().topLeft()));
    if (fit && !dragging() && view()->multicolumn() && column())
        column()->fitToContent();
}

// ---- Hanging on a master ----

AnchorPoint* DiagramSprite::createMasterAnchor(DiagramObject* masterObject)
{
    // The master object makes the anchor, so it must not be null.
    setMaster(masterObject->createAnchor(this));
    return master();
}

QPointF DiagramSprite::masterAnchorPosition() const
{
    // Needs both a master and a parent; the callers check for them first.
    return Utils::convert(masterobject(), parent(), master()->offset());
}

void DiagramSprite::initDelta()
{
    // With the anchor at (200, 100) and the sprite's corner at (180, 130) the offset is (-20, 30).
    // When the anchor moves to (210, 100), masterAnchorPointUpdated puts the sprite at (190, 130).
    if (masterobject() && parent())
        m_delta = innerbox().topLeft() - masterAnchorPosition();
}

bool DiagramSprite::followsMaster() const
{
    // While the master is grouped, its changes do not place this sprite.
    return masterobject() && parent() && !masterobject()->grouped();
}

void DiagramSprite::masterAnchorPointUpdated(AnchorPoint* anchor)
{
    if (anchor != master() || !followsMaster())
        return;
    const QPointF place = masterAnchorPosition() + m_delta;
    setPosition(place.x(), place.y());
}

void DiagramSprite::masterUpdated(AnchorPoint* anchor, double scaleX, double scaleY)
{
    if (anchor != master() || !followsMaster())
        return;

    // A factor of zero is ruled out because the former box is found by dividing by it. Factors of
    // 1 mean that the master only moved.
    const bool resized = scaleX != 0 && scaleY != 0 && (scaleX != 1 || scaleY != 1);
    if (resized && scaleAsMaster()) {
        // The offset grows before it is used for the new place. At a factor of 2 in both
        // directions, an offset of (10, 5) becomes (20, 10) and a sprite of 30 by 20 becomes 60 by
        // 40.
        m_delta = scaled(m_delta, scaleX, scaleY);
        setPlacement({masterAnchorPosition() + m_delta, QSizeF(innerwidth() * scaleX, innerheight() * scaleY)});
        return;
    }
    if (resized) {
        // The offset grows only by its part between the master's former box and this sprite's corner.
        QRectF formerBox = Utils::convert(masterobject()->parent(), parent(), masterobject()->innerbox());
        // Dividing by the factors gives back the master's size before the change: 200 wide after a
        // factor of 2 was 100 wide.
        formerBox.setSize({formerBox.width() / scaleX, formerBox.height() / scaleY});
        const QPointF corner = innerbox().topLeft();
        m_delta += scaled(corner - Utils::clipPoint(formerBox, corner - m_delta), scaleX - 1, scaleY - 1);
    }
    // A master that only moved comes straight here, with the offset unchanged.
    masterAnchorPointUpdated(anchor);
}

void DiagramSprite::masterRemoved(AnchorPoint* anchor)
{
    if (anchor == master())
        setMaster(nullptr);
    if (view() && parent())
        view()->removeObject(this);
}

// ---- Affiliation ----

DiagramSprite* DiagramSprite::ownerSprite() const
{
    return m_spriteExtras ? m_spriteExtras->ownerSprite.get() : nullptr;
}

void DiagramSprite::setOwnerSprite(DiagramSprite* owner)
{
    DiagramSprite* const former = ownerSprite();
    // Clearing the owner of a sprite without extras does not create them.
    if (m_spriteExtras || owner)
        spriteExtras().ownerSprite = owner;
    if (!owner)
        return;
    // Going from one owner to another takes the sprite off the former list, so that it is not
    // counted in the bounds of both.
    if (former && former != owner && former->m_spriteExtras)
        std::erase(former->m_spriteExtras->affilatedSprites, this);
    auto& listed = owner->spriteExtras().affilatedSprites;
    // Setting the same owner again must not list the sprite twice.
    if (std::find(listed.begin(), listed.end(), this) == listed.end())
        listed.emplace_back(this);
}

std::vector<DiagramSprite*> DiagramSprite::affilatedSprites() const
{
    if (!m_spriteExtras)
        return {};
    const auto& listed = m_spriteExtras->affilatedSprites;
    std::vector<DiagramSprite*> sprites(listed.begin(), listed.end());
    // Entries that have become null are dropped from the returned copy; the stored list is left as
    // it is.
    std::erase(sprites, nullptr);
    return sprites;
}

void DiagramSprite::setAffilatedSprites(const std::vector<DiagramSprite*>& sprites)
{
    if (m_spriteExtras || !sprites.empty())
        spriteExtras().affilatedSprites.assign(sprites.begin(), sprites.end());
}

QRectF DiagramSprite::getAffilationBounds() const
{
    const auto sprites = affilatedSprites();
    if (sprites.empty())
        return getBounds(parent());
    runtime::Bounds bounds = innerbox();
    // The boxes are united without conversion, so they fit together when the sprites share this
    // one's parent.
    for (const DiagramSprite* sprite : sprites)
        runtime::unite(bounds, sprite->innerbox());
    return *bounds;
}

// ---- Editing UI ----

std::shared_ptr<DiagramObjectUI> DiagramSprite::createUI()
{
    return runtime::make<DiagramSpriteUI>(this);
}

std::shared_ptr<DiagramObjectUI> DiagramSprite::createTransformUI()
{
    return runtime::make<TransformUI>(this);
}

void DiagramSprite::uiCompleted()
{
    // The box drawn by the UI is converted from the UI's parent to the sprite's, then placed with
    // notification so that anchors and scope follow.
    if (ui() && m_asset)
        setPlacement(Utils::convert(ui()->parent(), parent(), ui()->innerbox()));
}

// ---- Document ----

void DiagramSprite::fromXML(const data::XmlElement& xml)
{
    DiagramObject::fromXML(xml);
    enum Name { SymbolId, Dx, Dy, DragEnabled, Box };
    static const data::XmlAttributeNames names{QStringLiteral("spriteid"), QStringLiteral("dx"), QStringLiteral("dy"),
                                               QStringLiteral("dragenabled"), QStringLiteral("box")};
    const data::XmlFoundAttributes found = xml.findAttributes(names);
    const auto written = found.view(SymbolId);
    // A missing id is an error, while an empty one is let through to the symbol library.
    if (!written)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);

    m_delta = {attributes::number(found.view(Dx)), attributes::number(found.view(Dy))};
    m_dragenabled = attributes::flag(found.view(DragEnabled), true);
    const QRectF box = attributes::withUtf16(found.view(Box).value_or(QAnyStringView()),
                                             [](QStringView text) { return coordinates::readBox(text); });
    moveTo(box.topLeft());

    // Made at its size at once, the symbol is drawn once.
    createSprite(written->isEmpty() ? *found.value(SymbolId) : symbolName(*written), box.size());
    readContent(xml);
    // readContent may have left the symbol at its own size. If it changed no parts, the size
    // already fits and this does nothing.
    resizeSymbol(box.size());
}

void DiagramSprite::readContent(const data::XmlElement& xml)
{
    // Parts are changed on the symbol at its own size, and the resize after the read lays them out with the rest. The
    // first part read makes the symbol anew at that size.
    bool atOwnSize = false;
    const auto toOwnSize = [&] {
        // This must happen once only: making the symbol again would throw away the modifications
        // and texts already read into it.
        if (!std::exchange(atOwnSize, true))
            createSprite(spriteid());
    };
    for (const data::XmlNode& node : xml.nodesInPlace()) {
        // A text node has a null element, whose tag is empty.
        const data::XmlElement& child = node.element;
        const Part part = partOf(child);
        if (part == Part::Modifications) {
            toOwnSize();
            shapeModifications().read(child, *m_asset);
        } else if (part == Part::TextField) {
            toOwnSize();
            auto* field = dynamic_cast<svg::SVGTextElement*>(getSVGShape(child.attribute("shapeid")));
            // A text for an unknown shape is passed over, and an element without any nodes leaves
            // the field's text as it is.
            if (const auto text = firstText(child); field && text)
                field->setText(*text);
        }
    }
}

std::optional<QString> DiagramSprite::firstText(const data::XmlElement& xml)
{
    const std::span<const data::XmlNode> nodes = xml.nodesInPlace();
    if (nodes.empty())
        return std::nullopt;

    QString text = textContent(nodes.front());
    // The sections "a]]" and ">b" are joined to "a]]>b". The first node that does not continue the
    // one before it ends the text, so whatever follows is ignored.
    for (size_t i = 1; i < nodes.size() && continuesSection(nodes[i - 1], nodes[i]); ++i)
        text += nodes[i].text;
    return text;
}

void DiagramSprite::syncReferences()
{
    // The base class resolves the ids and, in a view with several columns, calls
    // updateColumnScope, which registers the sprite with the columns; hence the test of column()
    // comes after it.
    DiagramObject::syncReferences();
    if (!column())
        return;
    // A lane resolves its links before its sprites, when those had no columns yet to give them.
    for (const auto& anchor : anchors()) {
        if (auto* link = dynamic_cast<DiagramLink*>(anchor->target()))
            link->updateColumnScope();
    }
}

data::XmlElement DiagramSprite::toXML() const
{
    data::XmlElement xml = DiagramObject::toXML();
    // Both parts are written as soon as one of them is not zero.
    if (m_delta.x() != 0 || m_delta.y() != 0) {
        xml.setAttribute("dx", m_delta.x());
        xml.setAttribute("dy", m_delta.y());
    }
    xml.setAttribute("box", coordinates::writeBox(innerbox()));
    if (!m_dragenabled)
        xml.setAttribute("dragenabled", "false");
    if (!m_asset)
        return xml;

    xml.setAttribute("spriteid", spriteid());
    for (const auto* field : m_asset->content().getElementsByClass<svg::SVGTextElement>()) {
        const QString shapeid = field->getStyleProperty(svg::StyleProperty::ShapeId).toString();
        // readContent finds a field by its shape id, so a text without one could not be put back.
        if (shapeid.isEmpty())
            continue;
        data::XmlElement child = xml.appendChild("textfield");
        child.setAttribute("shapeid", shapeid);
        child.appendCData(field->text());
    }
    xml.appendChild(modifications());
    return xml;
}

} // namespace dravlo::diagram
