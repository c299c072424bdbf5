#pragma once

#include "diagram/IDiagramElement.h"
#include "runtime/Trackable.h"

#include <QPointF>
#include <QRectF>

#include <optional>

namespace dravlo::diagram {

class DiagramObject;

/// Attaches one object, its target, to a point of another, its master: a link's end to a symbol, a caption to its
/// object, a composed sprite to its host. It passes the master's moves, resizes and removal on to the target.
///
/// Master and target share the anchor, and it refers to both weakly; so a removed object still knows what it hung on.
class AnchorPoint final : public runtime::Trackable, public IDiagramElement {
public:
    explicit AnchorPoint(DiagramObject* master);

    DiagramObject* master() const;
    DiagramObject* target() const;
    void setTarget(DiagramObject* target);
    /// Whether the object is the target, also while the anchor still knows it by its id only.
    bool attaches(const DiagramObject& object) const;

    /// The point, in the master's coordinates.
    QPointF offset() const { return m_offset; }
    double x() const { return m_offset.x(); }
    double y() const { return m_offset.y(); }
    /// The setters take global coordinates, and throw INTERNAL without a master.
    void setX(double globalX);
    void setY(double globalY);
    void setGlobalPosition(QPointF position);
    QPointF globalPosition() const;
    double globalx() const { return globalPosition().x(); }
    double globaly() const { return globalPosition().y(); }

    /// Scales the point along with the master's box, and has the target follow.
    void masterSizing(const QRectF& newBox, const QRectF& oldBox);
    /// Has the target follow; the factors tell by how much the master was resized.
    void updateTarget(double scaleX = 1, double scaleY = 1);

    /// Tells both sides that the anchor is gone.
    void unlink();
    void masterRemoved();
    void targetRemoved();

    void syncReferences() override;
    QString dataobjectid() const override { return {}; }
    void setDataobjectid(const QString&) override {}
    DiagramView* view() const override;
    void activateUI(bool) override {}
    void fromXML(const data::XmlElement& xml) override;
    /// As fromXML(), for an element whose tag its master has checked already.
    void readElement(const data::XmlElement& xml);
    QString getTagName() const override { return QStringLiteral("anchor"); }
    void libraryStylesChanged(const SVGAssetLibraryEvent&) override {}
    data::XmlElement toXML() const override;
    QString did() const override;
    /// The same text, without a copy, for a reader that compares many of them.
    const QString& didText() const;
    void setDid(const QString& did);

private:
    DiagramObject& requireMaster() const;

    runtime::Weak<DiagramObject> m_master;
    runtime::Weak<DiagramObject> m_target;
    /// Made when first asked for, as an anchor that is read brings its own.
    mutable std::optional<QString> m_did;
    /// Set between the two passes of reading. Kept in place: a block of its own for each anchor of a drawing costs more
    /// in reading than the few bytes it would spare afterwards.
    std::optional<data::XmlText> m_targetId;
    QPointF m_offset;
};

} // namespace dravlo::diagram
