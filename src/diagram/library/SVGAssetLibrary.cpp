/*
 * Holds the current symbol library and hands out symbol instances, icon bitmaps, selector looks
 * and empty export documents from it. load() builds a library, joins it with the system library
 * through initSysLibrary() and only then makes it current. The two libraries share two style
 * sheets; replaceSheet() rewrites one of them in place, clears the looks and shared drawings, and
 * then dispatches an event. Icons are rendered on first request, and again when a picture inside
 * their symbol arrives.
 */
#include "diagram/library/SVGAssetLibrary.h"

#include "data/Numbers.h"
#include "diagram/DiagramError.h"
#include "diagram/library/BundledDocument.h"
#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGSysLib.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Renderer.h"
#include "svg/SVGFactory.h"
#include "svg/style/SVGStylesheet.h"

#include <QCoreApplication>

namespace dravlo::diagram {

namespace {

const QString iconSuffix = QStringLiteral("-icon");

// Set by load() and reset by unload(). A reference from current() does not keep the library alive,
// so do not hold one across either call.
std::shared_ptr<SVGAssetLibrary> currentLibrary;

QStringList withoutIconGroup(QStringList names)
{
    // The comparison ignores case, so a group named "Icons" is hidden as well.
    names.removeIf([](const QString& name) { return name.toLower() == "icons"; });
    return names;
}

QString withoutIconSuffix(const QString& id)
{
    // "pump-icon" becomes "pump", while an id without the suffix comes back unchanged.
    return id.endsWith(iconSuffix) ? id.chopped(iconSuffix.size()) : id;
}

/// The size that `natural` takes in `room`.
QSizeF fitted(QSizeF natural, QSizeF room, bool keepRatio)
{
    // A natural size of 40 by 20 in a room of 100 by 100 gives 100 by 50, or 100 by 100 when the
    // ratio is not kept. An empty natural size has no usable ratio and takes the whole room.
    return keepRatio && !natural.isEmpty() ? natural.scaled(room, Qt::KeepAspectRatio) : room;
}

std::shared_ptr<SVGAsset> instantiate(const svg::XSVGLibrary& library, const QString& id,
                                      std::optional<QSizeF> room = {}, bool keepRatio = true)
{
    // A size that does not depend on the symbol's own is given to the copy as it is made, which then draws once.
    if (room && !keepRatio)
        return std::dynamic_pointer_cast<SVGAsset>(library.cloneSprite(id, *room));
    // The cast gives null for an unknown id and also for a sprite that is not an SVGAsset, so
    // callers have one case to check.
    auto asset = std::dynamic_pointer_cast<SVGAsset>(library.cloneSprite(id));
    if (asset && room) {
        const QSizeF size = fitted({asset->width(), asset->height()}, *room, keepRatio);
        asset->setSize(size.width(), size.height());
    }
    return asset;
}

/// The symbol's icon variant, or else the symbol itself with the style class "icon".
std::shared_ptr<SVGAsset> instantiateIcon(const svg::XSVGLibrary& library, const QString& id)
{
    if (auto variant = instantiate(library, id + iconSuffix))
        return variant;
    auto asset = instantiate(library, id);
    if (asset)
        asset->addStyleClass("icon");
    return asset;
}

/// All the rules of a library in one sheet.
std::shared_ptr<svg::SVGStylesheet> mergedSheet(svg::XSVGLibrary& library)
{
    // front() below needs at least one sheet, so a library without any gets an empty one first.
    if (!library.stylesheets() || library.stylesheets()->empty())
        library.addStylesheet(std::make_shared<svg::SVGStylesheet>());
    library.mergeStyleSheets();
    return library.stylesheets()->front();
}

} // namespace

SVGAssetLibrary& SVGAssetLibrary::load(const data::XmlElement& document)
{
    // This must come before the library is built from the document, because instantiate() casts
    // sprites to SVGAsset and would give null for plain "svg" elements.
    svg::SVGFactory::getInstance().addOrReplaceTag<SVGAsset>("svg");
    auto library = runtime::make<SVGAssetLibrary>(document);
    library->initSysLibrary();
    // A dashboard shows the same few symbols at the same few sizes thousands of times.
    library->setSharesDrawings(true);

    // Its fonts and picture requests must end while the application still stands.
    [[maybe_unused]] static const bool endsWithApplication = (qAddPostRoutine(unload), true);
    // Replaced only after the steps above have succeeded, so an exception in them leaves the
    // earlier library current. The static before this line registers unload() once, however many
    // libraries are loaded.
    currentLibrary = std::move(library);
    return *currentLibrary;
}

SVGAssetLibrary& SVGAssetLibrary::loadBundled()
{
    return load(bundledDocument("symbols.svg"));
}

void SVGAssetLibrary::unload()
{
    currentLibrary.reset();
}

SVGAssetLibrary* SVGAssetLibrary::getInstance()
{
    return currentLibrary.get();
}

SVGAssetLibrary& SVGAssetLibrary::current()
{
    if (!currentLibrary)
        throw DiagramError(DiagramError::LIBRARY_NOTINSTANCIATED);
    return *currentLibrary;
}

void SVGAssetLibrary::initSysLibrary()
{
    m_system = runtime::make<svg::XSVGLibrary>(SVGSysLib::svg());
    // Each library is merged before the sheets are exchanged. Merging afterwards would mix system
    // and application rules in one sheet, and the two could no longer be read or replaced
    // separately.
    m_systemSheet = mergedSheet(*m_system);
    m_applicationSheet = mergedSheet(*this);
    m_system->addStylesheet(m_applicationSheet);
    // Index 0 puts the system sheet ahead of the application's, the same order that the system
    // library got by appending.
    addStylesheet(m_systemSheet, 0);
    // The system symbols were drawn before these rules reached them. Drawn again with them, the text of each holds
    // the lines and glyphs that its copies show, so that a new caption lays out only its own text.
    m_system->draw();
}

// ---- Instances and icons ----

std::shared_ptr<SVGAsset> SVGAssetLibrary::getSVGAsset(const QString& id, std::optional<QSizeF> size, bool keepRatio)
{
    return instantiate(*this, id, size, keepRatio);
}

std::shared_ptr<SVGAsset> SVGAssetLibrary::getSysSVGAsset(const QString& id, std::optional<QSizeF> size)
{
    return instantiate(*m_system, id, size);
}

std::shared_ptr<runtime::Bitmap> SVGAssetLibrary::getSVGIcon(const QString& id, double width, double height,
                                                             bool keepRatio)
{
    return icon(*this, id, {width, height}, keepRatio);
}

std::shared_ptr<runtime::Bitmap> SVGAssetLibrary::getSysSVGIcon(const QString& id, double width, double height,
                                                                bool keepRatio)
{
    return icon(*m_system, id, {width, height}, keepRatio);
}

std::shared_ptr<runtime::Bitmap> SVGAssetLibrary::icon(svg::XSVGLibrary& library, const QString& id, QSizeF size,
                                                       bool keepRatio)
{
    // Written as a negated test so that NaN, for which each comparison is false, is refused too.
    if (!(size.width() > 0 && size.height() > 0))
        throw DiagramError(DiagramError::INTERNAL);

    const IconKey key(id, size.width(), size.height());
    auto cached = m_icons.find(key);
    if (cached == m_icons.end()) {
        // An unknown id leaves no cache entry, so it is looked up again on the next request.
        const auto asset = instantiateIcon(library, id);
        if (!asset)
            return nullptr;
        // The symbol is laid out at its fitted size before it is drawn: 40 by 20 asked for at 32
        // by 32 is rendered at 32 by 16.
        cached =
            m_icons.emplace(key, renderIcon(*asset, fitted({asset->width(), asset->height()}, size, keepRatio))).first;
    }

    const QImage& pixels = cached->second.pixels;
    auto bitmap = runtime::make<runtime::Bitmap>(pixels);
    // A null image has zero width and height, which the scales below would divide by.
    if (!pixels.isNull()) {
        // The image can be larger than the layout size, because renderIcon() takes the drawn
        // bounds and rounds them up. An image of 34 by 34 pixels for a size of 32 by 32 is shown
        // at a scale of 32 / 34, about 0.94.
        const QSizeF shown = fitted(pixels.size(), size, keepRatio);
        bitmap->setScaleX(shown.width() / pixels.width());
        bitmap->setScaleY(shown.height() / pixels.height());
    }
    return bitmap;
}

SVGAssetLibrary::Icon SVGAssetLibrary::renderIcon(SVGAsset& asset, QSizeF size)
{
    asset.setSize(size.width(), size.height());
    const QRectF box = asset.getBounds(nullptr);
    // The asset's own matrix applies first, then the shift that brings the top left corner of its
    // bounds to pixel (0, 0). For a box that starts at (-1, -1) the shift is (1, 1), without which
    // that edge would be cut off.
    const QTransform toPixels = asset.matrix() * QTransform::fromTranslate(-box.left(), -box.top());
    // Rounded up so that a fraction of a pixel at the right or bottom edge still has room: 33.2
    // becomes 34.
    const QSize extent(data::toInt32(std::ceil(box.width())), data::toInt32(std::ceil(box.height())));
    return {runtime::snapshot(asset, extent, toPixels), size};
}

void SVGAssetLibrary::initIconsCache(double width, double height)
{
    // Returns quietly, where getSVGIcon() would throw for such a size.
    if (!(width > 0 && height > 0))
        return;
    for (const QStringList& group : groups()) {
        for (const QString& id : group)
            getSVGIcon(id, width, height);
    }
}

void SVGAssetLibrary::imageLoadedHandler(svg::SVGElement& element)
{
    const QString id = element.getParentSpriteID();
    if (id.isEmpty())
        return;
    // A symbol with an icon variant has its icons drawn from that variant, so a picture in the
    // symbol itself does not change them. With both "pump" and "pump-icon" present, a picture in
    // "pump" refreshes nothing, while one in "pump-icon" refreshes the icons of "pump". The event
    // goes out in both cases and names "pump".
    if (!getSprite(id + iconSuffix))
        updateCachedIcons(withoutIconSuffix(id));

    SVGAssetLibraryEvent event(SVGAssetLibraryEvent::IMAGE_LOADED);
    event.spriteid = withoutIconSuffix(id);
    dispatchEvent(event);
}

void SVGAssetLibrary::updateCachedIcons(const QString& id)
{
    // One id can be cached at several sizes, and each is rendered again at the layout size stored
    // with it. If no instance can be made, the old pixels stay.
    for (auto& [key, cached] : m_icons) {
        if (const auto asset = std::get<QString>(key) == id ? instantiateIcon(*this, id) : nullptr)
            cached = renderIcon(*asset, cached.size);
    }
}

// ---- Groups ----

QStringList SVGAssetLibrary::groupnames() const
{
    return withoutIconGroup(XSVGLibrary::groupnames());
}

QStringList SVGAssetLibrary::sysgroupnames() const
{
    return withoutIconGroup(m_system->groupnames());
}

QString SVGAssetLibrary::getDefaultSpriteID(const QString& group) const
{
    return getSpriteNamesForGroup(group).value(0);
}

QStringList SVGAssetLibrary::getDefaultSpriteIDs() const
{
    QStringList ids;
    // The qualified call passes by the override, so the group "icons" is included here. A group
    // without symbols adds a null text, which keeps the list in step with the base class's group
    // names.
    for (const QString& group : XSVGLibrary::groupnames())
        ids << getDefaultSpriteID(group);
    return ids;
}

// ---- Styles ----

const SelectorLook& SVGAssetLibrary::look(const QString& selector)
{
    // Map entries stay in place when others are added, so a returned reference holds until
    // replaceSheet() clears the map.
    if (const auto known = m_looks.find(selector); known != m_looks.end())
        return known->second;

    const auto property = [&](const QString& name) -> const svg::SVGStyleValue& {
        try {
            return getSelectorProperty(selector, name);
        } catch (const svg::SVGError&) {
            // A stored link may name anything as its selector; one that does not parse simply has no rule.
            return svg::SVGStyleValue::none();
        }
    };
    SelectorLook look;
    // A missing rule or a value of another kind gives a null pointer and leaves the field unset;
    // the error comes only when a getter asks for that field.
    if (const auto* paint = property("stroke").as<svg::SVGPaint>())
        look.m_lineColor = paint->color();
    if (const auto* opacity = property("stroke-opacity").as<double>())
        look.m_lineOpacity = *opacity;
    if (const auto* width = property("stroke-width").as<svg::SVGLength>())
        look.m_lineWidth = width->toPx();
    if (const auto* dashes = property("stroke-dasharray").as<svg::SVGDashArray>())
        look.m_dashes = dashes->dashoffsets();
    if (const auto* paint = property("fill").as<svg::SVGPaint>())
        look.m_fillColor = paint->color();
    if (const auto* opacity = property("fill-opacity").as<double>())
        look.m_fillOpacity = *opacity;
    // A look without any rule is stored too, so an unknown or unparsable selector is resolved only
    // once.
    return m_looks[selector] = std::move(look);
}

QString SVGAssetLibrary::librarystylesheet() const
{
    return m_applicationSheet->toString();
}

void SVGAssetLibrary::setLibrarystylesheet(const QString& text)
{
    replaceSheet(*m_applicationSheet, text);
}

QString SVGAssetLibrary::systemstylesheet() const
{
    return m_systemSheet->toString();
}

void SVGAssetLibrary::setSystemstylesheet(const QString& text)
{
    replaceSheet(*m_systemSheet, text);
}

void SVGAssetLibrary::replaceSheet(svg::SVGStylesheet& sheet, const QString& text)
{
    // The sheet object is kept and only its rules change, because both libraries hold it. A new
    // object would have to be handed to each of them.
    sheet.parse(text);
    // Cleared before the event goes out, so that a listener calling look() gets the new rules.
    // References returned earlier by look() end here.
    m_looks.clear();
    forgetSharedDrawings();
    dispatchEvent(SVGAssetLibraryEvent(SVGAssetLibraryEvent::LIBRARYSTYLES_CHANGED));
}

std::shared_ptr<svg::SVGSVGElement> SVGAssetLibrary::createSVGDocument(double width, double height)
{
    const auto& factory = svg::SVGFactory::getInstance();
    auto document = factory.createElement<svg::SVGSVGElement>("svg", nullptr);
    // The same order as in the libraries, so that application rules also win in an export.
    document->addStylesheet(m_systemSheet);
    document->addStylesheet(m_applicationSheet);
    document->setGradients(gradients());
    factory.createElement("defs", document.get());
    document->setSize(width, height);
    return document;
}

} // namespace dravlo::diagram
