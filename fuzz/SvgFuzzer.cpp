// An SVG document: it is read, painted, resized, painted again and written.

#include "data/Xml.h"
#include "support/Harness.h"
#include "support/Mutators.h"
#include "svg/SVGError.h"
#include "svg/SVGSVGElement.h"

namespace {

// Takes one document through its life. It is painted first at the size it gives itself, then at a
// set size, and once more after optimize, so that the optimized form is drawn too.
void exercise(const data::XmlElement& xml)
{
    constexpr QSizeF shown(400, 300);
    const auto document = runtime::make<dravlo::svg::SVGSVGElement>();
    document->buildFromSVG(xml);
    document->draw();
    // Lets the work that draw may have put off run before the first painting.
    fuzz::settle();
    fuzz::paint(*document, shown);

    document->setSize(shown.width(), shown.height());
    fuzz::paint(*document, shown);
    document->writeSVG().toString();
    document->optimize();
    fuzz::paint(*document, shown);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    try {
        exercise(data::parseXml(fuzz::toByteArray(bytes, size)));
    } catch (const data::ParseError&) {
        // Input that is not XML, or below is refused as SVG, is an expected outcome. An exception
        // of another type is not caught here and so counts as a finding.
        return 0;
    } catch (const dravlo::svg::SVGError&) {
        return 0;
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    return fuzz::mutateXml(bytes, size, maxSize, seed);
}
