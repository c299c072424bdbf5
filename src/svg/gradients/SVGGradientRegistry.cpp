/*
 * Keeps gradients in a vector and, in step with it, a hash from "#id" to vector position, so use()
 * can find and mark what removeUnused() later keeps.
 */
#include "svg/gradients/SVGGradientRegistry.h"

#include <utility>

namespace dravlo::svg {

void SVGGradientRegistry::add(std::shared_ptr<SVGGradient> gradient)
{
    const QString reference = u'#' + gradient->id();
    if (const auto found = m_indexes.constFind(reference); found != m_indexes.cend()) {
        // The new gradient inherits the old position, so the stored index stays right.
        m_gradients[*found] = std::move(gradient);
    } else {
        m_indexes.insert(reference, m_gradients.size());
        m_gradients.push_back(std::move(gradient));
    }
}

std::shared_ptr<SVGGradient> SVGGradientRegistry::use(const QString& reference) const
{
    const auto found = m_indexes.constFind(reference.startsWith(u'#') ? reference : u'#' + reference);
    if (found == m_indexes.cend())
        return nullptr;
    m_gradients[*found]->setAccessed(true);
    return m_gradients[*found];
}

void SVGGradientRegistry::removeUnused()
{
    // Must be empty before add() runs again, or old positions would point into the emptied vector.
    m_indexes.clear();
    for (auto& gradient : std::exchange(m_gradients, {})) {
        if (gradient->accessed())
            add(std::move(gradient));
    }
}

} // namespace dravlo::svg
