/*
 * Gives containers their ids, their children and their access to the view. Ids that are read from
 * XML are written back under the same attributes. The view must exist at construction but is held
 * weakly, so later queries answer 0 or false once it has gone.
 */
#include "diagram/layers/StructureElement.h"

#include "diagram/DiagramError.h"
#include "diagram/DiagramFactory.h"
#include "diagram/view/DiagramView.h"

#include <algorithm>

namespace dravlo::diagram {

StructureElement::StructureElement(DiagramView* view) : m_view(view), m_did(DiagramFactory::createUID())
{
    if (!view)
        throw DiagramError(DiagramError::INTERNAL);
}

void StructureElement::readIdentity(const data::XmlElement& xml)
{
    // Checked before anything is assigned, so a wrong tag leaves both ids as they were.
    if (!checkTagName(xml))
        throw DiagramError(DiagramError::PARSING);
    m_did = xml.hasAttribute(QStringLiteral("id")) ? xml.attribute(QStringLiteral("id")) : DiagramFactory::createUID();
    m_dataobjectid = xml.attribute(QStringLiteral("dataid"));
}

data::XmlElement StructureElement::writeIdentity() const
{
    data::XmlElement xml(getTagName());
    xml.setAttribute("id", m_did);
    if (!m_dataobjectid.isEmpty())
        xml.setAttribute("dataid", m_dataobjectid);
    return xml;
}

std::shared_ptr<IDiagramElement> StructureElement::createChildFor(const data::XmlElement& xml) const
{
    // Tags are nearly always written in lower case already, and then need no lower-case copy.
    QString tag = xml.localName();
    // One capital or non-ASCII letter is enough to take the slower way: `Lane` is looked up as
    // `lane`.
    const bool lowerAscii = std::all_of(tag.cbegin(), tag.cend(), [](QChar letter) {
        return letter.unicode() < 0x80 && !(letter >= u'A' && letter <= u'Z');
    });
    return DiagramFactory::getInstance().createElement(lowerAscii ? tag : tag.toLower(), view());
}

double StructureElement::readLength(const data::XmlElement& xml, const QString& name)
{
    const double length = xml.hasAttribute(name) ? DiagramFactory::parseNumber(xml.attribute(name)) : data::notANumber;
    // Zero is a valid length and stays 0, while -5 or infinity becomes NaN like an absent
    // attribute, so callers need only one test.
    return std::isfinite(length) && length >= 0 ? length : data::notANumber;
}

double StructureElement::viewStyle(const QString& name) const
{
    return m_view ? m_view->styleNumber(name) : 0;
}

bool StructureElement::multipanel() const
{
    return m_view && m_view->multipanel();
}

bool StructureElement::multicolumn() const
{
    return m_view && m_view->multicolumn();
}

} // namespace dravlo::diagram
