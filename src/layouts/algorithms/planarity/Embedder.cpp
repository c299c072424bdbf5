/*
 * Decides planarity by taking the graph apart and adding its edges back, vertex by vertex from the
 * highest depth-first number down. For the current vertex, walkUp climbs from each waiting
 * descendant and records the bicomps that must be entered, then walkDown follows the external face
 * from the top and embeds the arcs. Bicomps entered on the way wait in m_descents and are merged
 * just before the next arc is embedded. Links 0 and 1 in m_extFace correspond to the front and
 * back of a vertex's arc list. Flips are noted on tree arcs and carried out at the end.
 */
#include "layouts/algorithms/planarity/Embedder.h"

#include <algorithm>
#include <utility>

namespace dravlo::diagram::layouts {

using Type = PNode::Type;

// Indices from m_count on belong to the virtual roots. m_visited starts at m_count, which is never
// the current vertex, so nothing counts as visited at first.
Embedder::Embedder(PGraph& graph)
    : m_graph(graph), m_count(graph.vertexCount()), m_vertices(m_count), m_extFace(2 * m_vertices.size()),
      m_visited(2 * m_vertices.size(), m_count), m_bicompLists(m_count), m_childLists(m_count)
{
}

bool Embedder::embed()
{
    const std::vector<int> numbers = createDFSTree();
    m_graph.renumber(numbers);
    createDFSTreeEmbedding();
    computeLowpoints();
    createSortedSeparatedDFSChildLists();

    for (int v = m_count - 1; v >= 0; --v) {
        if (!embedBackEdges(v))
            return false;
    }

    // What is still apart hangs on cut vertices.
    const auto isInUse = [this](int root) { return m_graph.isArc(m_graph[root].link[0]); };
    // Each bicomp is oriented while its root still stands apart, so the walk along child arcs
    // stays inside that bicomp.
    for (int root = m_count; root < 2 * m_count; ++root) {
        if (isInUse(root))
            orientVerticesInBicomp(root);
    }
    // A root in use holds a tree arc, so its child has a parent. Merging empties the last virtual
    // vertices, which renumber requires.
    for (int root = m_count; root < 2 * m_count; ++root) {
        if (isInUse(root))
            m_graph.mergeVertex(m_vertices[root - m_count].parent, 0, root);
    }

    // The inverse permutation: numbers {0, 2, 3, 1} gives {0, 3, 1, 2}, and renumbering with it
    // restores the caller's indices.
    std::vector<int> callersNumbers(m_count);
    for (int vertex = 0; vertex < m_count; ++vertex)
        callersNumbers[numbers[vertex]] = vertex;
    m_graph.renumber(callersNumbers);
    return true;
}

std::vector<int> Embedder::createDFSTree()
{
    std::vector<int> numbers(m_count, NO_INDEX);
    std::vector<int> pendingArcs;
    int visited = 0;
    const auto visit = [&](int vertex) {
        numbers[vertex] = visited++;
        for (int arc = m_graph[vertex].link[0]; m_graph.isArc(arc); arc = m_graph[arc].link[0])
            pendingArcs.push_back(arc);
    };

    // Every unnumbered vertex starts a tree of its own, so a disconnected graph is covered; such a
    // root keeps NO_INDEX as its parent.
    for (int root = 0; root < m_count; ++root) {
        if (numbers[root] == NO_INDEX)
            visit(root);
        while (!pendingArcs.empty()) {
            const int index = pendingArcs.back();
            pendingArcs.pop_back();
            PNode& arc = m_graph[index];
            const PNode& twin = m_graph[PGraph::getTwin(index)];
            const int from = numbers[twin.v];
            if (numbers[arc.v] == NO_INDEX) {
                arc.type = Type::EDGE_DFSCHILD;
                visit(arc.v);
                m_vertices[numbers[arc.v]].parent = from;
            } else if (from < numbers[arc.v]) {
                arc.type = Type::EDGE_FORWARD;
                m_vertices[from].forwardArcs.push_back(index);
            } else {
                // The parent's arc was typed when it led here, so its twin can be recognized. In a
                // triangle visited as 0, 1, 2, the arc from 2 to 1 is a parent arc and the one
                // from 2 to 0 a back arc; the arc from 0 to 2 is popped later and becomes a
                // forward arc.
                arc.type = twin.type == Type::EDGE_DFSCHILD ? Type::EDGE_DFSPARENT : Type::EDGE_BACK;
            }
        }
    }
    return numbers;
}

// Only the tree edges stay in the lists, each between its child and a virtual copy of its parent.
void Embedder::createDFSTreeEmbedding()
{
    std::vector<int> parentArcs(m_count, NO_INDEX);
    for (int vertex = 0; vertex < m_count; ++vertex) {
        int& leastAncestor = m_vertices[vertex].leastAncestor;
        leastAncestor = vertex;
        for (int arc = m_graph[vertex].link[0]; m_graph.isArc(arc); arc = m_graph[arc].link[0]) {
            if (m_graph[arc].type == Type::EDGE_DFSPARENT)
                parentArcs[vertex] = arc;
            else if (m_graph[arc].type == Type::EDGE_BACK)
                leastAncestor = std::min(leastAncestor, m_graph[arc].v);
        }
    }

    // Back and forward arcs drop out of all rings here and survive only by index in forwardArcs
    // and through their twins. A tree root has no parent arc, so its virtual vertex stays empty.
    for (int child = 0; child < m_count; ++child) {
        m_graph.clearArcs(child);
        const int arc = parentArcs[child];
        if (arc == NO_INDEX)
            continue;
        const int root = m_count + child;
        m_graph[arc].v = root;
        m_graph.insertArc(child, 0, arc);
        m_graph.insertArc(root, 0, PGraph::getTwin(arc));
        m_extFace[child].link = {root, root};
        m_extFace[root].link = {child, child};
    }
}

void Embedder::computeLowpoints()
{
    for (PVertex& vertex : m_vertices)
        vertex.lowpoint = vertex.leastAncestor;
    // Children have greater numbers than their parents.
    for (int child = m_count - 1; child >= 0; --child) {
        if (const int parent = m_vertices[child].parent; parent != NO_INDEX)
            m_vertices[parent].lowpoint = std::min(m_vertices[parent].lowpoint, m_vertices[child].lowpoint);
    }
}

void Embedder::createSortedSeparatedDFSChildLists()
{
    PListCollection bins(m_count);
    std::vector<int> buckets(m_count, NO_INDEX);
    for (int vertex = 0; vertex < m_count; ++vertex) {
        int& bucket = buckets[m_vertices[vertex].lowpoint];
        bucket = bins.append(bucket, vertex);
    }
    // A bucket sort: going through the lowpoints in ascending order and appending leaves each
    // parent's list sorted, so its head has the least lowpoint.
    for (const int bucket : buckets) {
        for (int child = bucket; child != NO_INDEX; child = bins.getNext(bucket, child)) {
            if (const int parent = m_vertices[child].parent; parent != NO_INDEX) {
                int& list = m_vertices[parent].separatedDFSChildList;
                list = m_childLists.append(list, child);
            }
        }
    }
}

bool Embedder::embedBackEdges(int v)
{
    // The order of the walk-ups decides the embedding: the arc found last goes first, then the others in turn.
    std::vector<int>& arcs = m_vertices[v].forwardArcs;
    if (!arcs.empty())
        std::rotate(arcs.begin(), arcs.end() - 1, arcs.end());
    for (const int arc : arcs) {
        m_vertices[m_graph[arc].v].adjacentTo = arc;
        walkUp(v, m_graph[arc].v);
    }

    const int children = m_vertices[v].separatedDFSChildList;
    // The bicomp of v and a child is still the single tree edge, so every walk-up from below
    // passes through the child and leaves an entry in its list. An empty list means that there is
    // nothing to embed on this side. Merging changes the lists of descendants, not the one walked
    // here.
    for (int child = children; child != NO_INDEX; child = m_childLists.getNext(children, child)) {
        if (m_vertices[child].pertinentBicompList != NO_INDEX)
            walkDown(v, m_count + child);
    }
    return std::all_of(arcs.begin(), arcs.end(),
                       [this](int arc) { return m_vertices[m_graph[arc].v].adjacentTo == NO_INDEX; });
}

// Two cursors go round each bicomp in opposite directions, so that its root is found by the shorter way.
void Embedder::walkUp(int v, int w)
{
    Step x{w, 1};
    Step y{w, 0};
    // A vertex marked with v was passed by an earlier walk-up for the same v, which has recorded
    // the rest of the way. Marks of other vertices differ from v, so nothing needs clearing in
    // between.
    while (x.vertex != v && m_visited[x.vertex] != v && m_visited[y.vertex] != v) {
        m_visited[x.vertex] = m_visited[y.vertex] = v;
        const int root = x.vertex >= m_count ? x.vertex : y.vertex;
        if (root < m_count) {
            x = nextOnExternalFace(x);
            y = nextOnExternalFace(y);
            continue;
        }
        const int parent = m_vertices[root - m_count].parent;
        if (parent != v)
            recordPertinentChildBicomp(v, root);
        x = {parent, 1};
        y = {parent, 0};
    }
}

void Embedder::recordPertinentChildBicomp(int v, int root)
{
    const int child = root - m_count;
    int& list = m_vertices[m_vertices[child].parent].pertinentBicompList;
    // A walk-down does not come back out of a bicomp that reaches above v, so those go last.
    list = m_vertices[child].lowpoint < v ? m_bicompLists.append(list, child) : m_bicompLists.prepend(list, child);
}

void Embedder::walkDown(int v, int root)
{
    m_descents.clear();
    for (const int side : {0, 1}) {
        Step w{m_extFace[root].link[side], 1 ^ side};
        while (w.vertex < m_count) {
            // An arc can be embedded only at a vertex of the root's own bicomp, so the bicomps
            // entered on the way are merged into it first.
            if (m_vertices[w.vertex].adjacentTo != NO_INDEX) {
                mergeBicomps();
                embedBackEdge({root, side}, w);
            }
            if (m_vertices[w.vertex].pertinentBicompList != NO_INDEX)
                w = descend(v, w);
            else if (isExternallyActive(w.vertex, v))
                break;
            else
                w = nextOnExternalFace(w);
        }
        // The walk got stuck in a bicomp that it entered but could not merge. A waiting arc below
        // keeps its adjacentTo, by which embedBackEdges detects the failure.
        if (!m_descents.empty())
            return;

        // Later walks need not pass the inactive vertices again.
        PExtFaceLink& stop = m_extFace[w.vertex];
        m_extFace[root].link[side] = w.vertex;
        stop.link[w.link] = root;
        // When the face shrinks to the root and this vertex, both links lead to the root and no
        // longer show a direction. Leaving by side 0 normally arrives through link 1, which gives
        // 0; arriving through link 0 means that the vertex runs opposite to the root, which gives
        // 1.
        stop.inversionFlag = stop.link[0] == stop.link[1] && w.link == side;
        if (w.vertex == root)
            return;
    }
}

Embedder::Step Embedder::descend(int v, Step from)
{
    const int root = m_count + m_vertices[from.vertex].pertinentBicompList;
    Step x{m_extFace[root].link[0], 0};
    Step y{m_extFace[root].link[1], 1};
    // The initial links, 0 for x and 1 for y, are right only for a sole neighbour that is
    // inverted. Otherwise the link back to the root is looked up; for a sole neighbour that is not
    // inverted, this gives 1 for x and 0 for y.
    if (x.vertex != y.vertex || !m_extFace[x.vertex].inversionFlag) {
        x.link = m_extFace[x.vertex].link[1] == root ? 1 : 0;
        y.link = m_extFace[y.vertex].link[0] == root ? 0 : 1;
    }

    // An internally active neighbour comes first, because walking past it encloses no vertex that
    // an ancestor of v still needs. Failing that, a pertinent one will do, though the walk cannot
    // go beyond it if it is externally active.
    const bool takesX = isInternallyActive(x.vertex, v) || (!isInternallyActive(y.vertex, v) && isPertinent(x.vertex));
    m_descents.push_back({from, {root, takesX ? 0 : 1}});
    return takesX ? x : y;
}

void Embedder::mergeBicomps()
{
    for (; !m_descents.empty(); m_descents.pop_back()) {
        const auto [z, root] = m_descents.back();

        // The side of the bicomp that the walk did not take stays on the external face.
        const int outer = m_extFace[root.vertex].link[1 ^ root.link];
        PExtFaceLink& face = m_extFace[outer];
        m_extFace[z.vertex].link[z.link] = outer;
        // If both links lead to the root, comparing them cannot tell which one to change. After a
        // descent by side 0 it is link 0, or link 1 when the vertex is inverted.
        if (face.link[0] == face.link[1])
            face.link[root.link ^ face.inversionFlag] = z.vertex;
        else
            face.link[face.link[0] == root.vertex ? 0 : 1] = z.vertex;

        // Directions agree when the walk enters z by one link and leaves the root by the other;
        // equal links mean that the bicomp must be mirrored. Only the root is turned now. The mark
        // on its single child arc defers the rest, so a flip does not cost a pass over the whole
        // bicomp.
        if (z.link == root.link) {
            invertVertex(root.vertex);
            int arc = m_graph[root.vertex].link[0];
            while (m_graph[arc].type != Type::EDGE_DFSCHILD)
                arc = m_graph[arc].link[0];
            m_graph[arc].isFlipped = true;
        }

        const int child = root.vertex - m_count;
        PVertex& vertex = m_vertices[z.vertex];
        vertex.pertinentBicompList = m_bicompLists.remove(vertex.pertinentBicompList, child);
        vertex.separatedDFSChildList = m_childLists.remove(vertex.separatedDFSChildList, child);
        m_graph.mergeVertex(z.vertex, z.link, root.vertex);
    }
}

void Embedder::embedBackEdge(Step root, Step descendant)
{
    // Clearing adjacentTo is what marks the arc as embedded. The twin points to the virtual root
    // until mergeVertex redirects it to the real vertex.
    const int forward = std::exchange(m_vertices[descendant.vertex].adjacentTo, NO_INDEX);
    const int back = PGraph::getTwin(forward);
    m_graph[back].v = root.vertex;
    m_graph.insertArc(root.vertex, root.link, forward);
    m_graph.insertArc(descendant.vertex, descendant.link, back);
    m_extFace[root.vertex].link[root.link] = descendant.vertex;
    m_extFace[descendant.vertex].link[descendant.link] = root.vertex;
}

void Embedder::invertVertex(int vertex)
{
    m_graph.invert(vertex);
    std::swap(m_extFace[vertex].link[0], m_extFace[vertex].link[1]);
}

void Embedder::orientVerticesInBicomp(int root)
{
    std::vector<std::pair<int, bool>>& pending = m_orienting;
    for (pending.assign(1, {root, false}); !pending.empty();) {
        const auto [vertex, isFlipped] = pending.back();
        pending.pop_back();
        if (isFlipped)
            invertVertex(vertex);
        for (int arc = m_graph[vertex].link[0]; m_graph.isArc(arc); arc = m_graph[arc].link[0]) {
            // A vertex is mirrored when the number of marked arcs above it is odd: two marks on
            // its path cancel out.
            if (m_graph[arc].type == Type::EDGE_DFSCHILD)
                pending.emplace_back(m_graph[arc].v, isFlipped != m_graph[arc].isFlipped);
        }
    }
}

Embedder::Step Embedder::nextOnExternalFace(Step from) const
{
    const int next = m_extFace[from.vertex].link[1 ^ from.link];
    return {next, m_extFace[next].link[0] == from.vertex ? 0 : 1};
}

bool Embedder::isPertinent(int w) const
{
    return m_vertices[w].adjacentTo != NO_INDEX || m_vertices[w].pertinentBicompList != NO_INDEX;
}

bool Embedder::isExternallyActive(int w, int v) const
{
    // Only numbers below v count, as v's own arcs are being embedded now: with v = 3, a
    // leastAncestor of 2 makes the vertex active and 3 does not. The head of the sorted child list
    // speaks for all the others.
    const PVertex& vertex = m_vertices[w];
    return vertex.leastAncestor < v
           || (vertex.separatedDFSChildList != NO_INDEX && m_vertices[vertex.separatedDFSChildList].lowpoint < v);
}

} // namespace dravlo::diagram::layouts
