/*
 * Turns element records into what the drawing shows, for stored dashboards and for elements added
 * later. createDashboardElements goes over the tab's records; those of widgets and pictures go on
 * to createDashboardElementHelper, which finds or makes a holder and hands over to createWidget or
 * createPicture. These paths meet in createDashboardElement, which applies properties, hangs the
 * widget into its holder and files a new record under the holder's id. Pictures get there through
 * a loading callback, possibly after the holder is gone. The tab's records are the state shared by
 * all steps, and activateWidgets relies on them afterwards.
 */
#include "viewer/elements/ElementBuilder.h"

#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramSprite.h"
#include "diagram/view/DiagramView.h"
#include "runtime/Cast.h"
#include "runtime/Clock.h"
#include "runtime/Trace.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextLayout.h"
#include "session/YxFlexLib.h"
#include "viewer/elements/ElementLookup.h"
#include "viewer/elements/ElementRecord.h"
#include "viewer/elements/PictureElement.h"
#include "viewer/elements/WidgetTable.h"
#include "viewer/filters/DataFilters.h"
#include "viewer/loading/PictureSources.h"
#include "viewer/properties/ComponentProperties.h"
#include "viewer/status/StatusLook.h"
#include "viewer/tabs/DashboardTab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace yorvex {

using components::UIComponent;
using data::Value;
using dravlo::diagram::DiagramObject;

namespace {

/// The room that a new holder leaves on each side of its widget.
constexpr double holderMargin = 1;
constexpr int pastedGifDelay = 300;

constexpr double narrowestCaption = 100;
constexpr double captionLineHeight = 20;
constexpr int longestOneLineCaption = 10;

// The palette ends its list at these two names, which it spells out itself, so they have to change
// in both places.
const QString holderSymbol = QStringLiteral("base");
const QString uncaptionedHolderSymbol = QStringLiteral("base-noannotation");

/// A record on its way into a symbol.
struct Placing {
    Value record;
    // Weak, because the element can be removed while its picture is still loading.
    runtime::Weak<DiagramObject> holder;
    /// The holder was made for the record, and not read from the drawing.
    bool isNew;
};

std::optional<QRectF> rectangleOf(const Value& stored)
{
    const QRectF box(stored["x"].toNumber(), stored["y"].toNumber(), stored["width"].toNumber(),
                     stored["height"].toNumber());
    // One coordinate that is not finite rejects the whole rectangle, and the caller falls back to
    // its default placement.
    return runtime::isFinite(box) ? std::optional(box) : std::nullopt;
}

void hangInto(const Placing& placing, const std::shared_ptr<UIComponent>& widget)
{
    DiagramObject& holder = *placing.holder;
    const QSizeF wanted(placing.record["width"].toNumber(), placing.record["height"].toNumber());
    // A widget of 100 by 50 gets a holder of 102 by 52, shifted by 2 both ways from the old
    // corner, and sits at (1, 1) in it. A size that is zero, negative or not a number takes the
    // other branch, as does a stored element, whose holder already has its place.
    if (placing.isNew && wanted.width() > 0 && wanted.height() > 0) {
        constexpr double both = 2 * holderMargin;
        holder.setPlacement({holder.innerbox().topLeft() + QPointF(both, both), wanted + QSizeF(both, both)});
        widget->setSize(wanted.width(), wanted.height());
        widget->move(holderMargin, holderMargin);
    } else {
        // A new widget that names no size of its own fills its holder, as a stored one does.
        widget->setSize(holder.innerwidth(), holder.innerheight());
    }

    // Right over the symbol's own drawing: editing knobs and a no-data caption that came first stay on top.
    holder.addChildAt(widget, std::min(1, holder.numChildren()));
    widget->validateNow();
}

/// A pasted copy brings the place and the caption of its original.
void takeOverPrototype(DiagramObject& holder, Value record)
{
    const Value prototype = record["dob"];
    if (const std::optional<QRectF> box = rectangleOf(prototype["innerbox"]))
        holder.setPlacement(*box);
    const Value caption = prototype["annotation"];
    setElementAnnotation(holder, caption["text"].toString(), rectangleOf(caption["innerbox"]));
    // The prototype has served its purpose once place and caption are set, and is dropped before
    // the properties are applied.
    record.remove("dob");
    setAllComponentProperties(&holder, record);
}

void fileNewRecord(DashboardTab& tab, DiagramObject& holder, const Value& record)
{
    // Read before takeOverPrototype removes "dob", since the choice below depends on it as well.
    const bool isPasted = record["dob"].toBool();
    if (isPasted)
        takeOverPrototype(holder, record);

    Value filed;
    // A new plain symbol is filed with these four members, its name and its id, and whatever else
    // the record held is left behind. Widgets, pictures and pasted symbols keep everything.
    if (!isPasted && elementType(record) == ElementType::Symbol) {
        for (const char* key : {"label", "oid", "type", "value"})
            filed.set(key, record[key]);
        filed.set("name", holder.name());
    } else {
        // A deep copy, so that later changes to the filed record do not reach the one that the
        // caller passed in, which may be used for another element.
        filed = record.deepCopy();
    }
    filed.set("dataobjectid", holder.dataobjectid());
    tab.records().set(holder.dataobjectid(), filed);
}

void createDashboardElement(DashboardTab& tab, const Placing& placing, const std::shared_ptr<UIComponent>& widget)
{
    DiagramObject& holder = *placing.holder;
    setAllComponentProperties(&holder, placing.record);
    if (widget)
        hangInto(placing, widget);
    // Has to precede the lookup below, which finds no record for a new holder until this has filed
    // one.
    if (placing.isNew)
        fileNewRecord(tab, holder, placing.record);

    Value filed = tab.records()[holder.dataobjectid()];
    if (widget && filed.isMap()) {
        filed.set("dataobjectid", holder.dataobjectid());
        filed.set("name", widget->name());
        // A new widget was made with the caller's record, and changes over to the filed one here,
        // which has the id and name. The cast throws for a component that is not a Widget, so
        // anything hung into a holder this way must be one.
        if (placing.isNew)
            dynamic_cast<Widget&>(*widget).setData(filed);
    }
}

void placePicture(DashboardTab& tab, Placing placing, runtime::Picture picture)
{
    // Comes before the test of the holder, so a failed load is reported even if the element has
    // been removed meanwhile.
    if (picture.isNull()) {
        reportPictureError(tab, picture);
        return;
    }
    if (!placing.holder)
        return;

    // The extension runs from the first dot to the next one, so "chart.gif.old" moves too.
    const bool isGif = placing.record["label"].toString().section('.', 1, 1).toLower() == "gif";
    // Just a gif keeps its frames: "logo.GIF" is animated, and a "logo.png" is shown as a still
    // picture.
    if (!isGif)
        picture.animation.clear();
    const auto widget = runtime::make<PictureElement>();
    widget->setPicture(picture);
    // The first status may have come before the picture.
    widget->showContainerLevel(placing.record);

    // Without a prototype the picture's own pixel size goes into the record, where hangInto reads
    // it for a new holder. A pasted copy keeps the size in its record, and if it is a gif it stays
    // hidden until the delay has passed.
    if (!placing.record.has("dob")) {
        placing.record.set("width", picture.image.width());
        placing.record.set("height", picture.image.height());
    } else if (isGif) {
        widget->setVisible(false);
        runtime::delay(widget.get(), pastedGifDelay, [shown = widget.get()] { shown->setVisible(true); });
    }
    createDashboardElement(tab, placing, widget);
}

void createPicture(DashboardTab& tab, const Placing& placing)
{
    const Value& record = placing.record;
    // A numeric "oid" refers to a stored resource, whose address is looked up; otherwise "value"
    // is the address itself.
    const QString address =
        YxFlexLib::IsNumeric(record["oid"]) ? resourceAddress(tab, record["oid"]) : record["value"].toString();
    // The callback takes a copy of the placing, as it may run after this function has returned.
    loadDashboardPicture(tab, record["content"], address,
                         [&tab, placing](const runtime::Picture& picture) { placePicture(tab, placing, picture); });
}

/// What was last shown in the editor is stored along, and is made anew from the template or the next status.
void dropStoredValues(const Value& record)
{
    Value properties = record["properties"];
    if (!properties.isMap())
        return;
    // One value is cleared at most: a text area with text loses that text and keeps its chart
    // properties, even with useDynamicMetrics.
    if (record["value"] == Value("YxTextArea") && properties["htmlText"])
        properties.set("htmlText", "");
    else if (properties["useDynamicMetrics"] || record["value"] == Value("YxComboBox"))
        properties.set("chartProperties", Value::list());
}

void createWidget(DashboardTab& tab, const Placing& placing, const WidgetKind& kind)
{
    const std::shared_ptr<UIComponent> component = kind.create();
    // The uid keeps two widgets of the same type apart by name; createDashboardElement later files
    // this name in the record.
    component->setName(kind.typeName + component->uid());
    auto& widget = dynamic_cast<Widget&>(*component);
    widget.setApplication(tab.filters());
    widget.setData(placing.record);

    // Has to happen before the two calls below, which work from the same record and would
    // otherwise see the old contents.
    dropStoredValues(placing.record);
    getElementSpriteObject({tab, *placing.holder, *component, placing.record, {}, true});
    createDashboardElement(tab, placing, component);
}

DiagramObject* createSymbol(DashboardTab& tab, const QString& symbol, std::optional<QPointF> point)
{
    return tab.view().createSprite(symbol, point, false, false).get();
}

/// A holder is invisible, so an empty one that is bound to an object needs a surface to show its status on.
void fillEmptyHolder(DiagramObject* element)
{
    auto* holder = runtime::fastCast<dravlo::diagram::DiagramSprite>(element);
    // Other symbols have a drawing of their own, which a plate over the whole inner area would
    // cover.
    if (!holder || (holder->spriteid() != holderSymbol && holder->spriteid() != uncaptionedHolderSymbol))
        return;
    runtime::Graphics& plate = holder->addChild(runtime::make<runtime::Shape>())->graphics();
    plate.beginFill(tintableGray);
    plate.drawRect(0, 0, holder->innerwidth(), holder->innerheight());
    plate.endFill();
}

void dressStoredElement(DashboardTab& tab, const QString& dataobjectid, const Value& record)
{
    using namespace Qt::Literals::StringLiterals;
    // Read in one pass, as a dashboard dresses thousands of elements.
    static constexpr std::array keys = {"type"_L1, "objectType"_L1, "selectedItem"_L1, "properties"_L1};
    const auto [typeMember, objectType, selectedItem, stored] = record.pick(keys);
    const ElementType type = elementTypeOf(typeMember);
    // These need a widget or picture inside their holder. Passing the id marks the element as
    // stored, so its holder is looked up and not created.
    if (type == ElementType::Sprite || type == ElementType::Image) {
        createDashboardElementHelper(tab, record, dataobjectid);
        return;
    }

    DiagramObject* element = tab.element(dataobjectid);
    if (showsMonitoredObject(objectType, selectedItem))
        fillEmptyHolder(element);
    if (type != ElementType::None) {
        // The same for every element of every dashboard, and most records add nothing to them.
        static const Value& defaults = componentDefaults("Default");
        // Prepared once, at first use, and then shared by all elements without stored properties;
        // the others pay for a merge of their own.
        static const PreparedProperties preparedDefaults(defaults);
        if (stored.isMap())
            setComponentProperties(mergeObjects2(defaults, stored), element);
        else
            setComponentProperties(preparedDefaults, element);
    }
}

} // namespace

void createDashboardElements(DashboardTab& tab)
{
    // The guard encloses one record and not the loop, so a failure that it catches costs a single
    // element and not the rest of the dashboard.
    for (const data::Member& entry : tab.records().members())
        runtime::guarded("createDashboardElements", [&] { dressStoredElement(tab, entry.key, entry.value); });
}

void createDashboardElementHelper(DashboardTab& tab, Value record, const QString& dataobjectid,
                                  std::optional<QPointF> point)
{
    const ElementType type = elementType(record);
    if (type == ElementType::None || type == ElementType::Link)
        return;

    const WidgetKind* kind = nullptr;
    if (type == ElementType::Sprite) {
        // Must come before the lookup, which goes by the converted record's "oid".
        convertLegacyRecord(record);
        kind = findWidgetKind(record["oid"].toString());
        // Checked before a holder is made, so an unknown class leaves no empty holder in the
        // drawing.
        if (!kind) {
            runtime::trace("createDashboardElementHelper", "unknown widget class: " + record["oid"].toString());
            return;
        }
    }

    // An empty id is what marks the element as new, and decides below between making a holder and
    // looking one up.
    Placing placing{record, nullptr, dataobjectid.isEmpty()};
    // A symbol is its own holder, made from the library under its "oid". New widgets and pictures
    // get a blank holder, with room for a caption unless "annotation" is false.
    if (type == ElementType::Symbol)
        placing.holder = createSymbol(tab, record["oid"].toString(), point);
    else if (placing.isNew)
        placing.holder =
            createSymbol(tab, record["annotation"] == Value(false) ? uncaptionedHolderSymbol : holderSymbol, point);
    else
        placing.holder = tab.element(dataobjectid);

    if (!placing.holder)
        runtime::trace("createDashboardElementHelper", "no symbol for: " + dataobjectid);
    else if (kind)
        createWidget(tab, placing, *kind);
    else if (type == ElementType::Image)
        createPicture(tab, placing);
    else
        createDashboardElement(tab, placing, nullptr);
}

void setElementAnnotation(DiagramObject& element, const QString& text, std::optional<QRectF> box)
{
    // The view makes the captions, so an element that is in no view cannot get one.
    if (text.isEmpty() || !element.allowannotation() || !element.view())
        return;
    const auto caption = element.view()->createAnnotation(&element, text);
    if (!caption)
        return;

    // A stored box is taken as it is, and the estimate below is skipped.
    if (box) {
        caption->setPlacement(*box);
        caption->initDelta();
        return;
    }
    // For an element 60 wide, the caption is 100 wide. Text of more than ten characters that
    // measures 230 then gets 1 + ceil(2.3) = 4 lines, 80 in height; up to ten characters get one
    // line of 20. The measured lines come on top of the first one, which leaves room for word
    // wrapping.
    const double width = std::max(element.innerwidth(), narrowestCaption);
    double lines = 1;
    if (text.size() > longestOneLineCaption)
        lines += std::ceil(runtime::TextLayout::plain(text, {}, {}).width() / width);
    caption->setPlacement({caption->innerbox().topLeft(), QSizeF(width, lines * captionLineHeight)});
}

void activateWidgets(DashboardTab& tab)
{
    for (const auto& [dataobjectid, record] : tab.records().members()) {
        // Only these records are given widgets, and a dashboard holds thousands of plain symbols.
        if (const ElementType type = elementType(record); type != ElementType::Sprite && type != ElementType::Image)
            continue;
        // The widget may be missing, for example when its class was unknown, and the record is
        // then passed over.
        if (auto* widget = getElementChild<Widget>(tab.element(dataobjectid), record["value"].toString()))
            widget->setEditMode(false);
    }
}

} // namespace yorvex
