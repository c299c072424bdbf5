/*
 * Reads placement rules from XML and sets nodes around a ruler node by them. setConstraintsXML
 * groups the rules by id, and getRulers lists the rulers that an id depends on. applyConstraint
 * places one node, and applyConstaints uses it to line up several on the same side of the ruler.
 */
#include "diagram/constraints/ConstraintManager.h"

#include "data/Numbers.h"
#include "layouts/model/Node.h"

#include <map>
#include <optional>

namespace dravlo::diagram {

namespace {

/// The way from the ruler to a position: -1, 0 or 1 on each axis.
std::optional<layouts::Point> directionOf(const QString& position)
{
    // The y axis points down, so the top positions have -1. A name that is not in this table
    // places nothing.
    static const std::map<QString, layouts::Point> directions{
        {ConstraintManager::TOP_LEFT, {-1, -1}},    {ConstraintManager::TOP_CENTER, {0, -1}},
        {ConstraintManager::TOP_RIGHT, {1, -1}},    {ConstraintManager::BOTTOM_LEFT, {-1, 1}},
        {ConstraintManager::BOTTOM_CENTER, {0, 1}}, {ConstraintManager::BOTTOM_RIGHT, {1, 1}},
    };
    const auto found = directions.find(position);
    return found == directions.end() ? std::nullopt : std::optional(found->second);
}

} // namespace

void ConstraintManager::setConstraintsXML(const data::XmlElement& document)
{
    m_document = document;
    if (!document)
        return;
    m_keys.clear();
    m_constraints.clear();
    for (const data::XmlElement& rule : document.children()) {
        const QString id = rule.attribute("id");
        // Must be asked before the push below, which creates the entry. Thus m_keys holds each id
        // once, in document order.
        if (!m_constraints.contains(id))
            m_keys << id;
        m_constraints[id].push_back({id, rule.attribute("ruler"), rule.attribute("constraint"),
                                     data::toNumber(rule.attribute("hspacing")),
                                     data::toNumber(rule.attribute("vspacing"))});
    }
}

QStringList ConstraintManager::getRulers(const QString& id) const
{
    QStringList rulers;
    for (const LayoutConstraint& constraint : getConstraints(id))
        rulers << constraint.rulerId;
    rulers.removeDuplicates();
    return rulers;
}

void ConstraintManager::applyConstraint(layouts::Node& dependant, const layouts::Node& ruler,
                                        const LayoutConstraint& constraint, double offset)
{
    const auto direction = directionOf(constraint.constraintType);
    if (!direction)
        return;
    // The distance between the centres at which the two boxes touch. A ruler of 100 by 40 and a
    // dependant of 60 by 20 give (80,30). At BOTTOM_CENTER with a vertical spacing of 10 and no
    // offset, the dependant's centre lies 40 below the ruler's.
    const layouts::Point touching = (ruler.size() + dependant.size()) / 2;
    const double dy = direction->y * (touching.y + constraint.vSpacing);
    // The offset slides the node sideways at a centre position, and up or down at a corner
    // position. The horizontal spacing is not read at a centre position, so it may be no number
    // there.
    const layouts::Point shift = direction->x == 0
                                     ? layouts::Point{offset, dy}
                                     : layouts::Point{direction->x * (touching.x + constraint.hSpacing), dy + offset};
    // A spacing that is no number would put the node nowhere, and spoil every box that it is measured into.
    if (std::isfinite(shift.x + shift.y))
        dependant.setCenter(ruler.center() + shift);
}

// Places the first node at the offset and the others in turn before and after it, edge to edge.
// Widths of 40, 20 and 30 with a first offset of 0 at a centre position give offsets of 0, -30 and
// 35.
void ConstraintManager::applyConstaints(const std::vector<layouts::Node*>& dependants, const layouts::Node& ruler,
                                        const LayoutConstraint& constraint, double firstOffset)
{
    const auto direction = directionOf(constraint.constraintType);
    if (!direction || dependants.empty())
        return;
    // The extent along the axis on which the offset works.
    const auto sizeOf = [&](const layouts::Node* node) { return direction->x == 0 ? node->width() : node->height(); };

    applyConstraint(*dependants.front(), ruler, constraint, firstOffset);
    // Each side grows from the edge of the first dependant, wherever the first offset has put it.
    double before = firstOffset - sizeOf(dependants.front()) / 2;
    double after = firstOffset + sizeOf(dependants.front()) / 2;
    for (std::size_t i = 1; i < dependants.size(); ++i) {
        double& edge = i % 2 == 1 ? before : after;
        const double step = (i % 2 == 1 ? -1 : 1) * sizeOf(dependants[i]);
        // An offset names a node's centre, hence half a step from the edge; the edge then moves on
        // by the whole step.
        applyConstraint(*dependants[i], ruler, constraint, edge + step / 2);
        edge += step;
    }
}

} // namespace dravlo::diagram
