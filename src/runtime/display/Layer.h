#pragma once

#include <QImage>

#include <memory>

namespace runtime {

/// The finished bitmap of a filtered node, shared by all nodes that look the same. It lives as long as one of them
/// shows it, so nothing is left over when a dashboard changes or closes.
class Layer final {
public:
    /// The living layer of that look, if any.
    static std::shared_ptr<const Layer> find(std::size_t key);
    /// Null once the layers together have reached their share of memory; such a node is filtered at every paint.
    static std::shared_ptr<const Layer> keep(std::size_t key, const QImage& image, QPoint offset);

    Layer(std::size_t key, QImage image, QPoint offset);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;
    ~Layer();

    const std::size_t key;
    const QImage image;
    /// From the node's origin to the bitmap's corner, in pixels.
    const QPoint offset;
};

} // namespace runtime
