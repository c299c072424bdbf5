#pragma once

#include <QString>
#include <QStringView>
#include <QTransform>

#include <optional>

namespace dravlo::svg {

/// The value of `transform` and `gradientTransform`, held as one matrix. Having no matrix differs from having the
/// identity: such a list is not written and leaves its element's display transform alone.
class SVGTransformList final {
public:
    /// The identity.
    SVGTransformList() = default;
    explicit SVGTransformList(QStringView text) { parseList(text); }
    explicit SVGTransformList(const QString& text) { parseList(text); }
    explicit SVGTransformList(const QTransform& matrix) : m_matrix(matrix) {}

    /// Never fails: items that cannot be used are skipped.
    void parseList(QStringView text);
    /// Always "matrix(...)", or empty without a matrix.
    QString toString() const;

    const std::optional<QTransform>& matrix() const { return m_matrix; }
    void setMatrix(const std::optional<QTransform>& matrix) { m_matrix = matrix; }
    /// Has `matrix` act after what the list already does.
    void concat(const QTransform& matrix) { m_matrix = m_matrix ? *m_matrix * matrix : matrix; }

private:
    std::optional<QTransform> m_matrix = QTransform();
};

} // namespace dravlo::svg
