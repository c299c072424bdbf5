#pragma once

#include "svg/gradients/SVGGradient.h"

#include <QHash>

#include <memory>
#include <vector>

namespace dravlo::svg {

/// The gradients of a document by id, in the order in which they were added.
class SVGGradientRegistry final {
public:
    /// Takes the place of a gradient with the same id.
    void add(std::shared_ptr<SVGGradient> gradient);
    /// Finds "id" or "#id", and marks it as used.
    std::shared_ptr<SVGGradient> use(const QString& reference) const;
    void removeUnused();

    const std::vector<std::shared_ptr<SVGGradient>>& all() const { return m_gradients; }

private:
    std::vector<std::shared_ptr<SVGGradient>> m_gradients;
    /// By "#id", which is how paints ask.
    QHash<QString, std::size_t> m_indexes;
};

} // namespace dravlo::svg
