#include "svg/SVGViewbox.h"

#include "data/Numbers.h"
#include "svg/NumberScanner.h"

#include <vector>

namespace dravlo::svg {

void SVGViewbox::parse(QStringView text)
{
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

void SVGViewbox::modify(double x, double y, double width, double height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

} // namespace dravlo::svg
