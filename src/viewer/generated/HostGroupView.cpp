/*
 * Fills a tab with one picture per host of the first group and shows each host's status. The tab
 * is cleared first, then addHost makes a sprite for each child and stores its record under the
 * sprite's id. The status update is requested once the tab is shown, and matrixLayoutArrange
 * spreads the pictures in the next frame.
 */
#include "viewer/generated/HostGroupView.h"

#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Clock.h"
#include "session/ResourceBundle.h"
#include "session/YxFlexLib.h"
#include "viewer/ViewerContext.h"
#include "viewer/elements/ElementBuilder.h"
#include "viewer/generated/MatrixLayout.h"
#include "viewer/status/ResultShaping.h"
#include "viewer/status/StatusLook.h"
#include "viewer/tabs/DashboardTab.h"

namespace yorvex {

using data::Value;

namespace {

constexpr double pictureSize = 50;
constexpr double gapBetweenPictures = 50;
/// Any point of the drawing will do, until the pictures are arranged.
constexpr QPointF firstPlace(100, 100);

// The result is a deep copy, so a later change to the record's result leaves the host in the
// group's data as it was.
Value hostRecord(const Value& host)
{
    return Value::map({
        {"type", "image"},
        {"oid", "container-host"},
        {"value", "images/containers/container-host-0.png"},
        {"width", pictureSize},
        {"height", pictureSize},
        {"annotation", true},
        {"objectType", YxFlexLib::HOST},
        {"selectedItem", host["host_id"]},
        {"selectedIndexes", Value::map({{"hostSelect", host["host_name"]}, {"objectType", YxFlexLib::HOST}})},
        {"selectedExtendedStatus", 1},
        {"selectedCp", ""},
        {"selectedTimer", ""},
        {"dataresult", host.deepCopy()},
    });
}

void addHost(DashboardTab& tab, const Value& host)
{
    const auto symbol = tab.view().createSprite("base", tab.view().localToGlobal(firstPlace), true, false);
    if (!symbol)
        return;
    // Changes the size alone; the corner stays where the sprite was created, which is the same
    // spot for all hosts until they are arranged.
    symbol->setPlacement({symbol->innerbox().topLeft(), QSizeF(pictureSize, pictureSize)});
    setElementAnnotation(*symbol, host["host_name"].toString());

    const Value record = hostRecord(host);
    tab.records().set(symbol->dataobjectid(), record);
    setStatusFilters(*symbol, statusOf(host), YxFlexLib::HOST);
    createDashboardElementHelper(tab, record, symbol->dataobjectid());
}

} // namespace

void loadHostGroup(DashboardTab& tab, const Value& groups)
{
    tab.clearDashboard();
    const Value group = groups.first();
    tab.setLabel(myResources().getString("CIGroups") + " (" + group["alias"].toString() + ')');
    tab.setDiagramSize();
    for (const Value& host : group["children"].values())
        addHost(tab, host);

    tab.setDiagramSettings(false);
    tab.setState(DashboardTab::State::Shown);
    tab.forceUpdateElementStatus();
    // The gap of 50 applies between columns, while the rows use the default vertical gap.
    runtime::nextFrame(&tab.work(), [&tab] { matrixLayoutArrange(tab, gapBetweenPictures); });
    tab.context().removeLoadingPopUp();
}

} // namespace yorvex
