#pragma once

#include "diagram/IDiagramElement.h"

#include "runtime/Cast.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace dravlo::diagram {

class AnchorPoint;
class DiagramObject;

/// The process-wide registry that turns a tag of the diagram document into a new element. It also makes element ids
/// and holds the rules by which all readers convert attribute text.
class DiagramFactory {
public:
    /// Makes an element for its owner: the master object for an anchor, the view for everything else.
    using Maker = std::function<std::shared_ptr<IDiagramElement>(IDiagramElement* owner)>;
    using FactoryClass = std::function<std::unique_ptr<DiagramFactory>()>;

    /// Becomes the instance. Throws FACTORYALREADYCREATED when there is one.
    DiagramFactory();
    virtual ~DiagramFactory();
    DiagramFactory(const DiagramFactory&) = delete;
    DiagramFactory& operator=(const DiagramFactory&) = delete;

    static DiagramFactory& getInstance();
    /// What getInstance() builds when no factory exists yet; a subclass may register more tags.
    static FactoryClass factoryclass();
    static void setFactoryclass(FactoryClass factoryclass);

    /// A new, unread element; null for an unknown tag. Tags are compared exactly.
    std::shared_ptr<IDiagramElement> createElement(const QString& tag, IDiagramElement* owner) const;
    /// As createElement(), and null too when the element is not a `T`.
    template <class T>
    std::shared_ptr<T> create(const QString& tag, IDiagramElement* owner) const
    {
        return runtime::fastPointerCast<T>(createElement(tag, owner));
    }
    /// As create<AnchorPoint>("anchor", master), straight to the constructor while that tag keeps its own maker.
    std::shared_ptr<AnchorPoint> createAnchor(DiagramObject* master) const;
    bool hasTag(const QString& tag) const { return makerOf(tag) != nullptr; }
    /// An empty maker withdraws the tag.
    void addOrReplaceTag(const QString& tag, Maker maker);

    /// Five groups of 8, 4, 4, 4 and 12 upper-case hexadecimal digits.
    static QString createUID();

    /// NaN unless the whole text is a number; a blank text is 0.
    static double parseNumber(const QString& text);
    /// False for the empty text and for "false" in any case, otherwise true.
    static bool parseBoolean(QStringView text);
    static bool parseBoolean(const QString& text) { return parseBoolean(QStringView(text)); }
    /// The number cut to a whole one; -1 for the null text and for one that is no number.
    static int parseIndex(const QString& text);
    /// The indexes between commas, without the pieces that are no numbers. None for the null text.
    static std::vector<int> parseIndexArray(const QString& text);

private:
    struct Entry {
        QString tag;
        Maker maker;
    };

    const Maker* makerOf(QStringView tag) const;

    /// A diagram holds a dozen tags, of which a few make nearly all its elements: a search that starts with those
    /// finds them sooner than a hash of the tag is made.
    std::vector<Entry> m_makers;
    /// Whether "anchor" still has the maker it was registered with: a drawing holds more anchors than anything else.
    bool m_ownAnchors = true;
};

} // namespace dravlo::diagram
