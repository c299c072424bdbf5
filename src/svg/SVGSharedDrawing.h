#pragma once

#include "runtime/Geometry.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class QPainter;

namespace dravlo::svg {

class SVGSVGElement;

/// A symbol laid out and drawn once at one size, which every instance of that symbol at that size shows in place of
/// a tree of its own (see SVGContainerElement::shareContent). Nothing changes it: an instance that is to change, by
/// a style, an edit of a part or a query that may lead to one, first takes a copy of the tree for itself.
class SVGSharedDrawing final {
public:
    class Cache;

    SVGSharedDrawing(std::shared_ptr<SVGSVGElement> root, QString symbol, std::weak_ptr<Cache> cache);
    SVGSharedDrawing(const SVGSharedDrawing&) = delete;
    SVGSharedDrawing& operator=(const SVGSharedDrawing&) = delete;
    ~SVGSharedDrawing();

    /// The drawn tree. Its children are what the instances show, in the coordinates of the instance.
    const SVGSVGElement& root() const { return *m_root; }
    /// Tells drawings apart for bitmaps made of them; never given twice in a process.
    std::uint64_t serial() const { return m_serial; }

    /// Of the children, in the root's coordinates; none when they draw nothing.
    const runtime::Bounds& bounds(bool withStrokes) const { return withStrokes ? m_withStrokes : m_withoutStrokes; }
    /// What the children add to the content size of the root, in the root's coordinates.
    const runtime::Bounds& contentBox() const { return m_contentBox; }
    /// Paints the visible children under the painter's matrix, which leads from the root's coordinates to pixels.
    void paint(QPainter& painter) const;
    /// Whether a point in the root's coordinates lies on a visible child's shapes.
    bool hitTest(QPointF point) const;

    /// The same symbol laid out for another size; null where it cannot be shared any more.
    std::shared_ptr<const SVGSharedDrawing> resized(double width, double height) const;

private:
    std::shared_ptr<SVGSVGElement> m_root;
    QString m_symbol;
    std::weak_ptr<Cache> m_cache;
    std::uint64_t m_serial;
    runtime::Bounds m_withStrokes;
    runtime::Bounds m_withoutStrokes;
    runtime::Bounds m_contentBox;
};

/// The shared drawings of one library's symbols. A symbol's drawing at its own size is kept for the cache's life,
/// as every new instance starts from it; a drawing at another size lives while an instance shows it.
class SVGSharedDrawing::Cache final : public std::enable_shared_from_this<Cache> {
public:
    /// Makes a drawn copy of a symbol at its own size, or answers null for one that instances cannot share.
    using Maker = std::function<std::shared_ptr<SVGSVGElement>(const QString& symbol)>;

    explicit Cache(Maker maker) : m_maker(std::move(maker)) {}

    /// Null for a symbol that cannot be shared.
    std::shared_ptr<const SVGSharedDrawing> natural(const QString& symbol);
    std::shared_ptr<const SVGSharedDrawing> sized(const QString& symbol, double width, double height);
    /// For when the style sheets change: drawings made from then on follow them.
    void clear();

private:
    struct Symbol {
        /// Null for a symbol that cannot be shared.
        std::shared_ptr<const SVGSharedDrawing> natural;
        std::map<std::pair<double, double>, std::weak_ptr<const SVGSharedDrawing>> sized;
        /// When the table of sizes grows past this, the entries that no instance shows any more are dropped.
        std::size_t pruneAt = 64;
    };

    /// Makes the drawing at the symbol's own size on first use.
    Symbol& symbolEntry(const QString& symbol);

    Maker m_maker;
    std::map<QString, Symbol> m_symbols;
};

} // namespace dravlo::svg
