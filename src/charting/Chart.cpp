/*
 * Turns invalidations and pointer events into two stacked scenes. A layout pass stores the clamped
 * bounds, has the subclass fill a new main scene, redoes the overlay and then tells listeners such
 * as a legend. Pointer events change only the stored position and end in pointerMoved(), which by
 * default redoes the overlay alone, so hovering does not lay out the chart again.
 */
#include "charting/Chart.h"

#include "components/PropertyTable.h"
#include "runtime/input/MouseEvent.h"

namespace charting {
namespace {

using runtime::MouseEvent;

constexpr QSizeF DEFAULT_SIZE(300, 200);
constexpr double LARGEST_SIDE = 20'000;
constexpr double DEFAULT_FONT_SIZE = 11;
constexpr double LINGER_TIME = 4000;

} // namespace

runtime::TextFormat chartTextFormat(const components::UIComponent& component)
{
    // A size of 0, below 0 or NaN fails the test below and becomes 11.
    const double size = component.styleNumber("fontSize");
    return {.font = component.styleText("fontFamily", "Open Sans"),
            .size = size > 0 ? size : DEFAULT_FONT_SIZE,
            .color = component.styleColor("color")};
}

QMarginsF marginsOf(const components::UIComponent& component)
{
    const auto margin = [&](const char* name) { return limited(component.styleNumber(name), 0, LARGEST_SIDE); };
    return {margin("marginLeft"), margin("marginTop"), margin("marginRight"), margin("marginBottom")};
}

void Chart::init()
{
    UIComponent::init();
    // The overlay is added second so that it lies above the scene.
    m_sceneNode = addChild(runtime::make<SceneNode>());
    m_overlayNode = addChild(runtime::make<SceneNode>());
    addEventListener(MouseEvent::MOUSE_MOVE, this, &Chart::onMouseMove);
    addEventListener(MouseEvent::MOUSE_DOWN, this, &Chart::onMouseMove);
    addEventListener(MouseEvent::ROLL_OUT, this, &Chart::onRollOut);
    addEventListener(MouseEvent::CLICK, this, &Chart::onClick);
}

void Chart::setDataProvider(const data::Value& rows)
{
    // Subclasses can walk and index the rows without checking the type first.
    m_dataProvider = rows.isList() ? rows : data::Value::list();
    invalidateData();
}

void Chart::setUsePrefix(bool usePrefix)
{
    m_usePrefix = usePrefix;
    invalidateDisplayList();
}

const components::PropertyTable& Chart::propertyTable() const
{
    static const components::PropertyTable table(
        &UIComponent::propertyTable(),
        {components::bindProperty("usePrefix", &Chart::usePrefix, &Chart::setUsePrefix)});
    return table;
}

void Chart::measure()
{
    setMeasuredSize(DEFAULT_SIZE.width(), DEFAULT_SIZE.height());
}

void Chart::updateDisplayList(double width, double height)
{
    // A width of 0 is laid out as 1, so the bounds are never empty.
    m_bounds = {0, 0, limited(width, 1, LARGEST_SIDE), limited(height, 1, LARGEST_SIDE)};
    invalidateContent();

    Scene scene;
    layOut(scene);
    m_sceneNode->setScene(std::move(scene));
    // Must follow layOut(), as an overlay looks up what that pass has left, such as a pie's
    // regions.
    updateOverlay();
    dispatchEvent(runtime::Event(LEGEND_CHANGED));
}

void Chart::updateOverlay()
{
    Scene scene;
    // Without a pointer the empty scene is still set, which clears the last balloon.
    if (m_pointer)
        layOutOverlay(scene);
    m_overlayNode->setScene(std::move(scene));
}

runtime::TextFormat Chart::balloonFormat() const
{
    runtime::TextFormat format = chartTextFormat(*this);
    format.size = styleNumber("balloonFontSize", format.size);
    return format;
}

void Chart::setPointerPosition(std::optional<QPointF> position)
{
    m_pointer = position;
    pointerMoved();
}

void Chart::onMouseMove(MouseEvent& event)
{
    // An event that bubbles up from a child has another target and counts as off the chart.
    m_hovered = event.target() == this;
    setPointerPosition(m_hovered ? std::optional(globalToLocal(event.stagePosition)) : std::nullopt);
}

void Chart::onRollOut()
{
    m_hovered = false;
    // While the timer runs, the position is left for its callback to clear.
    if (!m_linger.running())
        setPointerPosition(std::nullopt);
}

void Chart::onClick(MouseEvent& event)
{
    if (event.target() != this)
        return;
    // After a tap at 0 ms and a roll-out at 1000 ms, the balloon goes at 4000 ms. If the pointer
    // is still over the chart then, it stays until the roll-out.
    m_linger.startOnce(LINGER_TIME, [this] {
        if (!m_hovered)
            setPointerPosition(std::nullopt);
    });
    onTap(globalToLocal(event.stagePosition), event);
}

} // namespace charting
