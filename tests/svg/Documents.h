/*
 * Gives the svg tests their common path from text to pixels: documentXml() wraps a fragment in a
 * root, drawn() builds and draws it, and pictureOf() renders it at its own size. writtenAndRead()
 * sends a document through its written form, and errorOf() turns a thrown SVGError into a value to
 * compare.
 */
#pragma once

#include "runtime/display/Renderer.h"
#include "support/Matchers.h"
#include "svg/SVGNamespaces.h"
#include "svg/SVGSVGElement.h"

namespace dravlo::svg::test {

inline constexpr QRgb clear = 0x00000000;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb red = 0xFFFF0000;
inline constexpr QRgb blue = 0xFF0000FF;

/// An svg element around `content` that declares the namespaces.
inline data::XmlElement documentXml(const QString& content, const QString& attributes = "width='100' height='100'")
{
    // The content is added after arg() has run, so percent signs in it, as in the %3C of a data
    // address, are not taken for placeholders.
    return data::parseXml(
        QString("<svg xmlns='%1' xmlns:k='%2' xmlns:xlink='%3' %4>").arg(SVGNS.uri, KNS.uri, XLINK.uri, attributes)
        + content + "</svg>");
}

inline std::shared_ptr<SVGSVGElement> drawn(const data::XmlElement& xml)
{
    auto document = runtime::make<SVGSVGElement>();
    document->buildFromSVG(xml);
    document->draw();
    return document;
}

inline std::shared_ptr<SVGSVGElement> drawn(const QString& content,
                                            const QString& attributes = "width='100' height='100'")
{
    return drawn(documentXml(content, attributes));
}

inline std::shared_ptr<SVGSVGElement> writtenAndRead(const SVGSVGElement& document)
{
    return drawn(data::parseXml(document.writeSVG().toString()));
}

inline QImage pictureOf(const SVGSVGElement& document)
{
    // The size is rounded to whole pixels, and the unpremultiplied format makes pixels comparable
    // with the colours above.
    return runtime::snapshot(document, QSizeF(document.width(), document.height()).toSize(), document.matrix())
        .convertToFormat(QImage::Format_ARGB32);
}

inline QImage pictureOf(const QString& content)
{
    return pictureOf(*drawn(content));
}

/// The box of the element with the id "it", in the document's coordinates.
inline QRectF boxOfIt(const SVGSVGElement& document)
{
    return document.getElementById("it")->getRect(&document);
}

/// The code of the SVGError that `action` throws, if any.
template <class Action>
std::optional<SVGError::Code> errorOf(Action action)
{
    // Exceptions of other types pass through.
    try {
        action();
    } catch (const SVGError& error) {
        return error.code();
    }
    return std::nullopt;
}

} // namespace dravlo::svg::test
