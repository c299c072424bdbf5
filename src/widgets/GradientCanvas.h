#pragma once

#include "components/Canvas.h"

namespace yorvex {

/// A canvas that paints stacked gradients, and a gradient frame just outside itself, from its styles.
///
/// `colorsConfiguration` says how many of the flat lists "fillColors", "fillAlphas" and "gradientRatio" each gradient
/// takes. The styles "gradientType", "spreadMethod", "interpolationMethod", "angle", "focalPointRatio", "offsetX" and
/// "offsetY" have one entry for each gradient. Any of them may be a list or a text with commas.
class GradientCanvas : public components::Canvas {
public:
    /// The colour counts, bottom gradient first. The style of the same name wins over it.
    data::Value colorsConfiguration() const { return m_colorsConfiguration; }
    void setColorsConfiguration(const data::Value& counts);
    int numberGradients() const { return m_colorsConfiguration.size(); }

protected:
    void updateDisplayList(double width, double height) override;
    const components::PropertyTable& propertyTable() const override;

private:
    void drawGradients(const QRectF& box);
    void drawBorder(const QRectF& box);
    QPainterPath outline(const QRectF& box) const;

    /// One gradient without a count, which paints nothing.
    data::Value m_colorsConfiguration = data::Value::list({data::Value()});
};

} // namespace yorvex
