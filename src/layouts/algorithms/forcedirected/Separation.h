#pragma once

#include <functional>
#include <vector>

namespace dravlo::diagram::layouts {

class Node;

/// Forces balance where they balance, which may be with one box on another. This pushes the boxes of overlapping
/// pairs apart, each pair along the axis on which it overlaps least, until every two boxes keep the gap or a bound on
/// the rounds is reached. Fixed nodes stay; the order of the nodes decides the result, which is the same every time.
void separateBoxes(const std::vector<Node*>& nodes, double gap, const std::function<bool(const Node&)>& isFixed = {},
                   int rounds = 100);

} // namespace dravlo::diagram::layouts
