#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace dravlo::svg {

/// The value of the extension property `action-accept`: the diagram actions that a symbol or one of its parts
/// accepts, such as "link", "annotation" or "transform".
class XSVGActionAccept final {
public:
    /// Adds the blank-separated names to those held. An empty text throws INVALID_STYLEPROPERTYVALUE.
    void parse(QStringView text);
    QString toString() const { return m_actions.join(u' '); }

    bool accept(const QString& name) const { return m_actions.contains(name); }
    const QStringList& actions() const { return m_actions; }

private:
    QStringList m_actions;
};

} // namespace dravlo::svg
