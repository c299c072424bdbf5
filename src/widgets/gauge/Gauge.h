#pragma once

#include "components/UIComponent.h"
#include "components/effects/Tween.h"

namespace runtime {
class TextField;
}

namespace sollway {

/// A square dial with coloured alert bands, tick marks, a pointer and a value label. It knows nothing of metrics.
///
/// The style name picks the skin: "halfGaugeSkin", "simpleHalfGaugeSkin", "simpleGaugeSkin", or else the full dial.
/// Setting the value or its bounds dispatches `Event::CHANGE` and renews the label, but the pointer follows only at the
/// next redraw, which the caller asks for. The styles and their defaults are listed at the top of Gauge.cpp.
class Gauge : public components::UIComponent {
public:
    static constexpr const char* SCALE_LINEAR = "linear";
    static constexpr const char* SCALE_LOG = "log";

    // Lengths on a dial of BASE_DIAMETER.
    static constexpr double BASE_DIAMETER = 150;
    static constexpr double FACE_DIAMETER = 146;
    static constexpr double TICKS_DIAMETER = 150;
    static constexpr double BEZEL_DIAMETER = 148;
    static constexpr double NUB_DIAMTER = 17;
    static constexpr double POINTER_WIDTH = 11;
    static constexpr double POINTER_HEIGHT = 88;
    /// The share of the pointer that lies above its pivot.
    static constexpr double POINTER_ORIGIN_SCALE = 0.68;
    static constexpr double REFLECTION_WIDTH = 117;
    static constexpr double REFLECTION_HEIGHT = 85;
    static constexpr double REFLECTION_OFFSET = 9;

    using ValueFormatter = std::function<QString(double)>;

    Gauge();

    /// A redraw clamps it to the bounds. NaN puts the pointer at zero and empties the label.
    double value() const { return m_value; }
    void setValue(double value);
    /// Neither bound takes NaN or the other bound's value. The minimum only clamps: the scale always starts at 0.
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum);
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum);
    /// While false, the bounds cannot be set.
    bool positivemaximum() const { return m_positivemaximum; }
    void setPositivemaximum(bool positive) { m_positivemaximum = positive; }

    /// Shown in place of the value unless it is empty; if it starts with a number, only that number is.
    const QString& displayvalue() const { return m_displayvalue; }
    void setDisplayvalue(const QString& text);
    bool usePrefix() const { return m_usePrefix; }
    void setUsePrefix(bool usePrefix);
    /// Takes precedence over the prefixes.
    const ValueFormatter& valueFormatter() const { return m_valueFormatter; }
    void setValueFormatter(ValueFormatter formatter);
    bool showValue() const { return m_showValue; }
    void setShowValue(bool show);

    /// "simple" picks the skin without bezel, shadow, nub and reflection.
    const QString& themeSkin() const { return m_themeSkin; }
    void setThemeSkin(const QString& skin);
    double glareAlpha() const { return m_glareAlpha; }
    void setGlareAlpha(double alpha) { m_glareAlpha = alpha; }

    /// Width and height are one, so the last of them to be set wins.
    double diameter() const { return width(); }
    void setDiameter(double diameter);
    void setWidth(double width) override { setDiameter(width); }
    void setHeight(double height) override { setDiameter(height); }

    /// Stored records may carry these two. The dial follows neither, and all gauges share one value scale.
    QString valueScale() const;
    void setValueScale(const QString& scale);
    bool showMinMax() const { return m_showMinMax; }
    void setShowMinMax(bool show) { m_showMinMax = show; }

    /// The pointer's rotation for a value: degrees clockwise from straight up.
    double calculateAngleFromValue(double value) const;
    /// Lets the pointer settle on the value, after swinging about it if `overshoot` is set.
    void rotatePointer(bool overshoot = true);
    double pointerRotation() const { return m_pointer->rotation(); }
    const QString& labelText() const;

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;
    QString styleType() const override { return "Gauge"; }
    const components::PropertyTable& propertyTable() const override;

    /// For a dial that numbers its ticks: dresses a label like the value's and sizes it to its text.
    void formatTickLabel(runtime::TextField& label) const;

    /// Whether `themeSkin` chooses among the full dials rather than the half ones.
    virtual bool isFullDialWidget() const { return false; }

private:
    struct Swing {
        double angle;
        double duration;
    };

    bool isHalf() const;
    bool isSimple() const;
    void setBound(double& bound, double value, double otherBound);
    void setValueLabel();
    runtime::TextFormat labelFormat(double defaultSize) const;
    double calculatePointerAngle() const { return calculateAngleFromValue(m_value); }
    void placeLabel();
    void drawPictures();
    void drawTicks();
    void drawAlerts();
    void swing(double from, std::vector<Swing> swings);

    double m_value = 5;
    double m_minimum = 0;
    double m_maximum = 10;
    double m_glareAlpha = 1;
    QString m_displayvalue;
    QString m_themeSkin;
    ValueFormatter m_valueFormatter;
    bool m_usePrefix = false;
    bool m_showValue = true;
    bool m_showMinMax = true;
    bool m_positivemaximum = true;

    // Bottom to top.
    std::shared_ptr<runtime::Shape> m_face;
    std::shared_ptr<runtime::Shape> m_faceShadow;
    std::shared_ptr<runtime::Shape> m_alerts;
    std::shared_ptr<runtime::Shape> m_ticks;
    std::shared_ptr<runtime::Shape> m_pointer;
    std::shared_ptr<runtime::Shape> m_bezel;
    std::shared_ptr<runtime::Shape> m_nub;
    std::shared_ptr<runtime::Shape> m_reflection;
    std::shared_ptr<runtime::TextField> m_label;

    components::Tween m_rotation;
};

} // namespace sollway
