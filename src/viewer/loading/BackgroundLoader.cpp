/*
 * Turns a background record into a colour, a picture or a live map on the tab's canvas.
 * loadBackground stores its own copy of the record on the tab and chooses by type between the
 * colour and picture loaders; loadBackgroundApi is a separate entry for the live map.
 */
#include "viewer/loading/BackgroundLoader.h"

#include "viewer/ViewerContext.h"
#include "viewer/ViewerModule.h"
#include "viewer/loading/PictureSources.h"
#include "viewer/properties/ComponentProperties.h"
#include "viewer/tabs/DashboardTab.h"
#include "widgets/YxBackgroundViewer.h"
#include "widgets/map/ESRIArcGISBackground.h"

namespace yorvex {

using data::Value;

void loadBackground(DashboardTab& tab, const Value& stored)
{
    Value record = stored.deepCopy();
    // A map record is shown through its cached picture. Without picture bytes it becomes
    // "incompatible", which ends in the last branch below and clears the canvas.
    if (record["type"] == Value("api"))
        record.set("type",
                   record["content"].isBytes() && !record["content"].toBytes().isEmpty() ? "image" : "incompatible");
    tab.setBackgrounddata(record);

    if (record["type"] == Value("image")) {
        loadBackgroundImage(tab, record);
    } else if (record["type"] == Value("color")) {
        loadBackgroundColor(tab, record);
    } else {
        tab.backgroundCanvas().removeAllContent();
        tab.backgroundCanvas().clearStyle("backgroundColor");
    }
}

void loadBackgroundColor(DashboardTab& tab, const Value& record)
{
    setComponentProperties(record, &tab.backgroundCanvas());
}

void loadBackgroundImage(DashboardTab& tab, const Value& record, bool getnew)
{
    tab.backgroundCanvas().removeAllContent();
    // The gradient beneath the picture is the record's from the start, and stays when the picture cannot be had: the
    // texts of a dashboard are chosen to stand out against it.
    setComponentProperties(record, &tab.backgroundCanvas());
    // The record is captured by value, so the callback does not depend on the caller's copy when
    // the picture comes later.
    const auto show = [&tab, record](const runtime::Picture& picture) {
        // The dashboard has opened, and only its picture is missing.
        if (picture.isNull()) {
            reportPictureError(tab, picture);
            return;
        }
        YxBackgroundViewer& canvas = tab.backgroundCanvas();
        canvas.setStyle("backgroundPosition", "top left");
        canvas.setStyle("backgroundRepeat", "no-repeat");
        canvas.setBackgroundImage(picture.image);
        // Applied again after the two styles above, so that whatever the record sets itself wins
        // over them.
        setComponentProperties(record, &canvas);
        tab.context().removeLoadingPopUp();
    };
    loadDashboardPicture(tab, getnew ? Value() : record["content"], resourceAddress(tab, record["value"]), show);
}

void loadBackgroundApi(DashboardTab& tab, const Value& record)
{
    YxBackgroundViewer& canvas = tab.backgroundCanvas();
    setComponentProperties(record, &canvas);
    canvas.setBackgroundImage({});
    canvas.removeAllContent();
    // The old picture and content are gone by now, so a record that names another service leaves
    // just its properties on the canvas.
    if (record["value"] != Value("esriarcgis"))
        return;
    const auto map = runtime::make<ESRIArcGISBackground>();
    map->setData(record);
    map->setPercentWidth(100);
    map->setPercentHeight(100);
    canvas.addContent(map);
}

} // namespace yorvex
