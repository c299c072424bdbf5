#pragma once

#include "svg/SVGSVGElement.h"

#include <QHash>
#include <QStringList>

namespace dravlo::svg {

/// A document of named drawings. Every element with a `spriteid` is a symbol, and belongs to the group that its
/// inherited `groupid` names. The library itself is never shown: it hands out copies, which share its style sheets
/// and gradients.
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

protected:
    void init() override;

    /// The symbol ids of each group.
    const QHash<QString, QStringList>& groups() const { return m_groups; }

private:
    void addSprite(const QString& id, SVGElement& sprite);

    /// Only from the constructor to init().
    data::XmlElement m_document;
    QHash<QString, std::shared_ptr<SVGElement>> m_sprites;
    QHash<QString, QStringList> m_groups;
};

} // namespace dravlo::svg
