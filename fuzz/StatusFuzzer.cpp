// A status reply: it is applied to a dashboard that has every kind of widget, which is then painted.

#include "data/Json.h"
#include "support/Harness.h"
#include "support/Mutators.h"
#include "support/OfflineViewer.h"

#include <QFile>

namespace {

using data::Value;

const Value& everyWidget()
{
    static const Value record = [] {
        QFile file(":/fuzz/every-widget.json");
        fuzz::require(file.open(QIODevice::ReadOnly), "the dashboard is built in");
        return data::parseJson(file.readAll());
    }();
    return record;
}

/// Each input gets a fresh dashboard, so that a finding repeats. To keep that quick, it has only the elements that the
/// reply names, and their legends.
Value dashboardFor(const Value& reply)
{
    const Value all = everyWidget()["metadata"];
    Value metadata = Value::map();
    for (const Value& result : reply.values()) {
        const QString id = result["oid"].toString().section(u'!', -1);
        for (const QString& key : {id, all[id]["legendoid"].toString()}) {
            if (all.has(key))
                metadata.set(key, all[key]);
        }
    }
    QString sprites;
    for (const QString& id : metadata.keys())
        sprites += QString(R"(<sprite id="%1" dataid="%1" box="20,20,480,360" spriteid="base"/>)").arg(id);

    Value record = everyWidget().shallowCopy();
    record.set("metadata", metadata);
    record.set("diagram", record["diagram"].toString().arg(sprites));
    return record;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (const std::optional<Value> reply = data::tryParseJson(fuzz::toByteArray(bytes, size)))
        fuzz::OpenDashboard(dashboardFor(*reply)).showStatuses(*reply);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    return fuzz::mutateJson(bytes, size, maxSize, seed);
}
