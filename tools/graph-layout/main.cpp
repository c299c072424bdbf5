// Lays out graphs for tests and benchmarks. Reads one request a line from standard input:
//   {"layout": code, "nodes": [[x, y, width, height], ...], "edges": [[source, target], ...],
//    "params": {label: value}, "seed": n}
// and answers each with one line:
//   {"ok": true, "ms": time, "nodes": [[x, y], ...], "edges": [[[x, y], ...], ...]}
//   {"ok": false}                   the layout refuses the graph
//   {"ok": false, "error": text}    anything else

#include "layouts/algorithms/forcedirected/StaticForceDirectedLayout.h"
#include "layouts/model/Graph.h"
#include "layouts/utils/Constants.h"
#include "layouts/utils/StepQueue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>

using namespace dravlo::diagram::layouts;
using Json = nlohmann::json;

namespace {

// Throws what main() turns into an error answer, so a bad request costs one answer and not the
// process. Callers build the complaint even when the condition holds.
void require(bool condition, std::string_view complaint)
{
    if (!condition)
        throw std::invalid_argument(std::string(complaint));
}

bool isNumbers(const Json& value, std::size_t count)
{
    return value.is_array() && value.size() == count
           && std::all_of(value.begin(), value.end(), [](const Json& entry) { return entry.is_number(); });
}

// Anything but a number becomes -1 and fails. 2.0 passes as 2, while 2.5 does not, and with a
// limit of 0 nothing passes, so an edge in a graph without nodes is refused.
bool isWholeBelow(const Json& value, double limit)
{
    const double number = value.is_number() ? value.get<double>() : -1;
    return number >= 0 && number < limit && number == std::floor(number);
}

/// Null when the request lacks it.
const Json& member(const Json& request, const char* name)
{
    static const Json absent;
    // On a const object, operator[] is undefined for a missing key, hence the question first. The
    // reference points into the request and dies with it.
    return request.contains(name) ? request[name] : absent;
}

std::shared_ptr<Graph> readGraph(const Json& request)
{
    const Json& nodes = member(request, "nodes");
    const Json& edges = member(request, "edges");
    require(nodes.is_array() && edges.is_array(), "\"nodes\" and \"edges\" must be lists");

    auto graph = Graph::create();
    for (const Json& node : nodes) {
        require(isNumbers(node, 4), "A node must be [x, y, width, height]");
        require(node[2] >= 0 && node[3] >= 0, "A node's size must not be negative");
        // Nodes are named "0", "1" and so on in the order of the request. All of them exist before
        // the first edge is read, so an edge may refer to any.
        Node::create(graph.get(), std::to_string(graph->numberOfNodes()), node[0], node[1], node[2], node[3]);
    }
    for (const Json& edge : edges) {
        // The order matters: the entries may be looked at only once isNumbers() has found that
        // there are two.
        require(isNumbers(edge, 2) && isWholeBelow(edge[0], graph->numberOfNodes())
                    && isWholeBelow(edge[1], graph->numberOfNodes()),
                "An edge must be the indexes of two nodes");
        Edge::create(*graph, std::to_string(graph->numberOfEdges()), *graph->nodes()[edge[0]],
                     *graph->nodes()[edge[1]]);
    }
    return graph;
}

// Booleans become 0 or 1, and text must be a finite number to its last character: "12" gives 12,
// while "12px" is refused because parsing stops at the p. Lists, objects and null are treated as
// empty text, which is refused too.
double readValue(const std::string& label, const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>();

    const std::string text = value.is_string() ? value.get<std::string>() : "";
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    require(error == std::errc() && end == text.data() + text.size() && std::isfinite(number),
            "\"" + label + "\" must be a number or a Boolean");
    return number;
}

void applyParams(Layout& layout, const Json& given)
{
    require(given.is_null() || given.is_object(), "\"params\" must be an object");
    // The values are changed in a local list and handed over together at the end, so an unknown
    // label or a bad value throws before the layout is told anything. Without "params" the null
    // has no items, and the layout gets its own values back.
    ParameterList params = layout.params();
    for (const auto& item : given.items()) {
        const auto parameter =
            std::find_if(params.begin(), params.end(), [&](const Parameter& p) { return p.label == item.key(); });
        require(parameter != params.end(), "Unknown parameter \"" + item.key() + "\"");
        parameter->value = readValue(item.key(), item.value());
    }
    layout.setParams(params);
}

std::uint64_t readSeed(const Json& seed)
{
    require(seed.is_null() || seed.is_number(), "\"seed\" must be a number");
    // A negative whole number wraps around: -1 becomes 2^64 - 1. A missing seed counts as 0, so
    // such requests still repeat exactly the same seeding.
    if (seed.is_number_integer())
        return seed.get<std::uint64_t>();
    return seed.is_null() ? 0 : Geometry::toWhole(seed.get<double>());
}

/// The shortest text that reads back as the same number.
void write(std::string& out, double number)
{
    require(std::isfinite(number), "The coordinates are too large to compute with");
    char buffer[32];
    // Adding 0.0 turns -0.0 into 0.0, so that no "-0" is written. The longest shortest form of a
    // double has 24 characters, which fit into the buffer.
    out.append(buffer, std::to_chars(std::begin(buffer), std::end(buffer), number + 0.0).ptr);
}

void write(std::string& out, Point point)
{
    out += '[';
    write(out, point.x);
    out += ',';
    write(out, point.y);
    out += ']';
}

template <typename Items, typename WriteItem>
void writeList(std::string& out, const Items& items, WriteItem writeItem)
{
    out += '[';
    for (const auto& item : items) {
        // Only right after the opening bracket does the text end in '['. This holds for nested
        // lists as long as no item's own text ends that way.
        if (out.back() != '[')
            out += ',';
        writeItem(item);
    }
    out += ']';
}

std::string describe(const Graph& graph, double milliseconds)
{
    std::string out = R"({"ok":true,"ms":)";
    write(out, milliseconds);
    out += R"(,"nodes":)";
    writeList(out, graph.nodes(), [&](const Node* node) { write(out, node->center()); });
    out += R"(,"edges":)";
    writeList(out, graph.edges(),
              [&](const Edge* edge) { writeList(out, edge->path(), [&](Point point) { write(out, point); }); });
    return out + '}';
}

std::string answer(const std::string& line)
{
    Json request = Json::parse(line);
    require(request.is_object(), "A request must be an object");
    const Json& code = member(request, "layout");
    require(isWholeBelow(code, 0x1p32), "\"layout\" must be a layout code");

    // The queue and the graph are declared before the layout that is built on them, and so are
    // destroyed after it.
    StepQueue steps;
    const auto graph = readGraph(request);
    const auto layout = Constants::getLayoutByIndex(
        code.get<LayoutType>(), *graph, Point{0, 0}, nullptr,
        {.startTimer = steps.startTimer(), .random = seededRandom(readSeed(member(request, "seed")))});
    require(layout != nullptr, "There is no layout of code " + code.dump());
    applyParams(*layout, member(request, "params"));
    // The layout can use the memory that the parsed request took.
    request = nullptr;

    // The time covers run() and the batches after it, but neither the reading of the request nor
    // the writing of the answer.
    const auto start = std::chrono::steady_clock::now();
    if (!layout->run())
        return R"({"ok":false})";
    // An animation that never rests gets as many batches as the static layout does; run() has made the first.
    int batches = 1;
    // The limit is tested first, so no round runs beyond it; the loop ends sooner once runRound()
    // returns false.
    while (batches < StaticForceDirectedLayout::MAX_BATCHES && steps.runRound())
        ++batches;
    return describe(*graph,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

} // namespace

int main()
{
    std::ios::sync_with_stdio(false);
    for (std::string line; std::getline(std::cin, line);) {
        try {
            // The answer is complete before any of it is printed, so an exception never leaves
            // half a line. std::endl flushes, which a program that waits for each answer before
            // its next request depends on. An empty line is a parse error and is answered as one.
            std::cout << answer(line) << std::endl;
        } catch (const std::exception& error) {
            // A parser's complaint quotes the input, which need not be valid UTF-8.
            const std::string text = Json(error.what()).dump(-1, ' ', false, Json::error_handler_t::replace);
            std::cout << R"({"ok":false,"error":)" << text << '}' << std::endl;
        }
    }
    return 0;
}
