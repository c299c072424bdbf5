/*
 * Lays the icons out in a grid and slides a mask over it, so that either the first cell or the
 * whole grid shows. A transparent catcher above the icons hears the pointer: rolling over unfolds
 * the grid, moving selects an item, pressing and releasing clicks it, and rolling out folds the
 * grid again. Just one movement plays at a time; requests made meanwhile are counted and settled
 * when it ends. The catcher exists only if icons could be made, and without it activation and
 * movements do nothing.
 */
#include "diagram/controls/GriddedButton.h"

#include "diagram/controls/GriddedButtonEvent.h"
#include "runtime/input/MouseEvent.h"

#include <cmath>
#include <utility>

namespace dravlo::diagram {

using runtime::MouseEvent;

namespace {

constexpr double movementMilliseconds = 200;
constexpr double maskCornerSize = 10;
constexpr runtime::Rgb backgroundColor = 0xEBEBEB;
constexpr double backgroundAlpha = 0.8;
constexpr QPointF pressedOffset(1, 1);

} // namespace

GriddedButton::GriddedButton(QStringList data, GridIconType icon, GridCell cell, int index)
    : m_data(std::move(data)), m_iconType(std::move(icon)), m_cell(cell),
      m_index(index), m_unfolding{MaskFX(this), GriddedButtonEvent::EXPANDING, GriddedButtonEvent::EXPANDED},
      m_folding{MaskFX(this), GriddedButtonEvent::COLLAPSING, GriddedButtonEvent::COLLAPSED}
{
}

void GriddedButton::init()
{
    setCursor(Qt::PointingHandCursor);
    setFocusable(true);
    if (!createIcons())
        return;

    // The mask is as big as the grid, and folding moves its bottom right corner to that of the
    // first cell. Five items in cells of 20 give a grid of 40 by 60, so the folded position is
    // (20, 20) - (40, 60) = (-20, -40).
    const QPointF folded = cellRect(0).bottomRight() - gridRect().bottomRight();
    m_mask = addChild(createMask());
    m_mask->setPosition(folded);
    setMask(m_mask);

    // Added after the icons, so that it lies above them and gets the pointer events in their
    // place.
    m_catcher = addChild(runtime::make<Sprite>());
    m_catcher->graphics().beginFill(0, 0);
    m_catcher->graphics().drawRect(gridRect());

    prepare(m_unfolding, folded, {});
    prepare(m_folding, {}, folded);
}

bool GriddedButton::createIcons()
{
    for (int item = 0; m_iconType && item < m_data.size(); ++item) {
        const std::shared_ptr<GridIcon> icon = m_iconType();
        if (!icon) {
            // One failure drops the icons made so far, so m_icons either matches m_data index by
            // index or is empty. When it is empty, init stops before it makes the catcher.
            m_icons.clear();
            removeAllChildren();
            break;
        }
        m_icons.push_back(addChild(icon));
        icon->setStyleName(m_data[item]);
        placeIcon(item, false);
    }
    return !m_icons.empty();
}

// The listeners keep a reference to the movement, so it has to be a member that stays in place as
// long as the effect can play.
void GriddedButton::prepare(Movement& movement, QPointF from, QPointF to)
{
    MaskFX& effect = movement.effect;
    effect.createMask = [this] { return createMask(); };
    effect.from = from;
    effect.to = to;
    effect.duration = movementMilliseconds;
    effect.addEventListener(MaskFX::EFFECT_START, this,
                            [this, &movement] { dispatchEvent(GriddedButtonEvent(movement.startType, m_index)); });
    effect.addEventListener(MaskFX::EFFECT_END, this, [this, &movement] { movementEnded(movement); });
}

std::shared_ptr<runtime::DisplayObject> GriddedButton::createMask() const
{
    auto mask = runtime::make<runtime::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRoundRect(0, 0, gridRect().width(), gridRect().height(), maskCornerSize, maskCornerSize);
    return mask;
}

int GriddedButton::columns() const
{
    // Counts the items after the first. With six items, five remain: the root of 5 is about 2.24,
    // which gives 3 columns, and rows() gives 1 + (5 + 2) / 3 = 3.
    return m_data.size() > 1 ? static_cast<int>(std::ceil(std::sqrt(m_data.size() - 1))) : 1;
}

int GriddedButton::rows() const
{
    const int others = std::max(static_cast<int>(m_data.size()) - 1, 0);
    return 1 + (others + columns() - 1) / columns();
}

QRectF GriddedButton::gridRect() const
{
    return {0, 0, columns() * m_cell.size(), rows() * m_cell.size()};
}

QRectF GriddedButton::cellRect(int item) const
{
    // With two columns, item 4 falls in column 3 % 2 = 1 and row 3 / 2 + 1 = 2. itemAt does the
    // reverse, so the two must change together.
    const QPoint cell = item == 0 ? QPoint(0, 0) : QPoint((item - 1) % columns(), (item - 1) / columns() + 1);
    return {QPointF(cell) * m_cell.size(), QSizeF(m_cell.size(), m_cell.size())};
}

int GriddedButton::itemAt(QPointF point) const
{
    const double column = std::floor(point.x() / m_cell.size());
    const double row = std::floor(point.y() / m_cell.size());
    // Row 0 has a single cell, whatever the number of columns. The test is written as a negation
    // so that a coordinate that is not a number is turned away too, before the cast to int.
    if (!(column >= 0 && row >= 0 && column < (row == 0 ? 1 : columns()) && row < rows()))
        return -1;
    const int item = row == 0 ? 0 : static_cast<int>((row - 1) * columns() + column) + 1;
    // The last row may be partly empty, and a point in one of its free cells means no item.
    return item < m_data.size() ? item : -1;
}

void GriddedButton::placeIcon(int item, bool highlighted)
{
    // A highlighted icon fills its cell; otherwise the margin is taken off on all four sides, so a
    // cell of 20 with a margin of 2 shows an icon of 16.
    const QRectF rect = runtime::inflated(cellRect(item), highlighted ? 0 : -m_cell.margin());
    m_icons[item]->setPosition(rect.topLeft());
    m_icons[item]->setActualSize(rect.width(), rect.height());
}

void GriddedButton::drawBackground()
{
    graphics().clear();
    graphics().beginFill(backgroundColor, backgroundAlpha);
    // The top edge moves down by one cell, which leaves the first item's row without a background.
    graphics().drawRect(gridRect().adjusted(0, m_cell.size(), 0, 0));
}

void GriddedButton::select(int item)
{
    if (item == m_selected)
        return;
    if (m_selected >= 0)
        placeIcon(m_selected, false);
    // Set before the event goes out, so that the event and its listeners see the new selection.
    m_selected = item;
    if (item >= 0)
        placeIcon(item, true);
    announceItem(GriddedButtonEvent::SELECTION_CHANGED);
}

void GriddedButton::releaseIcon()
{
    // The flag is cleared before the event is sent, so a listener that folds the button does not
    // cause a second click.
    if (!std::exchange(m_pressed, false))
        return;
    placeIcon(m_selected, true);
    announceItem(GriddedButtonEvent::ICON_CLICKED);
}

void GriddedButton::announceItem(std::string_view type)
{
    dispatchEvent(GriddedButtonEvent(type, m_index, m_selected, selecteditem()));
}

void GriddedButton::fold()
{
    // Holds the button during the call, since listeners of the events sent below may let go of it.
    const auto pinned = pin();
    // Must come before the selection is dropped, because the click names the selected item.
    // Folding during a press therefore reports a click as well.
    releaseIcon();
    select(-1);
    request(m_folding);
}

void GriddedButton::request(Movement& movement)
{
    if (!m_catcher)
        return;
    const auto pinned = pin();
    drawBackground();
    if (m_unfolding.effect.isPlaying() || m_folding.effect.isPlaying())
        ++movement.pending;
    else
        movement.effect.play();
}

void GriddedButton::movementEnded(Movement& movement)
{
    const auto pinned = pin();
    // Opposite requests cancel in pairs. If an unfolding ends with two folds and one unfold
    // waiting, one fold is left; it is taken off the count and played below.
    const int cancelled = std::min(m_unfolding.pending, m_folding.pending);
    m_unfolding.pending -= cancelled;
    m_folding.pending -= cancelled;

    m_collapsed = &movement == &m_folding;
    m_mask->setPosition(movement.effect.to);
    // A request for the movement that has just ended is met.
    movement.pending = 0;
    if (Movement& opposite = m_collapsed ? m_unfolding : m_folding; opposite.pending > 0) {
        --opposite.pending;
        opposite.effect.play();
    } else {
        // Sent only when no opposite movement follows, so listeners do not hear of an end state
        // that is left at once.
        dispatchEvent(GriddedButtonEvent(movement.endType, m_index));
    }
}

void GriddedButton::activate(bool on)
{
    if (!m_catcher || std::exchange(m_active, on) == on)
        return;
    if (on) {
        m_catcher->addEventListener(MouseEvent::ROLL_OVER, this, &GriddedButton::onRollOver);
        m_catcher->addEventListener(MouseEvent::ROLL_OUT, this, &GriddedButton::onRollOut);
        return;
    }
    // The roll-out that would end these and fold the grid is no longer heard.
    const bool isUnderPointer = m_catcher->hasEventListener(MouseEvent::MOUSE_MOVE);
    // The question above must come first: the MOUSE_MOVE listener is there only between roll-over
    // and roll-out, and this call removes it.
    m_catcher->removeEventListeners(this);
    if (isUnderPointer)
        fold();
}

void GriddedButton::onRollOver()
{
    m_catcher->addEventListener(MouseEvent::MOUSE_MOVE, this, &GriddedButton::onMove);
    m_catcher->addEventListener(MouseEvent::MOUSE_DOWN, this, &GriddedButton::onPress);
    m_catcher->addEventListener(MouseEvent::MOUSE_UP, this, &GriddedButton::onRelease);
    request(m_unfolding);
}

void GriddedButton::onRollOut()
{
    // Nothing to undo if no roll-over was heard, as when the button was activated with the pointer
    // already on it.
    if (!m_catcher->hasEventListener(MouseEvent::MOUSE_MOVE))
        return;
    for (const std::string_view type : {MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
        m_catcher->removeEventListeners(type, this);
    fold();
}

void GriddedButton::onMove(MouseEvent& event)
{
    const auto pinned = pin();
    // The selection stands still during a press, so the drag events name the pressed item wherever
    // the pointer goes.
    if (m_pressed)
        announceItem(GriddedButtonEvent::ICON_DRAG);
    else
        select(itemAt(globalToLocal(event.stagePosition)));
}

void GriddedButton::onPress(MouseEvent& event)
{
    const auto pinned = pin();
    event.stopPropagation();
    // A finger comes down without having moved here first.
    select(itemAt(globalToLocal(event.stagePosition)));
    if (m_selected >= 0 && !std::exchange(m_pressed, true))
        m_icons[m_selected]->setPosition(cellRect(m_selected).topLeft() + pressedOffset);
}

void GriddedButton::onRelease(MouseEvent& event)
{
    // A drag that began elsewhere must hear of its end.
    if (m_pressed)
        event.stopPropagation();
    releaseIcon();
}

} // namespace dravlo::diagram
