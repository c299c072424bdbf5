/*
 * Reads the viewBox and preserveAspectRatio texts, writes them back, and works out how the box
 * lies in a viewport. The two readers fill separate members, so they may run in either order, and
 * fitInto() combines what both have left. They treat a text they cannot use differently: parse()
 * keeps the old box, while parseAspectRatio() goes back to scaling each axis by itself.
 */
#include "svg/SVGViewbox.h"

#include "data/Numbers.h"
#include "svg/NumberScanner.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace dravlo::svg {

void SVGViewbox::parse(QStringView text)
{
    // Whatever is not a number is stepped over, so separators need no rule of their own. The count
    // is checked only at the end, so that a text with too few or too many numbers cannot change
    // part of the box.
    std::vector<double> numbers;
    for (NumberScanner scanner(text); !scanner.atEnd();) {
        if (const auto number = scanner.takeNumber())
            numbers.push_back(*number);
        else
            scanner.advance();
    }
    if (numbers.size() == 4)
        modify(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QString SVGViewbox::toString() const
{
    return data::toString(m_x) + u' ' + data::toString(m_y) + u' ' + data::toString(m_width) + u' '
           + data::toString(m_height);
}

namespace {

// In the order of Align: alignOf() turns an index into an Align, and aspectRatioText() turns it
// back.
constexpr std::array alignNames{u"Min", u"Mid", u"Max"};

std::optional<SVGViewbox::Align> alignOf(QStringView name)
{
    for (std::size_t index = 0; index < alignNames.size(); ++index) {
        if (name == alignNames[index])
            return SVGViewbox::Align(index);
    }
    return std::nullopt;
}

/// Where a viewBox of `extent` at the given scale lies from the start of a viewport of `room`.
double alignedStart(SVGViewbox::Align align, double room, double extent)
{
    switch (align) {
    case SVGViewbox::Align::Min:
        return 0;
    case SVGViewbox::Align::Mid:
        return (room - extent) / 2;
    case SVGViewbox::Align::Max:
        return room - extent;
    }
    return 0;
}

} // namespace

void SVGViewbox::parseAspectRatio(QStringView text)
{
    // Reset first, so that every early return below leaves the state of "none" and nothing of an
    // earlier text.
    m_evenly = false;
    m_slice = false;
    m_alignX = m_alignY = Align::Mid;
    const QString simplified = text.toString().simplified();
    QList<QStringView> words = QStringView(simplified).split(u' ', Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.front() == u"defer")
        words.pop_front();
    if (words.isEmpty() || words.size() > 2 || (words.size() == 2 && words[1] != u"meet" && words[1] != u"slice"))
        return;
    // xMinYMin to xMaxYMax; "none" and anything else keep the axes apart.
    const QStringView align = words[0];
    // The length is checked first, which keeps align[4] and both three-letter slices within the
    // text.
    if (align.size() != 8 || !align.startsWith(u'x') || align[4] != u'Y')
        return;
    const auto alignX = alignOf(align.sliced(1, 3));
    const auto alignY = alignOf(align.sliced(5, 3));
    if (!alignX || !alignY)
        return;
    m_evenly = true;
    m_slice = words.size() == 2 && words[1] == u"slice";
    m_alignX = *alignX;
    m_alignY = *alignY;
}

QString SVGViewbox::aspectRatioText() const
{
    if (!m_evenly)
        return {};
    const auto name = [](Align align) { return QString::fromUtf16(alignNames[std::size_t(align)]); };
    return u'x' + name(m_alignX) + u'Y' + name(m_alignY)
           + (m_slice ? QStringLiteral(" slice") : QStringLiteral(" meet"));
}

SVGViewbox::Fit SVGViewbox::fitInto(QSizeF viewport) const
{
    // This also keeps the divisions below from a width or height of zero.
    if (isEmpty())
        return {};
    const double scaleX = viewport.width() / m_width;
    const double scaleY = viewport.height() / m_height;
    if (!m_evenly)
        return {scaleX, scaleY, {}};
    // A box of 100 by 50 in a viewport of 200 by 200 has the scales 2 and 4. "meet" takes 2, and
    // Mid then puts the box 50 down; "slice" takes 4, and Mid puts it at x -100, so that it sticks
    // out equally on both sides.
    const double scale = m_slice ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
    return {scale,
            scale,
            {alignedStart(m_alignX, viewport.width(), m_width * scale),
             alignedStart(m_alignY, viewport.height(), m_height * scale)}};
}

void SVGViewbox::modify(double x, double y, double width, double height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

} // namespace dravlo::svg
