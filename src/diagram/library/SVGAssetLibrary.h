#pragma once

#include "diagram/library/SVGAssetLibraryEvent.h"
#include "diagram/library/SelectorLook.h"
#include "svg/XSVGLibrary.h"

#include <QImage>
#include <QSizeF>

#include <map>
#include <optional>

namespace runtime {
class Bitmap;
}

namespace dravlo::diagram {

class SVGAsset;

/// The process-wide source of what sprites show: the application's symbols, and beside them the system library (see
/// SVGSysLib). Both see the system's style sheet and then the application's, whose rules therefore win.
///
/// It dispatches SVGAssetLibraryEvent on itself.
class SVGAssetLibrary final : public svg::XSVGLibrary {
public:
    using XSVGLibrary::XSVGLibrary;

    /// Reads a symbol library document and makes it the current library. When the reader throws its SVGError, the
    /// current library stays.
    static SVGAssetLibrary& load(const data::XmlElement& document);
    /// As load(), for the symbols that come with the program.
    static SVGAssetLibrary& loadBundled();
    /// Leaves the process without a current library.
    static void unload();
    /// The library loaded last; null before.
    static SVGAssetLibrary* getInstance();
    /// Throws LIBRARY_NOTINSTANCIATED where getInstance() answers null.
    static SVGAssetLibrary& current();

    /// A new instance without a parent; null for an unknown id. Given a size, it fits that size or fills it.
    std::shared_ptr<SVGAsset> getSVGAsset(const QString& id, std::optional<QSizeF> size = {}, bool keepRatio = true);
    std::shared_ptr<SVGAsset> getSysSVGAsset(const QString& id, std::optional<QSizeF> size = {});

    /// A new bitmap of the symbol, drawn from its "-icon" variant if it has one; null for an unknown id. The pixels are
    /// made once for each id and size. Throws INTERNAL for a size that is not positive.
    std::shared_ptr<runtime::Bitmap> getSVGIcon(const QString& id, double width, double height, bool keepRatio = true);
    std::shared_ptr<runtime::Bitmap> getSysSVGIcon(const QString& id, double width, double height,
                                                   bool keepRatio = true);
    /// Renders the icons of all grouped symbols ahead of their use.
    void initIconsCache(double width, double height);

    /// Sorted, without the hidden group "icons".
    QStringList groupnames() const override;
    QStringList sysgroupnames() const;
    /// The first symbol of a group; the null text when there is none.
    QString getDefaultSpriteID(const QString& group) const;
    QStringList getDefaultSpriteIDs() const;

    /// See SelectorLook::of().
    const SelectorLook& look(const QString& selector);
    /// The texts of the two style sheets. Setting one dispatches "librarystyleschanged".
    QString librarystylesheet() const;
    void setLibrarystylesheet(const QString& text);
    QString systemstylesheet() const;
    void setSystemstylesheet(const QString& text);

    /// An empty export document that carries the library's style sheets and gradients.
    std::shared_ptr<svg::SVGSVGElement> createSVGDocument(double width, double height);

    void imageLoadedHandler(svg::SVGElement& element) override;

private:
    struct Icon {
        QImage pixels;
        /// The size that the symbol was laid out at.
        QSizeF size;
    };
    /// Symbol id, then the width and height asked for.
    using IconKey = std::tuple<QString, double, double>;

    static Icon renderIcon(SVGAsset& asset, QSizeF size);

    void initSysLibrary();
    std::shared_ptr<runtime::Bitmap> icon(svg::XSVGLibrary& library, const QString& id, QSizeF size, bool keepRatio);
    void updateCachedIcons(const QString& id);
    void replaceSheet(svg::SVGStylesheet& sheet, const QString& text);

    std::shared_ptr<svg::XSVGLibrary> m_system;
    std::shared_ptr<svg::SVGStylesheet> m_systemSheet;
    std::shared_ptr<svg::SVGStylesheet> m_applicationSheet;
    /// Kept by each library, not by the process: a library loaded later may draw another symbol under a known id.
    std::map<IconKey, Icon> m_icons;
    std::map<QString, SelectorLook> m_looks;
};

} // namespace dravlo::diagram
