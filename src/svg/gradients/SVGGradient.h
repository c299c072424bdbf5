#pragma once

#include "data/Xml.h"
#include "runtime/display/Gradient.h"
#include "svg/gradients/SVGGradientStop.h"
#include "svg/values/SVGLength.h"
#include "svg/values/SVGTransformList.h"

#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

namespace dravlo::svg {

class SVGGradientRegistry;

/// A gradient's definition. It is no display node: it lives in the registry of a document's root, where every copy
/// of the document finds it, and shapes ask it for its placement each time they are drawn.
///
/// A gradient takes what it lacks from the one that its `xlink:href` names. Stops and transform list are then shared,
/// not copied.
class SVGGradient {
public:
    static constexpr QStringView USERSPACE = u"userSpaceOnUse";
    static constexpr QStringView BOUNDINGBOX = u"objectBoundingBox";

    /// Where the gradient lies on one shape, as runtime::Gradient takes it.
    struct Placement {
        QTransform matrix;
        double focalpointratio = 0;
    };

    virtual ~SVGGradient() = default;

    virtual QStringView getTagName() const = 0;
    virtual runtime::Gradient::Type gradienttype() const = 0;

    const QString& id() const { return m_id; }
    const std::optional<QString>& spreadmethod() const { return m_spreadmethod; }
    bool userspaceonuse() const { return m_gradientunits && *m_gradientunits == USERSPACE; }
    void setUserspaceonuse(bool userSpace) { m_gradientunits = (userSpace ? USERSPACE : BOUNDINGBOX).toString(); }
    /// Whether anything has looked the gradient up.
    bool accessed() const { return m_accessed; }
    void setAccessed(bool accessed) { m_accessed = accessed; }

    /// One entry for each stop; a ratio is an offset on a scale to 255. Without stops they run from black to black.
    std::vector<double> ratios() const;
    std::vector<double> alphas() const;
    std::vector<runtime::Rgb> colors() const;

    /// Null when the gradient has none.
    const SVGTransformList* transformlist() const { return m_transformlist.get(); }
    /// The identity when the gradient has none.
    QTransform transformMatrix() const;
    /// Moves a user-space gradient for every shape that uses it.
    void addTransformMatrix(const QTransform& matrix);

    /// `box` is the shape's geometry in its own coordinates; `transform` replaces the gradient's own.
    Placement getGradientMatrix(const SVGViewContext& context, const QRectF& box,
                                const std::optional<QTransform>& transform = std::nullopt) const;
    /// The colours at a placement, ready to paint.
    runtime::Gradient toGradient(const Placement& placement) const;

    void buildFromSVG(const data::XmlElement& xml);
    /// Follows the chain of references to its end, or until it comes back to itself. Answers the next in the chain.
    SVGGradient* resolveReferences(const SVGGradientRegistry& registry);
    /// Leaves out what the reference gives.
    data::XmlElement writeSVG() const;

    /// A copy that shares nothing changeable with this gradient.
    std::unique_ptr<SVGGradient> clone() const;
    /// A copy with another transform, and an id that tells it from this gradient and from its other placements.
    std::unique_ptr<SVGGradient> withPlacement(const QTransform& transform) const;

protected:
    struct Coordinate {
        QString name;
        SVGLength::Type axis;
        std::optional<SVGLength> length;
    };

    explicit SVGGradient(std::vector<Coordinate> coordinates) : m_coordinates(std::move(coordinates)) {}
    SVGGradient(const SVGGradient&) = default;

    virtual std::unique_ptr<SVGGradient> copy() const = 0;
    virtual Placement place(const SVGViewContext& context, const QRectF& box, const QTransform& transform) const = 0;

    /// In pixels for a user-space gradient, else as a share of the box.
    std::optional<double> coordinate(std::size_t index, const SVGViewContext& context) const;
    /// The point that two results of coordinate() stand for.
    QPointF toUserSpace(QPointF point, const QRectF& box) const;

private:
    enum class Resolution { NotBegun, Running, Done };

    std::vector<runtime::Gradient::Stop> stops() const;
    std::shared_ptr<SVGGradient> findReferenced(const SVGGradientRegistry& registry) const;
    void inheritFrom(const SVGGradient& other);

    QString m_id;
    std::optional<QString> m_url;
    std::optional<QString> m_gradientunits;
    std::optional<QString> m_spreadmethod;
    std::shared_ptr<SVGTransformList> m_transformlist;
    std::shared_ptr<const std::vector<SVGGradientStop>> m_stops;
    std::vector<Coordinate> m_coordinates;
    std::weak_ptr<SVGGradient> m_referenced;
    Resolution m_resolution = Resolution::NotBegun;
    bool m_accessed = false;
};

} // namespace dravlo::svg
