#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

namespace dravlo::svg {

/// The value of `stroke-dasharray`.
class SVGDashArray final {
public:
    SVGDashArray() = default;
    explicit SVGDashArray(std::vector<double> dashoffsets) : m_dashoffsets(std::move(dashoffsets)) {}

    /// Reads numbers between commas; "none" changes nothing. Throws INVALID_STYLEPROPERTYVALUE.
    void parse(QStringView text);
    QString toString() const;

    /// Dash and gap lengths in turn, an even count of them; empty for a solid line.
    const std::vector<double>& dashoffsets() const { return m_dashoffsets; }

private:
    std::vector<double> m_dashoffsets;
};

} // namespace dravlo::svg
