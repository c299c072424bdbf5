#include "Ratio.h"

#include "diagram/library/SVGAsset.h"
#include "diagram/library/SVGAssetLibrary.h"
#include "runtime/display/Renderer.h"
#include "svg/SVGNamespaces.h"
#include "svg/XSVGLibrary.h"

#include <QFile>
#include <QMap>
#include <QPainter>
#include <QSvgRenderer>
#include <benchmark/benchmark.h>

using namespace dravlo::svg;

namespace {

constexpr int side = 128;
/// Where a dashboard puts a symbol: not its own size, so that each instance is sized as in the viewer.
constexpr QSizeF placedSize(48, 40);
constexpr int rounds = 20;

data::XmlElement libraryDocument()
{
    QFile file(":/assets/diagram/symbols.svg");
    file.open(QIODevice::ReadOnly);
    return data::parseXml(file.readAll());
}

/// Adds to `defs` the gradients that `text` refers to, and those that they refer to.
void addGradients(const QString& text, const data::XmlElement& libraryDefs, data::XmlElement& defs)
{
    for (const data::XmlElement& gradient : libraryDefs.children()) {
        const QString reference = u'#' + gradient.attribute("id");
        if (text == reference || text.contains("url(" + reference + ')')) {
            addGradients(gradient.attribute(XLINK, "href"), libraryDefs, defs);
            defs.appendChild(gradient.clone());
        }
    }
}

/// Every symbol of the library as a document of its own, by id.
QMap<QString, QByteArray> symbolDocuments(const data::XmlElement& library)
{
    QMap<QString, QByteArray> documents;
    for (const data::XmlElement& source : library.descendants()) {
        const QString id = source.attribute(KNS, "spriteid");
        // The peer reads SVG Tiny, which has no nested svg element.
        if (id.isEmpty() || source.localName() == u"svg" || !source.descendants("svg").empty())
            continue;
        data::XmlElement document(SVGNS, "svg");
        document.setAttribute("width", side);
        document.setAttribute("height", side);
        data::XmlElement defs = document.appendChild(data::XmlElement(SVGNS, "defs"));
        defs.appendChild(library.child("defs").child("style").clone());
        addGradients(source.toString(), library.child("defs"), defs);
        document.appendChild(source.clone()).removeAttribute("transform");
        documents.insert(id, document.toString().toUtf8());
    }
    return documents;
}

std::shared_ptr<SVGSVGElement> read(const QByteArray& text)
{
    auto document = runtime::make<SVGSVGElement>();
    document->buildFromSVG(data::parseXml(text));
    document->draw();
    return document;
}

void Svg_SymbolsAgainstQtSvg(benchmark::State& state)
{
    // The library as the viewer loads it, with the system symbols and the style sheets of both.
    auto& library = dravlo::diagram::SVGAssetLibrary::loadBundled();
    const QMap<QString, QByteArray> documents = symbolDocuments(libraryDocument());
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    const auto secondsEach = [&](const std::function<void(const QString&, const QByteArray&)>& work) {
        const double seconds = bench::bestCpuSeconds([&] {
            for (int round = 0; round < rounds; ++round) {
                for (auto document = documents.begin(); document != documents.end(); ++document)
                    work(document.key(), document.value());
            }
        });
        return seconds / rounds / static_cast<double>(documents.size());
    };

    for ([[maybe_unused]] const auto pass : state) {
        const double ours = secondsEach([&](const QString&, const QByteArray& text) {
            picture.fill(Qt::transparent);
            runtime::drawInto(picture, *read(text));
        });
        const double peer = secondsEach([&](const QString&, const QByteArray& text) {
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            QSvgRenderer(text).render(&painter);
        });
        const double reading = secondsEach([](const QString&, const QByteArray& text) { read(text); });
        // As the viewer makes a symbol of a dashboard: a copy of the library's, sized to its place and drawn.
        const double instance =
            secondsEach([&](const QString& id, const QByteArray&) { library.getSVGAsset(id, placedSize); });

        state.counters["symbols"] = static_cast<double>(documents.size());
        state.counters["symbol_us"] = 1e6 * ours;
        state.counters["instance_us"] = 1e6 * instance;
        state.counters["ours/QtSvg(max_1.5)"] = ours / peer;
        state.counters["instance/reading(max_1)"] = instance / reading;
    }
}
BENCHMARK(Svg_SymbolsAgainstQtSvg)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
