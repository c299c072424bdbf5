#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

namespace dravlo::svg {

/// The value of `fill` and `stroke`: nothing, the element's `color`, a colour of its own or a gradient's reference.
class SVGPaint final {
public:
    enum Type { NONE, CURRENTCOLOR, COLOR, GRADIENT };

    SVGPaint() = default;
    explicit SVGPaint(Type type, std::uint32_t color = 0, QString url = {});

    /// Throws INVALID_STYLEPROPERTYVALUE and stays as it is if the text is no paint.
    void parse(QStringView text);
    QString toString() const;

    Type type() const { return m_type; }
    /// 0xRRGGBB.
    std::uint32_t color() const { return m_color; }
    /// What stands between the parentheses of "url(...)", normally "#" and a gradient's id.
    const QString& url() const { return m_url; }

private:
    Type m_type = NONE;
    std::uint32_t m_color = 0;
    QString m_url;
};

} // namespace dravlo::svg
