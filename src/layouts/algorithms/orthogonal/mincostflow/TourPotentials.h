#pragma once

#include <cstdint>
#include <vector>

namespace dravlo::diagram::layouts {

class SimplexTree;

/// The potentials of the nodes of a simplex tree, for pivots that move large subtrees. The tree is kept as an Euler
/// tour, in which every subtree is one run: a token for each node and two for the arc above it, on either side of its
/// subtree's run. The tour lies in a treap, so a pivot cuts, turns and hangs a subtree in logarithmic time, and shifts
/// all of its potentials at once by a mark on the subtree's top, where an array would have to change them one by one.
class TourPotentials final {
public:
    using Amount = std::int64_t;

    /// The tour of the tree as it stands, with the given potential for each of its nodes.
    TourPotentials(const SimplexTree& tree, const std::vector<Amount>& potentials);

    Amount at(int node) const;
    /// Follows SimplexTree::exchange(cut, inner, outer, ...), called before it on the same tree, and adds `shift` to
    /// the potential of every node below `cut`.
    void exchange(const SimplexTree& tree, int cut, int inner, int outer, Amount shift);

private:
    static constexpr int NONE = -1;

    struct Token {
        int left = NONE;
        int right = NONE;
        int parent = NONE;
        int size = 1;
        std::uint32_t priority = 0;
        /// Added to this token and to everything below it in the treap.
        Amount mark = 0;
        Amount value = 0;
    };

    int size(int token) const { return token == NONE ? 0 : m_tokens[token].size; }
    void pushDown(int token);
    void update(int token);
    /// The treap of `token` in two, before and from the `count`-th token.
    std::pair<int, int> split(int top, int count);
    int merge(int first, int second);
    /// The place of the token in its tour, and the top of its treap.
    std::pair<int, int> locate(int token) const;
    int single(int token);

    std::vector<Token> m_tokens;
    /// By node, the first of the two tokens of the arc above it; the second follows it in number.
    std::vector<int> m_arcTokens;
    int m_top = NONE;
};

} // namespace dravlo::diagram::layouts
