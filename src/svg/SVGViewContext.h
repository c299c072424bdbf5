#pragma once

#include <cstdint>

namespace dravlo::svg {

/// The whole-pixel sizes against which em and percent lengths resolve. Each element takes its parent's when it is
/// drawn, and an svg element hands its viewBox size on to its children.
class SVGViewContext final {
public:
    static constexpr std::uint32_t defaultFontSize = 15;

    std::uint32_t width() const { return m_width; }
    std::uint32_t height() const { return m_height; }
    std::uint32_t diagonal() const { return m_diagonal; }
    void setSize(double width, double height);

    std::uint32_t fontsize() const { return m_fontsize; }
    void setFontsize(double pixels);

private:
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::uint32_t m_diagonal = 0;
    std::uint32_t m_fontsize = defaultFontSize;
};

} // namespace dravlo::svg
