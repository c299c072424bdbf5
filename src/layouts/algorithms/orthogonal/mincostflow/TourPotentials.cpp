#include "layouts/algorithms/orthogonal/mincostflow/TourPotentials.h"

#include "layouts/utils/SimplexTree.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace dravlo::diagram::layouts {

namespace {

/// Fixed, so that the treap and the time it takes are the same on every run; the potentials do not depend on it.
std::uint32_t priorityOf(int token)
{
    auto x = static_cast<std::uint32_t>(token) * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    return x ^ (x >> 16);
}

} // namespace

TourPotentials::TourPotentials(const SimplexTree& tree, const std::vector<Amount>& potentials)
{
    const int nodeCount = static_cast<int>(potentials.size());
    m_tokens.resize(3 * static_cast<std::size_t>(nodeCount));
    m_arcTokens.resize(nodeCount);
    for (int node = 0; node < nodeCount; ++node) {
        m_tokens[node].value = potentials[node];
        m_arcTokens[node] = nodeCount + 2 * node;
    }
    for (int token = 0; token < std::ssize(m_tokens); ++token)
        m_tokens[token].priority = priorityOf(token);

    // The treap is built along the tour: each token takes as its left side the tokens before it of lower priority.
    std::vector<int> spine;
    const auto append = [&](int token) {
        int below = NONE;
        while (!spine.empty() && m_tokens[spine.back()].priority < m_tokens[token].priority) {
            below = spine.back();
            spine.pop_back();
        }
        m_tokens[token].left = below;
        if (!spine.empty())
            m_tokens[spine.back()].right = token;
        spine.push_back(token);
    };
    tree.walk(
        [&](int node) {
            if (node != tree.root())
                append(m_arcTokens[node]);
            append(node);
        },
        [&](int node) {
            if (node != tree.root())
                append(m_arcTokens[node] + 1);
        });
    m_top = spine.front();

    // Sizes and parents, children before their parents.
    std::vector<int> order{m_top};
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const int child : {m_tokens[order[i]].left, m_tokens[order[i]].right}) {
            if (child != NONE)
                order.push_back(child);
        }
    }
    for (auto token = order.rbegin(); token != order.rend(); ++token)
        update(*token);
}

TourPotentials::Amount TourPotentials::at(int node) const
{
    Amount value = m_tokens[node].value;
    for (int token = node; token != NONE; token = m_tokens[token].parent)
        value += m_tokens[token].mark;
    return value;
}

// The subtree of `cut` is the run between the two tokens of the arc above it. Taken out, it is a closed walk round the
// subtree; turned to start at `inner`, it is the tour of the subtree hung from there, and it goes back in with the
// same two tokens around it, just after `outer`.
void TourPotentials::exchange(const SimplexTree& tree, int cut, int inner, int outer, Amount shift)
{
    const int down = m_arcTokens[cut];
    const int up = down + 1;
    const int first = locate(down).first;
    const int last = locate(up).first;
    const auto [before, rest] = split(m_top, std::min(first, last));
    const int runSize = std::abs(last - first) + 1;
    const auto [run, after] = split(rest, runSize);
    // Without the arc's two tokens at its ends, the run holds the subtree's node at least.
    const int inside = split(split(run, 1).second, runSize - 2).first;
    m_tokens[inside].mark += shift;

    const auto [below, from] = split(inside, locate(inner).first);
    const int subtree = merge(from, below);
    const int others = merge(before, after);
    const auto [upTo, beyond] = split(others, locate(outer).first + 1);
    m_top = merge(merge(upTo, single(down)), merge(subtree, merge(single(up), beyond)));

    // The arcs on the path from `inner` up to `cut` now hang from their other ends, and the new arc from `inner`.
    int carried = down;
    for (int node = inner;; node = tree.parent(node)) {
        std::swap(carried, m_arcTokens[node]);
        if (node == cut)
            break;
    }
}

void TourPotentials::pushDown(int token)
{
    Token& item = m_tokens[token];
    if (item.mark == 0)
        return;
    item.value += item.mark;
    for (const int child : {item.left, item.right}) {
        if (child != NONE)
            m_tokens[child].mark += item.mark;
    }
    item.mark = 0;
}

void TourPotentials::update(int token)
{
    Token& item = m_tokens[token];
    item.size = 1 + size(item.left) + size(item.right);
    for (const int child : {item.left, item.right}) {
        if (child != NONE)
            m_tokens[child].parent = token;
    }
}

std::pair<int, int> TourPotentials::split(int top, int count)
{
    const auto inner = [this](const auto& self, int at, int wanted) -> std::pair<int, int> {
        if (at == NONE)
            return {NONE, NONE};
        pushDown(at);
        Token& item = m_tokens[at];
        if (size(item.left) >= wanted) {
            const auto [first, second] = self(self, item.left, wanted);
            item.left = second;
            update(at);
            return {first, at};
        }
        const auto [first, second] = self(self, item.right, wanted - size(item.left) - 1);
        item.right = first;
        update(at);
        return {at, second};
    };
    const auto parts = inner(inner, top, count);
    for (const int part : {parts.first, parts.second}) {
        if (part != NONE)
            m_tokens[part].parent = NONE;
    }
    return parts;
}

int TourPotentials::merge(int first, int second)
{
    const auto inner = [this](const auto& self, int a, int b) -> int {
        if (a == NONE)
            return b;
        if (b == NONE)
            return a;
        if (m_tokens[a].priority > m_tokens[b].priority) {
            pushDown(a);
            m_tokens[a].right = self(self, m_tokens[a].right, b);
            update(a);
            return a;
        }
        pushDown(b);
        m_tokens[b].left = self(self, a, m_tokens[b].left);
        update(b);
        return b;
    };
    const int top = inner(inner, first, second);
    if (top != NONE)
        m_tokens[top].parent = NONE;
    return top;
}

std::pair<int, int> TourPotentials::locate(int token) const
{
    int place = size(m_tokens[token].left);
    for (int parent = m_tokens[token].parent; parent != NONE; parent = m_tokens[token].parent) {
        if (m_tokens[parent].right == token)
            place += size(m_tokens[parent].left) + 1;
        token = parent;
    }
    return {place, token};
}

int TourPotentials::single(int token)
{
    m_tokens[token] = {.priority = m_tokens[token].priority};
    return token;
}

} // namespace dravlo::diagram::layouts
