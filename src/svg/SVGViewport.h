#pragma once

#include "svg/SVGViewContext.h"
#include "svg/values/SVGLength.h"

namespace dravlo::svg {

/// The `width` and `height` of an svg element: the size at which it is shown, and to which its content is clipped.
/// A change shows at the element's next draw.
class SVGViewport final {
public:
    /// Relative lengths resolve against `context`, which is the element's.
    explicit SVGViewport(const SVGViewContext& context) : m_context(context) {}

    void init(QStringView width, QStringView height)
    {
        m_width = SVGLength(SVGLength::TYPE_X, width);
        m_height = SVGLength(SVGLength::TYPE_Y, height);
    }
    void setSize(double width, double height)
    {
        m_width.setPx(width);
        m_height.setPx(height);
    }
    void copyLengths(const SVGViewport& source)
    {
        m_width = source.m_width;
        m_height = source.m_height;
    }

    /// In pixels.
    double width() const { return m_width.toPx(m_context); }
    double height() const { return m_height.toPx(m_context); }
    /// As written, with their units.
    QString pwidth() const { return m_width.toString(); }
    QString pheight() const { return m_height.toString(); }

private:
    const SVGViewContext& m_context;
    SVGLength m_width{SVGLength::TYPE_X};
    SVGLength m_height{SVGLength::TYPE_Y};
};

} // namespace dravlo::svg
