#pragma once

#include "data/Value.h"
#include "data/Xml.h"

#include <QObject>
#include <QSet>

namespace yorvex {

class DashboardTab;
class ViewerContext;

/// The road from a dashboard's uid to its drawing in a tab, or to a tab that has failed: fetches the record, decodes
/// it, builds drawing and widgets, asks for the first statuses and tells the host how it went.
class DashboardLoader final : public QObject {
    Q_OBJECT

public:
    /// `libassets` names the symbols that a drawing may use.
    DashboardLoader(ViewerContext& context, const QStringList& libassets);

    /// Asks the server for the dashboard and reads it into the tab.
    void requestDashboard(DashboardTab& tab, const QString& uid);

    /// Reads a dashboard record into the tab, whose drawing follows in the next frame. A `fresh` record needs no id.
    /// Without `keepMetadata` the elements forget the objects that they show.
    void loadDashboardData(DashboardTab& tab, const data::Value& record, bool fresh = false, bool keepMetadata = true);

Q_SIGNALS:
    /// The dashboard is in the tab, and the host is about to hear so.
    void shown(yorvex::DashboardTab* tab);
    /// A load has come to its end, whichever that was.
    void ended();

private:
    data::XmlElement readRecord(DashboardTab& tab, const data::Value& record, bool keepMetadata) const;
    /// Takes the only reference to the document, and lets it go once it is read.
    void loadDashboardHelper(DashboardTab& tab, data::XmlElement document);
    void fail(DashboardTab& tab, const QStringList& messages = {});
    void abandon(DashboardTab& tab);

    ViewerContext& m_context;
    QSet<QString> m_libassets;
};

} // namespace yorvex
