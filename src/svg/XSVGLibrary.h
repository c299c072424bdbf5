#pragma once

#include "svg/SVGSVGElement.h"
#include "svg/SVGSharedDrawing.h"

#include <QHash>
#include <QStringList>

namespace dravlo::svg {

/// A document of named drawings. Every element with a `spriteid` is a symbol, and belongs to the group that its
/// inherited `groupid` names. The library itself is never shown: it hands out copies, which share its style sheets
/// and gradients.
///
/// A library may also let its copies share their drawings: copies of a symbol at one size then show one drawing,
/// made when first needed, and each takes a tree of its own only when something is to change in it.
class XSVGLibrary : public SVGSVGElement {
public:
    /// The document is read by init(), so `runtime::make` throws the SVGError of one that cannot be read.
    explicit XSVGLibrary(data::XmlElement document = {}) : m_document(std::move(document)) {}

    /// Reads the document, bakes its transforms and moves each symbol's top left corner to the origin.
    void buildFromSVG(const data::XmlElement& document) override;

    /// Sorted.
    virtual QStringList groupnames() const;
    /// In no particular order.
    QStringList spritenames() const { return m_sprites.keys(); }
    /// In document order.
    QStringList getSpriteNamesForGroup(const QString& group) const { return m_groups.value(group); }
    /// The symbol inside the library, or null.
    SVGElement* getSprite(const QString& id) const { return m_sprites.value(id).get(); }
    /// A drawn copy of a symbol as an svg element of the symbol's size, or null.
    std::shared_ptr<SVGSVGElement> cloneSprite(const QString& id, DisplayObject* parent = nullptr) const;
    /// A copy as the one above would become by setSize() to another size; one that shares a drawing is drawn once.
    std::shared_ptr<SVGSVGElement> cloneSprite(const QString& id, QSizeF size, DisplayObject* parent = nullptr) const;

    /// Whether the copies made from now on share the drawings of equal symbols at equal sizes. Off at first.
    void setSharesDrawings(bool shares);
    /// For after a change of the style sheets, which the drawings made until then do not follow.
    void forgetSharedDrawings();

protected:
    void init() override;

    /// The symbol ids of each group.
    const QHash<QString, QStringList>& groups() const { return m_groups; }

private:
    void addSprite(const QString& id, SVGElement& sprite);
    /// A copy with a tree of its own.
    std::shared_ptr<SVGSVGElement> copySprite(const SVGElement& sprite, const QString& id, DisplayObject* parent) const;
    /// A new svg element that shows `drawing`.
    static std::shared_ptr<SVGSVGElement> showSharedDrawing(std::shared_ptr<const SVGSharedDrawing> drawing,
                                                            DisplayObject* parent);
    /// A copy at its own size to share, or null for a symbol whose copies cannot share a drawing.
    std::shared_ptr<SVGSVGElement> makeSharedDrawing(const QString& id) const;

    /// Only from the constructor to init().
    data::XmlElement m_document;
    QHash<QString, std::shared_ptr<SVGElement>> m_sprites;
    QHash<QString, QStringList> m_groups;
    /// Null while copies do not share drawings.
    std::shared_ptr<SVGSharedDrawing::Cache> m_drawings;
};

} // namespace dravlo::svg
