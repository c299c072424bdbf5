#pragma once

#include "data/Xml.h"
#include "diagram/constraints/LayoutConstraint.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace dravlo::diagram {

namespace layouts {
class Node;
}

/// Reads a constraints document, and places the nodes of a layout graph by its rules.
///
///     <constraints>
///       <constraint id="Disk" ruler="Server" constraint="bottomcenter" hspacing="0" vspacing="10"/>
///     </constraints>
///
/// The names of the elements do not matter. A graph proxy holds a manager and finds the nodes that the rules mean.
class ConstraintManager final {
public:
    static inline const QString TOP_LEFT = QStringLiteral("topleft");
    static inline const QString TOP_CENTER = QStringLiteral("topcenter");
    static inline const QString TOP_RIGHT = QStringLiteral("topright");
    static inline const QString BOTTOM_LEFT = QStringLiteral("bottomleft");
    static inline const QString BOTTOM_CENTER = QStringLiteral("bottomcenter");
    static inline const QString BOTTOM_RIGHT = QStringLiteral("bottomright");

    explicit ConstraintManager(const data::XmlElement& document) { setConstraintsXML(document); }

    const data::XmlElement& constraintsXML() const { return m_document; }
    /// A null element leaves the rules as they are.
    void setConstraintsXML(const data::XmlElement& document);

    /// The dependant ids, in the order of their first rule.
    const QStringList& keys() const { return m_keys; }
    std::vector<LayoutConstraint> getConstraints(const QString& id) const { return m_constraints.value(id); }
    /// The distinct ruler ids of the dependant's rules.
    QStringList getRulers(const QString& id) const;

    /// Places one node. `offset` shifts it sideways above or below the ruler, and up or down at a corner. An unknown
    /// position name moves nothing.
    static void applyConstraint(layouts::Node& dependant, const layouts::Node& ruler,
                                const LayoutConstraint& constraint, double offset = 0);
    /// Places the first node at `firstOffset`, and the others side by side, in turn before and after it.
    static void applyConstaints(const std::vector<layouts::Node*>& dependants, const layouts::Node& ruler,
                                const LayoutConstraint& constraint, double firstOffset = 0);

private:
    data::XmlElement m_document;
    QStringList m_keys;
    QHash<QString, std::vector<LayoutConstraint>> m_constraints;
};

} // namespace dravlo::diagram
