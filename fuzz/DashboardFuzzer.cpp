// A dashboard record: it is opened and painted. Its member "statuses" is then applied as a status reply, because most
// properties of a widget only matter once it has values.

#include "data/Json.h"
#include "support/Harness.h"
#include "support/Mutators.h"
#include "support/OfflineViewer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    if (const std::optional<data::Value> record = data::tryParseJson(fuzz::toByteArray(bytes, size))) {
        const fuzz::OpenDashboard dashboard(*record);
        dashboard.paint();
        dashboard.showStatuses((*record)["statuses"]);
    }
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    return fuzz::mutateJson(bytes, size, maxSize, seed);
}
