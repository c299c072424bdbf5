/*
 * Stores a point in its master's own coordinates and converts to and from global ones on demand,
 * so a move of the master leaves the stored offset as it is. A resize scales the offset and hands
 * the factors to the target. Reading takes two passes: readElement() keeps the target's id as
 * text, and syncReferences() later looks the object up through the view and drops the id.
 */
#include "diagram/view/AnchorPoint.h"

#include "diagram/Attributes.h"
#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/view/DiagramObject.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"

namespace dravlo::diagram {

namespace {

// A zero old size gives 0 instead of a division by zero, which collapses the offset on that axis.
double ratio(double newSize, double oldSize)
{
    return oldSize == 0 ? 0 : newSize / oldSize;
}

} // namespace

AnchorPoint::AnchorPoint(DiagramObject* master) : m_master(master) {}

DiagramObject* AnchorPoint::master() const
{
    return m_master;
}

DiagramObject* AnchorPoint::target() const
{
    return m_target;
}

void AnchorPoint::setTarget(DiagramObject* target)
{
    m_target = target;
}

DiagramObject& AnchorPoint::requireMaster() const
{
    if (!m_master)
        throw DiagramError(DiagramError::INTERNAL);
    return *m_master;
}

void AnchorPoint::setX(double globalX)
{
    m_offset.setX(requireMaster().globalToLocal({globalX, 0}).x());
}

void AnchorPoint::setY(double globalY)
{
    m_offset.setY(requireMaster().globalToLocal({0, globalY}).y());
}

void AnchorPoint::setGlobalPosition(QPointF position)
{
    m_offset = requireMaster().globalToLocal(position);
}

QPointF AnchorPoint::globalPosition() const
{
    return requireMaster().localToGlobal(m_offset);
}

void AnchorPoint::masterSizing(const QRectF& newBox, const QRectF& oldBox)
{
    const double scaleX = ratio(newBox.width(), oldBox.width());
    const double scaleY = ratio(newBox.height(), oldBox.height());
    // With the offset at (20, 10) and a box going from 100x50 to 200x50, the factors are 2 and 1
    // and the point goes to (40, 10).
    m_offset = {m_offset.x() * scaleX, m_offset.y() * scaleY};
    updateTarget(scaleX, scaleY);
}

void AnchorPoint::updateTarget(double scaleX, double scaleY)
{
    if (const auto target = m_target.lock())
        target->masterUpdated(this, scaleX, scaleY);
}

void AnchorPoint::unlink()
{
    // Master and target share the anchor, so the notices below may release the last share while
    // this call still runs.
    const auto pinned = pin();
    targetRemoved();
    masterRemoved();
}

void AnchorPoint::masterRemoved()
{
    const auto pinned = pin();
    if (const auto target = m_target.lock())
        target->masterRemoved(this);
}

bool AnchorPoint::attaches(const DiagramObject& object) const
{
    // Between the two reading passes only the id is known; once it is reset, the pointer decides.
    return m_targetId ? attributes::sameText(m_targetId->view(), object.did()) : target() == &object;
}

void AnchorPoint::targetRemoved()
{
    if (m_master)
        m_master->anchorRemoved(this);
}

DiagramView* AnchorPoint::view() const
{
    return m_master ? m_master->view() : nullptr;
}

QString AnchorPoint::did() const
{
    return didText();
}

const QString& AnchorPoint::didText() const
{
    if (!m_did)
        m_did = DiagramFactory::createUID();
    return *m_did;
}

void AnchorPoint::setDid(const QString& did)
{
    m_did = did;
}

void AnchorPoint::fromXML(const data::XmlElement& xml)
{
    requireMaster();
    if (!checkTagName(xml))
        throw DiagramError(DiagramError::PARSING);
    readElement(xml);
}

void AnchorPoint::readElement(const data::XmlElement& xml)
{
    requireMaster();
    // Taken before registration, so that did() called there gives the document's id instead of
    // making a new one.
    m_did = xml.findAttribute(QStringLiteral("id"));
    if (auto* owner = view())
        owner->registerReference(this);
    m_targetId = xml.findAttributeText(QStringLiteral("target"));
    if (!m_targetId)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);
    m_offset = {attributes::number(xml, QStringLiteral("dx")), attributes::number(xml, QStringLiteral("dy"))};
}

void AnchorPoint::syncReferences()
{
    if (!view() || !m_targetId)
        throw DiagramError(DiagramError::INTERNAL);
    auto* target = runtime::fastCast<DiagramObject>(view()->getReference(m_targetId->view()));
    if (!target)
        throw DiagramError(DiagramError::INVALID_FILEFORMAT);

    m_target = target;
    try {
        target->deepenBelow(*m_master);
    } catch (const DiagramError&) {
        // The half-read drawing must still be safe to clear.
        m_target = nullptr;
        throw;
    }
    // Reached only on success: after a failure the id stays, and attaches() goes on comparing by
    // it.
    m_targetId.reset();
}

data::XmlElement AnchorPoint::toXML() const
{
    data::XmlElement xml(getTagName());
    xml.setAttribute("id", did());
    xml.setAttribute("dx", x());
    xml.setAttribute("dy", y());
    if (m_target)
        xml.setAttribute("target", m_target->did());
    return xml;
}

} // namespace dravlo::diagram
