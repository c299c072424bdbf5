// A JSON reply, taken for the list of dashboards by the shell and by the viewer.

#include "data/Json.h"
#include "runtime/net/Picture.h"
#include "shell/DashboardItem.h"
#include "shell/DashboardListCache.h"
#include "support/Harness.h"
#include "support/Mutators.h"
#include "support/OfflineViewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::optional<data::Value> reply = data::tryParseJson(fuzz::toByteArray(bytes, size));
    if (!reply)
        return 0;
    // Compares values, not texts, because the input may differ from what toJson writes, in its
    // spacing for instance.
    fuzz::require(data::parseJson(data::toJson(*reply)) == *reply, "JSON reads back as it was written");

    // The viewer is shared by all inputs of the process, so this list follows those of earlier
    // inputs.
    fuzz::offlineViewer().dashboardList().getDashboardsResult(*reply);

    const yorvex::dashboardListCache::Owner owner{"server", "user"};
    // Storing and loading under the same owner sends the records through the cache, so the items
    // below are built from what it gives back and not from the reply itself.
    yorvex::dashboardListCache::replace(*reply, owner);
    for (const data::Value& record : yorvex::dashboardListCache::load(owner).values())
        runtime::decodePicture(yorvex::DashboardItem(record, nullptr).thumbnailBytes());
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    return fuzz::mutateJson(bytes, size, maxSize, seed);
}
