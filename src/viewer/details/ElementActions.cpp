/*
 * Connects mouse events on a dashboard's elements with the pages, dialogs and tooltips that they
 * lead to. createAllNodeEvents goes over the drawing, and wire gives listeners to the elements
 * that have a record. The listeners keep the tab by reference and the element by its id, and look
 * the status result up when the event comes, so they follow later results but must not outlive the
 * tab. Single and double clicks share m_clickInterval: the first starts it, and the second stops
 * it.
 */
#include "viewer/details/ElementActions.h"

#include "data/Xml.h"
#include "diagram/view/DiagramObject.h"
#include "runtime/input/MouseEvent.h"
#include "session/ResourceBundle.h"
#include "viewer/details/ElementDetails.h"
#include "viewer/elements/ElementBuilder.h"
#include "viewer/status/StatusLook.h"
#include "viewer/tabs/DashboardTab.h"
#include "widgets/WebLinks.h"
#include "widgets/tooltip/YxToolTip.h"

namespace yorvex {

using data::Value;
using dravlo::diagram::DiagramObject;
using runtime::MouseEvent;

namespace {

/// Grids and charts that zoom have their own use for clicks.
bool leavesClicksToViewer(const Value& record)
{
    return record["selectedItem"] && record["value"] != Value("YxDataGrid") && !record["properties"]["showZoom"];
}

/// A double click reaches only a sprite that asks for it, and the pointer may be on any part of the symbol.
void enableDoubleClicks(runtime::DisplayObject& symbol)
{
    // An explicit stack takes the place of recursion. Parts that are not sprites are passed over,
    // but their children are still searched.
    std::vector<runtime::DisplayObject*> open{&symbol};
    while (!open.empty()) {
        runtime::DisplayObject* part = open.back();
        open.pop_back();
        if (auto* sprite = dynamic_cast<runtime::Sprite*>(part))
            sprite->setDoubleClickEnabled(true);
        for (const auto& child : part->children())
            open.push_back(child.get());
    }
}

QString asMarkup(const QString& text)
{
    // The order matters: "a<b" and "c" on two lines become "a&lt;b<br>c", while escaping last
    // would turn the break itself into visible text.
    return data::escapeXml(text).replace('\n', "<br>");
}

} // namespace

void ElementActions::createAllNodeEvents(DashboardTab& tab)
{
    // Comes before the test, as widgets have to leave edit mode in the simple view too.
    activateWidgets(tab);
    if (!m_navigation)
        return;
    for (DiagramObject* element : tab.getDiagramObjects())
        wire(tab, *element);
}

void ElementActions::removeAllNodeEvents(DashboardTab& tab)
{
    for (DiagramObject* element : tab.getDiagramObjects()) {
        element->removeEventListeners(this);
        clearFilters(*element);
    }
}

void ElementActions::wire(DashboardTab& tab, DiagramObject& element)
{
    const QString id = element.dataobjectid();
    const Value record = tab.records()[id];
    if (!record)
        return;

    // An element that is wired a second time would otherwise answer one click twice.
    element.removeEventListeners(this);
    element.setDoubleClickEnabled(true);
    if (runtime::DisplayObject* symbol = element.getChildAt(0))
        enableDoubleClicks(*symbol);
    runtime::Trackable* owner = this;
    element.addEventListener(MouseEvent::DOUBLE_CLICK, owner,
                             [this, &tab, id](MouseEvent& event) { handleElementDoubleClick(tab, id, event); });

    if (!leavesClicksToViewer(record))
        return;
    element.setToolTip({});
    // Tests whether the address is set, not whether it is empty. An element without a result yet
    // has an empty one and gets its listener, because a list may come with a later status.
    if (getLastResultData(tab, id).url)
        element.addEventListener(MouseEvent::CLICK, owner, [this, &tab, id] { createTooltipHelper(tab, id); });
}

void ElementActions::handleElementDoubleClick(const DashboardTab& tab, const QString& dataobjectid, MouseEvent& event)
{
    // The first click of the pair may still be waiting, and would open its tooltip frame on top of
    // what the double click opens.
    handleElementClick();
    if (tab.records()[dataobjectid]["selectedCatalogLinkage"]) {
        Q_EMIT createDashboardLinkage(dataobjectid);
        return;
    }
    event.preventDefault();
    event.stopImmediatePropagation();
    openInBrowser(getLastResultData(tab, dataobjectid).link);
}

void ElementActions::createTooltipHelper(const DashboardTab& tab, const QString& dataobjectid)
{
    // The tab can be closed during the wait, so the callback holds a weak lifetime token and its
    // own copy of the id, and does not touch the tab itself.
    m_clickInterval.startOnce(clickDelay, [this, work = tab.work().lifetime(), dataobjectid] {
        if (!work.expired())
            Q_EMIT createTooltipIframe(dataobjectid);
    });
}

void ElementActions::createMoreInfo(const DashboardTab& tab, const QString& dataobjectid)
{
    Q_EMIT moreInfoRequested(getLastResultData(tab, dataobjectid).body);
}

void ElementActions::handleTooTipData(const DashboardTab& tab, YxToolTipEvent& event)
{
    auto* tooltip = event.currentTargetAs<YxToolTip>();
    const auto* element = dynamic_cast<const DiagramObject*>(event.component.get());
    if (!tooltip || !element)
        return;
    const ElementDetails details = getLastResultData(tab, element->dataobjectid());
    // Title and body are plain text and have to be turned into markup here; the link is passed on
    // unchanged, since handleTooTipClick reads it back to open it.
    tooltip->setTooltipdata(Value::map({{"label", asMarkup(details.title)},
                                        {"body", asMarkup(details.body)},
                                        {"link", details.link},
                                        {"linklabel", myResources().getString("MoreInformation")}}));
}

void ElementActions::handleTooTipClick(YxToolTipEvent& event)
{
    if (const auto* tooltip = event.currentTargetAs<YxToolTip>())
        openInBrowser(tooltip->tooltipdata()["link"].toString());
}

} // namespace yorvex
