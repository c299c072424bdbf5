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

    /// Asks the server for the dashboard and reads it into the tab. The user and the host hear how it went.
    void requestDashboard(DashboardTab& tab, const QString& uid);

    /// Asks again for the dashboard of a tab that has failed to open, unless it is being asked for already. Nobody is
    /// told how it goes: the tab says that it cannot be opened until it opens, and then shows where it stands.
    void retry(DashboardTab& tab);

    /// Ends the load under way in the tab, which had failed before and is so again, or else holds nothing. Answers
    /// whether it holds nothing, and can go.
    bool cancel(DashboardTab& tab);

    /// Whether the loader asks again by itself, a few seconds after a tab has failed to open and then less and less
    /// often, up to once a minute, until it opens.
    void setRetriesOnItsOwn(bool on) { m_retriesOnItsOwn = on; }
    /// The time until the next attempt of its own after so many failures in a row.
    static int retryDelay(int failures);

    /// Reads a dashboard record into the tab, whose drawing follows in the next frame. A `fresh` record needs no id.
    /// Without `keepMetadata` the elements forget the objects that they show.
    void loadDashboardData(DashboardTab& tab, const data::Value& record, bool fresh = false, bool keepMetadata = true);

Q_SIGNALS:
    /// The dashboard is in the tab, and the host is about to hear so.
    void shown(yorvex::DashboardTab* tab);
    /// A tab that had failed holds its dashboard after all, which nobody has asked to see.
    void reopened(yorvex::DashboardTab* tab);
    /// A load has come to its end, whichever that was.
    void ended();

private:
    /// Whether a load tells the user and the host how it went.
    enum class Report { Told, Quiet };

    void request(DashboardTab& tab, const QString& uid, Report report);
    void load(DashboardTab& tab, const data::Value& record, bool fresh, bool keepMetadata, Report report);
    data::XmlElement readRecord(DashboardTab& tab, const data::Value& record, bool keepMetadata) const;
    /// Takes the only reference to the document, and lets it go once it is read.
    void loadDashboardHelper(DashboardTab& tab, data::XmlElement document, Report report);
    /// Tells the user the messages, and the host that the open failed, with the server's own words where it said any.
    /// Asks for the statuses of a dashboard just opened, and holds its first picture until they come.
    void showWithFirstStatuses(DashboardTab& tab);
    void fail(DashboardTab& tab, Report report, const QStringList& messages = {}, const QString& serverError = {});
    void abandon(DashboardTab& tab, Report report);

    ViewerContext& m_context;
    QSet<QString> m_libassets;
    bool m_retriesOnItsOwn = false;
};

} // namespace yorvex
