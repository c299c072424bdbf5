#pragma once

namespace dravlo::diagram::layouts {

class CombinatorialEmbedding;

namespace OrthoShaper {

/// Chooses the external face and gives every half-edge its angle and bends, with as few bends as the embedding allows.
/// Each node sends four right angles into its faces, each face takes what its corners must add up to, and a right angle
/// passed from one face to the next is a bend. The rings that stand for nodes of more than four edges become
/// rectangles without bends. Answers false for a graph without edges or with a node of more than four.
bool run(CombinatorialEmbedding& embedding);

} // namespace OrthoShaper

} // namespace dravlo::diagram::layouts
