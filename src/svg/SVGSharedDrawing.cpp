/*
 * Paints and hit-tests one finished tree for many instances, and finds such trees by symbol and
 * size. A drawing measures its children once, on construction, and paint() relies on those bounds
 * later. resized() goes back to the cache through a weak pointer; there sized() clones the natural
 * drawing and lays the clone out. The cache holds that result weakly, so it lives only as long as
 * its users.
 */
#include "svg/SVGSharedDrawing.h"

#include "runtime/display/Renderer.h"
#include "svg/SVGSVGElement.h"

#include <QPainter>

namespace dravlo::svg {
namespace {

std::uint64_t lastSerial = 0;

runtime::Bounds childBounds(const SVGSVGElement& root, bool withStrokes)
{
    // Each child is measured under its own matrix, which gives bounds in the root's coordinates;
    // the root's own matrix stays out.
    runtime::Bounds bounds;
    for (const auto& child : root.children())
        runtime::unite(bounds, child->boundsUnder(child->matrix(), withStrokes));
    return bounds;
}

} // namespace

SVGSharedDrawing::SVGSharedDrawing(std::shared_ptr<SVGSVGElement> root, QString symbol, std::weak_ptr<Cache> cache)
    : m_root(std::move(root)), m_symbol(std::move(symbol)), m_cache(std::move(cache)), m_serial(++lastSerial),
      m_withStrokes(childBounds(*m_root, true)), m_withoutStrokes(childBounds(*m_root, false)),
      m_contentBox(m_root->SVGContainerElement::computeBox(m_root.get()))
{
}

SVGSharedDrawing::~SVGSharedDrawing() = default;

void SVGSharedDrawing::paint(QPainter& painter) const
{
    if (!m_withStrokes)
        return;
    const QTransform toDevice = painter.transform();
    const double opacity = painter.opacity();
    const QRect area = toDevice.mapRect(runtime::inflated(*m_withStrokes, 1)).toAlignedRect().adjusted(-2, -2, 2, 2);
    for (const auto& child : m_root->children()) {
        if (child->visible())
            runtime::Renderer::paint(painter, *child, child->matrix() * toDevice, area, opacity);
    }
}

bool SVGSharedDrawing::hitTest(QPointF point) const
{
    for (const auto& child : m_root->children()) {
        bool isInvertible = false;
        // A child scaled to nothing has no inverse: no point can be mapped into it, so it is never
        // hit.
        const QTransform toChild = child->matrix().inverted(&isInvertible);
        if (child->visible() && isInvertible && child->hitTestLocal(toChild.map(point)))
            return true;
    }
    return false;
}

std::shared_ptr<const SVGSharedDrawing> SVGSharedDrawing::resized(double width, double height) const
{
    const auto cache = m_cache.lock();
    return cache ? cache->sized(m_symbol, width, height) : nullptr;
}

// ---- Cache ----

SVGSharedDrawing::Cache::Symbol& SVGSharedDrawing::Cache::symbolEntry(const QString& symbol)
{
    auto found = m_symbols.find(symbol);
    if (found == m_symbols.end()) {
        auto root = m_maker(symbol);
        auto drawing =
            root ? std::make_shared<const SVGSharedDrawing>(std::move(root), symbol, weak_from_this()) : nullptr;
        // A null drawing is stored too, so the maker is not asked again for a symbol that cannot
        // be shared.
        found = m_symbols.emplace(symbol, Symbol{.natural = std::move(drawing)}).first;
    }
    return found->second;
}

std::shared_ptr<const SVGSharedDrawing> SVGSharedDrawing::Cache::natural(const QString& symbol)
{
    return symbolEntry(symbol).natural;
}

std::shared_ptr<const SVGSharedDrawing> SVGSharedDrawing::Cache::sized(const QString& symbol, double width,
                                                                       double height)
{
    Symbol& entry = symbolEntry(symbol);
    const auto start = entry.natural;
    if (!start || (start->root().width() == width && start->root().height() == height))
        return start;

    std::weak_ptr<const SVGSharedDrawing>& slot = entry.sized[{width, height}];
    if (auto drawing = slot.lock())
        return drawing;

    // Every size starts from the natural drawing, so the layout does not depend on the sizes asked
    // for before.
    const auto root = std::static_pointer_cast<SVGSVGElement>(start->root().clone(nullptr));
    root->draw();
    root->setSize(width, height);
    auto drawing = std::make_shared<const SVGSharedDrawing>(root, symbol, weak_from_this());
    slot = drawing;

    // The new drawing is still held here, so its own entry survives. If 40 of 65 entries are in
    // use, 40 remain and the next pruning waits for more than 80.
    if (entry.sized.size() > entry.pruneAt) {
        std::erase_if(entry.sized, [](const auto& sized) { return sized.second.expired(); });
        entry.pruneAt = std::max<std::size_t>(64, 2 * entry.sized.size());
    }
    return drawing;
}

// Drawings still shown outlive this; their resized() then has the symbol made anew.
void SVGSharedDrawing::Cache::clear()
{
    m_symbols.clear();
}

} // namespace dravlo::svg
