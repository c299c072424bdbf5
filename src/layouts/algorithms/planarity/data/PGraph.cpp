/*
 * Keeps vertices and arcs in one array and links each vertex with its arcs into a closed ring. An
 * empty ring is a vertex linked to itself, so insertion and removal need no special case for the
 * ends.
 */
#include "layouts/algorithms/planarity/data/PGraph.h"

#include "layouts/LayoutError.h"

namespace dravlo::diagram::layouts {

PGraph::PGraph(int vertexCount) : m_vertexCount(vertexCount), m_records(2 * static_cast<std::size_t>(vertexCount))
{
    for (int vertex = 0; vertex < 2 * vertexCount; ++vertex)
        clearArcs(vertex);
}

bool PGraph::addEdge(int u, int w)
{
    if (u < 0 || u >= m_vertexCount || w < 0 || w >= m_vertexCount)
        throw LayoutError("Error");
    // With 4 vertices, 12 edges are accepted and the next is refused.
    if (edgeCount() >= EDGE_LIMIT * m_vertexCount)
        return false;
    const int arc = static_cast<int>(m_records.size());
    m_records.push_back({.v = w});
    m_records.push_back({.v = u});
    insertArc(u, 0, arc);
    insertArc(w, 0, getTwin(arc));
    return true;
}

void PGraph::rotation(int vertex, std::vector<int>& neighbours) const
{
    neighbours.clear();
    for (int arc = m_records[vertex].link[1]; isArc(arc); arc = m_records[arc].link[1])
        neighbours.push_back(m_records[arc].v);
}

void PGraph::insertArc(int vertex, int end, int arc)
{
    // In an empty ring the neighbour is the vertex itself, so the last two writes make the arc
    // both its first and its last.
    const int neighbour = m_records[vertex].link[end];
    m_records[arc].link[end] = neighbour;
    m_records[arc].link[1 ^ end] = vertex;
    m_records[vertex].link[end] = arc;
    m_records[neighbour].link[1 ^ end] = arc;
}

void PGraph::unlinkArc(int arc)
{
    // The arc keeps its old links, so it must be inserted again before anyone walks from it.
    const auto [next, previous] = m_records[arc].link;
    m_records[next].link[1] = previous;
    m_records[previous].link[0] = next;
}

void PGraph::invert(int vertex)
{
    int record = vertex;
    do {
        auto& link = m_records[record].link;
        std::swap(link[0], link[1]);
        // After the swap, link 1 holds the former next record.
        record = link[1];
    } while (record != vertex);
}

void PGraph::mergeVertex(int into, int end, int from)
{
    // Taken from the far end, the arcs arrive in their old order.
    for (int arc = m_records[from].link[1 ^ end]; isArc(arc); arc = m_records[from].link[1 ^ end]) {
        unlinkArc(arc);
        insertArc(into, end, arc);
        m_records[getTwin(arc)].v = into;
    }
}

void PGraph::renumber(const std::vector<int>& numbers)
{
    // Only real vertices are translated. Arcs keep their indices, so arc numbers stored elsewhere
    // stay valid.
    const auto translate = [&](int& record) {
        if (record >= 0 && record < m_vertexCount)
            record = numbers[record];
    };
    for (PNode& record : m_records) {
        translate(record.link[0]);
        translate(record.link[1]);
        translate(record.v);
    }
    // Works from a copy, because writing a vertex to its new place may overwrite one that has not
    // moved yet.
    const std::vector<PNode> vertices(m_records.begin(), m_records.begin() + m_vertexCount);
    for (int vertex = 0; vertex < m_vertexCount; ++vertex)
        m_records[numbers[vertex]] = vertices[vertex];
}

} // namespace dravlo::diagram::layouts
