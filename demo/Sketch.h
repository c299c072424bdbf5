#pragma once

#include "data/Xml.h"
#include "demo/DemoData.h"

#include <QRectF>

namespace yorvex::demo {

/// Puts a dashboard together in code, for tests and benchmarks.
///
///     Sketch sketch("office");
///     sketch.add("a", "Server", {10, 10, 60, 60}, Sketch::host("1")).caption("a", "Mail");
///     server.data().addDashboard(sketch.dashboard());
class Sketch final {
public:
    /// The uid is the dashboard's name too.
    explicit Sketch(const QString& uid, QSizeF size = {1024, 768});

    /// The record of a symbol that shows the status of an object.
    static data::Value showing(int objectType, const QString& objectId);
    static data::Value host(const QString& hostId);
    /// The record of a widget; `classPath` ends in its type name. `more` adds to it or overrides.
    static data::Value widget(const QString& classPath, const data::Value& more = {});

    /// A symbol under this data-object id, with its element record if it has one.
    Sketch& add(const QString& id, const QString& symbol, const QRectF& box, const data::Value& record = {});
    Sketch& caption(const QString& id, const QString& text);
    Sketch& link(const QString& id, const QString& from, const QString& to, const data::Value& record = {});

    Dashboard dashboard() const;

private:
    struct Symbol {
        data::XmlElement xml;
        QRectF box;
    };

    static QString addAnchor(Symbol& symbol, const QString& target, QPointF offset);

    Dashboard m_dashboard;
    data::XmlElement m_diagram{"diagram"};
    data::XmlElement m_links;
    data::XmlElement m_sprites;
    data::XmlElement m_annotations;
    QHash<QString, Symbol> m_symbols;
};

} // namespace yorvex::demo
