#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace dravlo::svg {

/// The value of `color` and of a gradient stop: a keyword or a colour text, held as 0xRRGGBB.
class SVGColor final {
public:
    SVGColor() = default;
    explicit SVGColor(std::uint32_t color) : m_color(color) {}

    /// The colour of one of SVG's 147 keywords, spelt exactly.
    static std::optional<std::uint32_t> getColor(QStringView name);

    /// Throws INVALID_STYLEPROPERTYVALUE and keeps the old colour if the text is none.
    void parse(QStringView text);
    QString toString() const;

    std::uint32_t color() const { return m_color; }

private:
    std::uint32_t m_color = 0;
};

} // namespace dravlo::svg
