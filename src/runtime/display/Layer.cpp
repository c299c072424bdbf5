/*
 * Indexes living layers by key and totals their image bytes: `keep` checks the budget and
 * registers, while the constructor and destructor do the byte accounting.
 */
#include "runtime/display/Layer.h"

#include <unordered_map>

namespace runtime {
namespace {

constexpr qsizetype memoryBudget = qsizetype{128} * 1024 * 1024;

struct Registry {
    // Weak, so the index itself keeps no bitmap alive.
    std::unordered_map<std::size_t, std::weak_ptr<const Layer>> layers;
    qsizetype bytes = 0;
};

Registry& registry()
{
    // Never destroyed: static nodes may still let go of their layers at exit.
    static auto* const instance = new Registry;
    return *instance;
}

} // namespace

std::shared_ptr<const Layer> Layer::find(std::size_t key)
{
    const auto found = registry().layers.find(key);
    return found == registry().layers.end() ? nullptr : found->second.lock();
}

std::shared_ptr<const Layer> Layer::keep(std::size_t key, const QImage& image, QPoint offset)
{
    // With 120 MiB held, an 8 MiB image just fits and a larger one gets null. The constructor adds
    // the bytes, so they are not added here.
    if (registry().bytes + image.sizeInBytes() > memoryBudget)
        return nullptr;
    auto layer = std::make_shared<const Layer>(key, image, offset);
    registry().layers[key] = layer;
    return layer;
}

Layer::Layer(std::size_t key, QImage image, QPoint offset) : key(key), image(std::move(image)), offset(offset)
{
    registry().bytes += this->image.sizeInBytes();
}

Layer::~Layer()
{
    // Members outlive the destructor's body, so the size is still readable.
    registry().bytes -= image.sizeInBytes();
    registry().layers.erase(key);
}

} // namespace runtime
