// The drawing of a dashboard: it is loaded, painted, and written in both formats.

#include "diagram/view/DiagramView.h"
#include "support/Harness.h"
#include "support/Mutators.h"
#include "support/OfflineViewer.h"
#include "viewer/tabs/DashboardTab.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    using data::Value;
    // Only the drawing comes from the input; the members around it are fixed. OpenDashboard
    // encodes the drawing as Base64 if it starts with "<" and otherwise passes it on as it is.
    const fuzz::OpenDashboard dashboard(Value::map({{"id", 1},
                                                    {"width", 1024},
                                                    {"height", 768},
                                                    {"background", Value::map({{"type", "color"}})},
                                                    {"metadata", Value::map()},
                                                    {"diagram", QString::fromUtf8(fuzz::toByteArray(bytes, size))}}));
    // A drawing that is refused is a normal outcome, and there is then nothing to paint or write.
    if (dashboard.tab().hasFailed())
        return 0;
    dashboard.paint();
    // The texts are dropped: writing them without a crash is the whole test.
    dashboard.tab().view().toXML().toString();
    dashboard.tab().view().toSVG().toString();
    return 0;
}

// Mutates as XML, since the input is the bare drawing and not the record around it.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t maxSize,
                                               unsigned seed)
{
    return fuzz::mutateXml(bytes, size, maxSize, seed);
}
