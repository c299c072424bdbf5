/*
 * Folds a transform list into a single matrix and prints that matrix. parseList() cuts the text at
 * parentheses, itemEnding() tells the item before one, readArguments() and readNumbers() collect
 * its numbers and matrixOf() builds the matrix. Unknown items and wrong argument counts are
 * skipped, and the rest still applies. QTransform maps row vectors, so in a product the left
 * factor acts first.
 */
#include "svg/values/SVGTransformList.h"

#include "data/Numbers.h"
#include "svg/NumberScanner.h"

#include <QStringList>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace dravlo::svg {
namespace {

enum class Item { Matrix, Translate, Scale, Rotate, SkewX, SkewY };

/// The item whose name ends `text`.
std::optional<Item> itemEnding(QStringView text)
{
    static constexpr struct {
        QStringView name;
        Item item;
    } items[] = {{u"matrix", Item::Matrix}, {u"translate", Item::Translate}, {u"scale", Item::Scale},
                 {u"rotate", Item::Rotate}, {u"skewX", Item::SkewX},         {u"skewY", Item::SkewY}};
    // The text before a parenthesis may still hold a comma or the remains of an unknown item, so
    // just its end is compared: ", scale" and "3) scale" both give Scale.
    for (const auto& [name, item] : items) {
        if (text.endsWith(name))
            return item;
    }
    return std::nullopt;
}

/// The numbers of one piece between separators, which may follow each other as in path data ("10-5" is 10 and -5,
/// "45.5.5" is 45.5 and 0.5). A piece that is no such run of numbers is one argument that is not a number.
void readNumbers(QStringView piece, std::vector<double>& arguments)
{
    if (const double whole = data::toNumber(piece); !std::isnan(whole)) {
        arguments.push_back(whole);
        return;
    }
    // Collected aside, so a piece that fails halfway adds one NaN and none of its numbers.
    std::vector<double> numbers;
    for (NumberScanner scanner(piece); !scanner.atEnd();) {
        const auto number = scanner.takeNumber();
        if (!number) {
            arguments.push_back(std::numeric_limits<double>::quiet_NaN());
            return;
        }
        numbers.push_back(*number);
    }
    arguments.insert(arguments.end(), numbers.begin(), numbers.end());
}

std::vector<double> readArguments(QStringView text)
{
    const auto separates = [](QChar character) {
        return character.isSpace() || character == u',' || character == u'(';
    };
    std::vector<double> arguments;
    for (auto end = text.begin();;) {
        // Skipping separators first makes a run of them count once: "10, 20" gives two arguments,
        // and blank text gives none.
        const auto start = std::find_if_not(end, text.end(), separates);
        if (start == text.end())
            return arguments;
        end = std::find_if(start, text.end(), separates);
        readNumbers(QStringView(start, end), arguments);
    }
}

QTransform translation(double dx, double dy)
{
    return {1, 0, 0, 1, dx, dy};
}

QTransform rotation(double degrees)
{
    const double cosine = std::cos(qDegreesToRadians(degrees));
    const double sine = std::sin(qDegreesToRadians(degrees));
    // Maps (1, 0) to (cosine, sine), so 90 degrees turns the x axis onto the y axis.
    return {cosine, sine, -sine, cosine, 0, 0};
}

/// Nothing if the item has the wrong number of arguments.
std::optional<QTransform> matrixOf(Item item, const std::vector<double>& a)
{
    const std::size_t count = a.size();
    if (item == Item::Matrix && count == 6)
        return QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
    if (item == Item::Translate && (count == 1 || count == 2))
        return translation(a[0], count == 2 ? a[1] : 0);
    // With one argument back() is a[0], so scale(2) scales both axes by 2.
    if (item == Item::Scale && (count == 1 || count == 2))
        return QTransform(a[0], 0, 0, a.back(), 0, 0);
    if (item == Item::Rotate && count == 1)
        return rotation(a[0]);
    // Moves the centre to the origin, turns, and moves it back, reading the product from left to
    // right.
    if (item == Item::Rotate && count == 3)
        return translation(-a[1], -a[2]) * rotation(a[0]) * translation(a[1], a[2]);
    if (item == Item::SkewX && count >= 1)
        return QTransform(1, 0, std::tan(qDegreesToRadians(a[0])), 1, 0, 0);
    if (item == Item::SkewY && count >= 1)
        return QTransform(1, std::tan(qDegreesToRadians(a[0])), 0, 1, 0, 0);
    return std::nullopt;
}

} // namespace

// "translate(10) scale(2)" maps x 1 to 12: the scale acts first, then the move.
void SVGTransformList::parseList(QStringView text)
{
    m_matrix.reset();
    for (qsizetype opening = 0; (opening = text.indexOf(u'(')) >= 0;) {
        const auto item = itemEnding(text.first(opening).trimmed());
        // Just the opening is passed, so an item nested inside an unknown one is still found.
        text = text.sliced(opening + 1);
        if (!item)
            continue;
        const qsizetype closing = text.indexOf(u')');
        // An unclosed item ends the reading; the items before it stay in the matrix.
        if (closing < 0)
            return;
        // An item acts on a point before those to its left.
        if (const auto matrix = matrixOf(*item, readArguments(text.first(closing))))
            m_matrix = m_matrix ? *matrix * *m_matrix : *matrix;
        text = text.sliced(closing + 1);
    }
}

QString SVGTransformList::toString() const
{
    if (!m_matrix)
        return {};
    const QTransform& m = *m_matrix;
    QStringList numbers;
    // The same order in which matrixOf() takes six arguments, so parseList() can read the text
    // back.
    for (const double number : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
        numbers.append(data::toString(number));
    return "matrix(" + numbers.join(u',') + ')';
}

} // namespace dravlo::svg
