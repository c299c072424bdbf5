#include "Ratio.h"

#include "data/Xml.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "diagram/view/DocumentReader.h"
#include "diagram/view/LinkDensity.h"
#include "runtime/ManualClock.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/ThinLines.h"
#include "runtime/quick/StageItem.h"

#include <QPainter>
#include <QQuickWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <malloc.h>
#include <random>

using namespace runtime;

namespace {

/// 2,000 six-shape symbols in a 2048 x 1536 window.
class SymbolWall {
public:
    SymbolWall()
    {
        window.resize(2048, 1536);
        item.setSize(window.size());
        item.setColor(Qt::white);
        item.stage()->addChild(layer);
        for (int index = 0; index < 2000; ++index) {
            const auto symbol = layer->addChild(make<Sprite>());
            symbol->setPosition(QPointF(8 + 40.7 * (index % 50), 6 + 38.1 * std::floor(index / 50.0)));
            for (int part = 0; part < 6; ++part) {
                Graphics& graphics = symbol->addChild(make<Shape>())->graphics();
                graphics.lineStyle(1, 0x303840);
                graphics.beginFill(0x607080 + 0x101010 * part);
                graphics.drawRoundRect(2 * part, 2 * part, 28 - 4 * part, 26 - 4 * part, 6, 6);
            }
        }
    }

    void showStatus(int index, int status)
    {
        constexpr std::array<Rgb, 4> colors{0x5DBC5E, 0xF1CD5D, 0xE64747, 0xB2B2B2};
        const Rgb color = colors[status % colors.size()];
        const ColorTransform tint{qRed(color) / 160.0, qGreen(color) / 160.0, qBlue(color) / 160.0};
        layer->getChildAt(index)->setFilters({tint.toFilter(), GlowFilter{color, 1, 8, 8}});
    }

    void repaintAll()
    {
        layer->setX(1 - layer->x());
        item.picture();
    }

    QQuickWindow window;
    StageItem item{window.contentItem()};
    std::shared_ptr<Sprite> layer = make<Sprite>();
};

void Painting_FiltersAndSmallChanges(benchmark::State& state)
{
    for ([[maybe_unused]] const auto pass : state) {
        SymbolWall wall;
        const auto repaintAll = [&] { wall.repaintAll(); };
        // A change to every twentieth symbol, as a refresh on a wall may bring: their tiles are painted, not the
        // picture.
        int shade = 0;
        const auto changeScattered = [&] {
            shade = (shade + 1) % 16;
            for (int index = 0; index < wall.layer->numChildren(); index += 20) {
                Graphics& innermost = wall.layer->getChildAt(index)->getChildAt(5)->graphics();
                innermost.clear();
                innermost.beginFill(0x607080 + 0x0F0000 * shade);
                innermost.drawRoundRect(10, 10, 8, 6, 6, 6);
            }
            wall.item.picture();
        };
        // Each change is timed by turns with the full repaint it is weighed against, so that a slow minute of the
        // machine falls on both.
        const auto [plain, scattered] = bench::bestCpuSecondsByTurns(repaintAll, changeScattered);
        for (int index = 0; index < wall.layer->numChildren(); ++index)
            wall.showStatus(index, index);

        constexpr int changes = 200;
        int status = 0;
        const auto changeOne = [&] {
            for (int change = 0; change < changes; ++change) {
                wall.showStatus(1025, ++status);
                wall.item.picture();
            }
        };
        const auto [filtered, allChanges] = bench::bestCpuSecondsByTurns(repaintAll, changeOne);
        const double oneSymbol = allChanges / changes;

        state.counters["plain_ms"] = 1e3 * plain;
        state.counters["filtered/plain(max_1.5)"] = filtered / plain;
        state.counters["one/full(max_0.02)"] = oneSymbol / std::min(plain, filtered);
        state.counters["scattered/full(max_0.3)"] = scattered / plain;
    }
}
BENCHMARK(Painting_FiltersAndSmallChanges)->Iterations(1)->Unit(benchmark::kMillisecond);

void Painting_MovingTheShownTree(benchmark::State& state)
{
    SymbolWall wall;
    wall.window.show();
    wall.window.grabWindow();
    const auto before = Renderer::paintedNodeCount();
    for ([[maybe_unused]] const auto pass : state) {
        wall.item.setX(wall.item.x() + 1);
        wall.item.followGesture(*wall.layer);
        wall.layer->setY(wall.layer->y() + 1);
        wall.window.grabWindow();
    }
    state.counters["painted_nodes(max_0)"] = static_cast<double>(Renderer::paintedNodeCount() - before);
}
BENCHMARK(Painting_MovingTheShownTree)->Iterations(20)->Unit(benchmark::kMillisecond);

/// A line of `count` points that wanders over a 2048 x 1536 picture in steps of up to 100 pixels, crossing itself
/// again and again.
QPainterPath wanderingLine(int count, unsigned seed = 1)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> step(-100, 100);
    QPainterPath path(QPointF(1024, 768));
    for (int point = 1; point < count; ++point)
        path.lineTo(std::clamp(path.currentPosition().x() + step(random), 0.0, 2048.0),
                    std::clamp(path.currentPosition().y() + step(random), 0.0, 1536.0));
    return path;
}

double paintingSeconds(const std::function<void(QPainter&)>& paint, int runs)
{
    QImage image(2048, 1536, QImage::Format_ARGB32_Premultiplied);
    return bench::bestCpuSeconds(
        [&] {
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paint(painter);
        },
        runs);
}

void Painting_LinkThatCrossesItself(benchmark::State& state)
{
    for ([[maybe_unused]] const auto pass : state) {
        const QPainterPath path = wanderingLine(3000);
        const QPen pen(QColor(0x87, 0x87, 0xde), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const auto line = [&](double alpha) {
            const auto shape = make<Shape>();
            shape->graphics().lineStyle(2, 0x8787de, alpha);
            shape->graphics().drawPath(path);
            return shape;
        };
        const auto opaque = line(1);
        const auto translucent = line(0.5);

        const double ours = bench::bestCpuSeconds([&] { snapshot(*opaque, {2048, 1536}); });
        const double oursTranslucent = bench::bestCpuSeconds([&] { snapshot(*translucent, {2048, 1536}); });
        const double segments = paintingSeconds(
            [&](QPainter& painter) {
                painter.setPen(pen);
                for (int i = 1; i < path.elementCount(); ++i)
                    painter.drawLine(QPointF(path.elementAt(i - 1)), QPointF(path.elementAt(i)));
            },
            5);
        const double outline = paintingSeconds([&](QPainter& painter) { painter.strokePath(path, pen); }, 1);

        state.counters["ours_ms"] = 1e3 * ours;
        state.counters["ours/segments(max_1.5)"] = ours / segments;
        state.counters["translucent/segments(max_3)"] = oursTranslucent / segments;
        state.counters["ours/one_outline(max_0.1)"] = ours / outline;
    }
}
BENCHMARK(Painting_LinkThatCrossesItself)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A drawing of one panel with one lane; its layers of links and of sprites.
std::pair<data::XmlElement, data::XmlElement> oneLane(data::XmlElement& root)
{
    data::XmlElement lane = root.appendChild("panels").appendChild("panel").appendChild("lane");
    data::XmlElement links = lane.appendChild("links");
    data::XmlElement sprites = lane.appendChild("sprites");
    lane.appendChild("annotations");
    return {links, sprites};
}

/// The worst drawing of links that a document may hold: as many links of `pointsEach` as the bounds allow, that
/// wander over the picture as the line above does, solid or in the dashes of a style that the document may name. Their
/// points are whole units, the fewest characters that the reader's bound on the text of outlines lets through, and the
/// links stop where the next would take the length that a picture may draw past its bound. With a `scale` below 1
/// they are crowded into a corner, to be seen at the zoom that undoes it.
data::XmlElement wanderingLinks(int links, int pointsEach, bool dashed, std::vector<QPainterPath>* lines = nullptr,
                                double scale = 1)
{
    using dravlo::diagram::DocumentReader;
    using dravlo::diagram::LinkDensity;
    std::vector<QString> outlines;
    std::vector<QPainterPath> paths;
    std::vector<std::vector<QPointF>> pointsOfLinks;
    qsizetype outlineText = 0;
    for (int index = 0; index < links; ++index) {
        const QPainterPath line = wanderingLine(pointsEach, index);
        QString text;
        std::vector<QPointF> points;
        for (int i = 0; i < line.elementCount(); ++i) {
            const QPointF point(qRound(line.elementAt(i).x * scale), qRound(line.elementAt(i).y * scale));
            text += QString(" %1,%2").arg(point.x()).arg(point.y());
            points.push_back(point);
        }
        outlineText += text.size() - 1;
        if (outlineText > DocumentReader::mostOutlineText)
            break;
        outlines.push_back(text.trimmed());
        paths.push_back(line);
        pointsOfLinks.push_back(std::move(points));
    }
    // The most links whose length stays within the bound, found by halving.
    const auto drawn = [&](std::size_t count) {
        LinkDensity density;
        for (std::size_t link = 0; link < count; ++link) {
            for (std::size_t i = 1; i < pointsOfLinks[link].size(); ++i)
                density.add(pointsOfLinks[link][i - 1], pointsOfLinks[link][i]);
        }
        return density.mostCovered(DocumentReader::mostLinksCover);
    };
    std::size_t admitted = outlines.size();
    if (drawn(admitted) > DocumentReader::mostLinksCover) {
        std::size_t low = 0;
        while (low + 1 < admitted) {
            const std::size_t middle = (low + admitted) / 2;
            (drawn(middle) <= DocumentReader::mostLinksCover ? low : admitted) = middle;
        }
        admitted = low;
    }

    data::XmlElement root("diagram");
    auto [linksLayer, spritesLayer] = oneLane(root);
    std::vector<data::XmlElement> ends;
    for (const QPointF at : {QPointF(1008, 752), QPointF(1000, 50)}) {
        data::XmlElement sprite = spritesLayer.appendChild("sprite");
        sprite.setAttribute("id", "s" + QString::number(ends.size()));
        sprite.setAttribute("spriteid", "Router");
        sprite.setAttribute("box", QString("%1,%2,32,32").arg(at.x() * scale).arg(at.y() * scale));
        ends.push_back(sprite);
    }
    for (std::size_t index = 0; index < admitted; ++index) {
        if (lines != nullptr)
            lines->push_back(paths[index]);
        const QString key = "l" + QString::number(index);
        for (auto [end, suffix] : {std::pair(&ends[0], "s"), std::pair(&ends[1], "t")}) {
            data::XmlElement anchor = end->appendChild("anchor");
            anchor.setAttribute("id", key + suffix);
            anchor.setAttribute("dx", "16");
            anchor.setAttribute("dy", "16");
            anchor.setAttribute("target", key);
        }
        data::XmlElement link = linksLayer.appendChild("link");
        link.setAttribute("id", key);
        link.setAttribute("master", key + "s");
        link.setAttribute("target", key + "t");
        link.setAttribute("behaviour", "1");
        link.setAttribute("points", outlines[index]);
        if (dashed)
            link.setAttribute("styleclass", ".viewscope-link");
    }
    return root;
}

void Painting_LongestLinksADocumentMayHold(benchmark::State& state)
{
    using dravlo::diagram::DiagramLink;
    using dravlo::diagram::LinkDensity;
    // The longest links, and as many of the most points that a link may have without being long: over the picture,
    // and crowded into the corner that the largest zoom shows.
    const struct {
        const char* name;
        int links;
        int pointsEach;
        double zoom;
    } kinds[] = {
        {"longest", DiagramLink::mostPointsOfLongLinks / DiagramLink::mostPoints, DiagramLink::mostPoints, 1},
        {"ordinary", DiagramLink::mostPointsOfAllLinks / DiagramLink::mostPointsOfOrdinaryLink,
         DiagramLink::mostPointsOfOrdinaryLink, 1},
        {"crowded", DiagramLink::mostPointsOfAllLinks / DiagramLink::mostPointsOfOrdinaryLink,
         DiagramLink::mostPointsOfOrdinaryLink, LinkDensity::largestZoom},
    };
    dravlo::diagram::SVGAssetLibrary::loadBundled();
    for ([[maybe_unused]] const auto pass : state) {
        double ordinarySolid = 0;
        for (const auto& [name, links, pointsEach, zoom] : kinds) {
            for (const bool dashed : {false, true}) {
                runtime::ManualClock clock;
                const auto stage = make<Stage>(QSizeF(2048, 1536));
                const auto view = stage->addChild(make<dravlo::diagram::DiagramView>());
                view->setSize(2048, 1536);
                view->fromXML(wanderingLinks(links, pointsEach, dashed, nullptr, 1 / zoom));
                view->setChildrenScaleX(zoom);
                view->setChildrenScaleY(zoom);
                clock.advanceFrames(3);
                const double seconds = bench::bestCpuSeconds([&] { snapshot(*stage, {2048, 1536}); }, 3);
                state.counters[std::string(name) + (dashed ? "_dashed_ms(max_100)" : "_solid_ms(max_100)")] =
                    1e3 * seconds;
                if (!dashed && std::string(name) == "ordinary")
                    ordinarySolid = seconds;
            }
        }
        // Qt's cheapest drawing of the same segments: flat ends, in one call.
        std::vector<QPainterPath> lines;
        wanderingLinks(kinds[1].links, kinds[1].pointsEach, false, &lines);
        std::vector<QLineF> segments;
        for (const QPainterPath& line : lines) {
            for (int i = 1; i < line.elementCount(); ++i)
                segments.emplace_back(QPointF(line.elementAt(i - 1)), QPointF(line.elementAt(i)));
        }
        const double flatLines = paintingSeconds(
            [&](QPainter& painter) {
                painter.setPen(QPen(QColor(0x87, 0x87, 0xde), 2, Qt::SolidLine, Qt::FlatCap));
                painter.drawLines(segments.data(), static_cast<int>(segments.size()));
            },
            1);
        state.counters["ordinary_solid/qt_flat_lines(max_1)"] = ordinarySolid / flatLines;
    }
}
BENCHMARK(Painting_LongestLinksADocumentMayHold)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The most links of 64 points, solid and dashed, shaded in the form of thin lines that the program uses (the last
/// that this processor has) against each other form. The forms are timed by turns, so that a slower minute falls on
/// all of them alike.
void Painting_ThinLineForms(benchmark::State& state)
{
    using dravlo::diagram::DiagramLink;
    const std::vector<ThinLines::Form> forms = ThinLines::forms();
    const auto name = [](ThinLines::Form form) {
        switch (form) {
        case ThinLines::Form::Plain:
            return "plain";
        case ThinLines::Form::FourLanes:
            return "four_lanes";
        case ThinLines::Form::EightLanes:
            return "eight_lanes";
        }
        return "";
    };
    dravlo::diagram::SVGAssetLibrary::loadBundled();
    for ([[maybe_unused]] const auto pass : state) {
        for (const bool dashed : {false, true}) {
            runtime::ManualClock clock;
            const auto stage = make<Stage>(QSizeF(2048, 1536));
            const auto view = stage->addChild(make<dravlo::diagram::DiagramView>());
            view->setSize(2048, 1536);
            view->fromXML(wanderingLinks(DiagramLink::mostPointsOfAllLinks / DiagramLink::mostPointsOfOrdinaryLink,
                                         DiagramLink::mostPointsOfOrdinaryLink, dashed));
            clock.advanceFrames(3);
            std::vector<double> seconds(forms.size(), std::numeric_limits<double>::infinity());
            for (int turn = 0; turn < 3; ++turn) {
                for (std::size_t index = 0; index < forms.size(); ++index) {
                    ThinLines::useForm(forms[index]);
                    seconds[index] = std::min(seconds[index], bench::cpuSeconds([&] {
                                                  snapshot(*stage, {2048, 1536});
                                              }));
                }
            }
            ThinLines::useForm(forms.back());
            for (std::size_t index = 0; index + 1 < forms.size(); ++index)
                state.counters[std::string(dashed ? "dashed_" : "solid_") + name(forms.back()) + "/"
                               + name(forms[index]) + "(max_1)"] = seconds.back() / seconds[index];
        }
    }
}
// A processor with one form has nothing to weigh it against, and the benchmark would state no figure.
const bool thinLineFormsRegistered = ThinLines::forms().size() > 1
                                     && benchmark::RegisterBenchmark("Painting_ThinLineForms", Painting_ThinLineForms)
                                            ->Iterations(1)
                                            ->Unit(benchmark::kMillisecond);

/// The bytes that the program has taken from the heap and not given back.
double heapBytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

/// A lane of `count` sprites in rows, with `links` orthogonal links of one corner, each from a sprite to a
/// neighbour in the next row and column.
data::XmlElement linkedSprites(int count, int links)
{
    constexpr int perRow = 40;
    constexpr double pitch = 50;
    const auto corner = [](int index) { return pitch * QPointF(index % perRow, index / perRow); };
    data::XmlElement root("diagram");
    auto [linksLayer, spritesLayer] = oneLane(root);
    std::vector<data::XmlElement> sprites;
    for (int index = 0; index < count; ++index) {
        const QPointF at = corner(index);
        data::XmlElement sprite = spritesLayer.appendChild("sprite");
        sprite.setAttribute("id", "s" + QString::number(index));
        sprite.setAttribute("spriteid", "Router");
        sprite.setAttribute("box", QString("%1,%2,32,32").arg(at.x()).arg(at.y()));
        sprites.push_back(sprite);
    }
    for (int index = 0; index < links; ++index) {
        const int from = index % (count - perRow - 1);
        const int to = from + perRow + 1;
        const QString key = "l" + QString::number(index);
        for (const auto& [end, suffix] : {std::pair(from, "s"), std::pair(to, "t")}) {
            data::XmlElement anchor = sprites[end].appendChild("anchor");
            anchor.setAttribute("id", key + suffix);
            anchor.setAttribute("dx", "16");
            anchor.setAttribute("dy", "16");
            anchor.setAttribute("target", key);
        }
        const QPointF start = corner(from) + QPointF(16, 16);
        const QPointF end = corner(to) + QPointF(16, 16);
        data::XmlElement link = linksLayer.appendChild("link");
        link.setAttribute("id", key);
        link.setAttribute("master", key + "s");
        link.setAttribute("target", key + "t");
        link.setAttribute("points",
                          QString("%1,%2 %3,%2 %3,%4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()));
    }
    return root;
}

/// What a view of the drawing holds once it has been painted, in bytes.
double bytesOfPaintedView(const data::XmlElement& document)
{
    runtime::ManualClock clock;
    const double before = heapBytesInUse();
    double held = 0;
    {
        const auto stage = make<Stage>(QSizeF(2048, 1536));
        const auto view = stage->addChild(make<dravlo::diagram::DiagramView>());
        view->setSize(2048, 1536);
        view->fromXML(document);
        clock.advanceFrames(3);
        snapshot(*stage, {2048, 1536});
        held = heapBytesInUse() - before;
    }
    return held;
}

/// The memory of one plain link, painted: the sprites alone are taken away from the sprites with their links.
void Painting_LinksMemory(benchmark::State& state)
{
    constexpr int sprites = 2000;
    constexpr int links = 3000;
    dravlo::diagram::SVGAssetLibrary::loadBundled();
    const data::XmlElement alone = linkedSprites(sprites, 0);
    const data::XmlElement linked = linkedSprites(sprites, links);
    for ([[maybe_unused]] const auto pass : state) {
        bytesOfPaintedView(linked); // Caches and pools that any view fills.
        const double withoutLinks = bytesOfPaintedView(alone);
        const double withLinks = bytesOfPaintedView(linked);
        state.counters["bytes_per_link(max_4000)"] = (withLinks - withoutLinks) / links;
    }
}
BENCHMARK(Painting_LinksMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
