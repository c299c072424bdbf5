/*
 * Holds a list of items and one selected index, and shows the choice in a label or, with
 * autocompletion, in a text field. open() builds a new DropDownList, fillDropDown() filters the
 * items into its rows, and m_listedItems leads from a row back to its item. Taps and the Enter
 * keys both end in chooseHighlighted(), which closes the list, selects the item and reports the
 * change. The open list is a child of a canvas or the stage, not of this object, so its position,
 * width and removal have to be managed from here.
 */
#include "components/controls/ComboBox.h"

#include "components/Canvas.h"
#include "components/PropertyTable.h"
#include "components/controls/DropDownList.h"
#include "components/controls/Label.h"
#include "components/controls/Look.h"
#include "components/controls/TextInput.h"
#include "runtime/display/Stage.h"
#include "runtime/input/KeyboardEvent.h"
#include "runtime/input/MouseEvent.h"
#include "runtime/text/TextField.h"

#include <algorithm>

namespace components {

using runtime::Event;
using runtime::KeyboardEvent;
using runtime::MouseEvent;

namespace {

constexpr double textInsetInFontSizes = 0.6;
/// The arrow's room and the rows' height, in font sizes.
constexpr double arrowRoom = 2;
constexpr double rowRoom = 2.2;

} // namespace

ComboBox::~ComboBox()
{
    // The list's parent also holds it, so it would stay on screen if the combo box merely dropped
    // its own pointer.
    if (m_dropDown)
        m_dropDown->removeFromParent();
}

void ComboBox::init()
{
    hearStage();
    setCursor(Qt::PointingHandCursor);
    setFocusable(true);
    m_label = addChild(runtime::make<Label>());
    addEventListener(MouseEvent::CLICK, this, &ComboBox::onClick);
    addEventListener(KeyboardEvent::KEY_DOWN, this, &ComboBox::onKeyDown);
}

// ---- Items and selection ----

void ComboBox::setDataProvider(const data::Value& items)
{
    // Anything other than a list, such as a map, is replaced by a new list of its values.
    m_items = items.isList() ? items : data::Value::list(items.values());
    m_selectedIndex = m_items.isEmpty() ? -1 : 0;
    refreshItems();
}

void ComboBox::addItem(const data::Value& item)
{
    m_items.append(item);
    refreshItems();
}

void ComboBox::refreshItems()
{
    showSelection();
    if (m_dropDown)
        fillDropDown();
}

void ComboBox::setLabelField(const QString& field)
{
    m_labelField = field;
    refreshItems();
}

QString ComboBox::itemToLabel(const data::Value& item) const
{
    return (item.isMap() ? item[m_labelField] : item).toString();
}

void ComboBox::setSelectedIndex(int index)
{
    m_selectedIndex = index >= 0 && index < m_items.size() ? index : -1;
    refreshItems();
}

void ComboBox::setSelectedItem(const data::Value& item)
{
    int index = 0;
    // Without a match the loop ends at size(), which setSelectedIndex() turns into -1.
    while (index < m_items.size() && !m_items[index].strictlyEquals(item))
        ++index;
    setSelectedIndex(index);
}

void ComboBox::showSelection()
{
    const QString label = itemToLabel(selectedItem());
    m_label->setText(label);
    // While m_typed is set the field belongs to the user, and a refresh must not overwrite the
    // text being typed.
    if (m_input && !m_typed && m_input->text() != label)
        m_input->setText(label);
}

void ComboBox::setAutoCompleteEnabled(bool enabled)
{
    if (enabled == autoCompleteEnabled())
        return;
    // Closing first clears m_typed, so the showSelection() below can fill a new field with the
    // selected label.
    close();
    if (enabled) {
        m_input = addChild(runtime::make<runtime::TextField>());
        m_input->setEditable(true);
        m_input->addEventListener(Event::CHANGE, this, &ComboBox::onTyping);
    } else {
        std::exchange(m_input, nullptr)->removeFromParent();
    }
    // The label is hidden but still receives the text, because measure() takes its height from it.
    m_label->setVisible(!enabled);
    showSelection();
    invalidateDisplayList();
}

void ComboBox::setEnabled(bool enabled)
{
    UIComponent::setEnabled(enabled);
    setMouseChildren(enabled);
    if (!enabled)
        close();
}

// ---- The open list ----

void ComboBox::open()
{
    // The stage is needed below, so nothing opens without one. Callers must therefore check
    // m_dropDown after calling open().
    if (m_dropDown || !enabled() || !stage())
        return;

    const data::Value colors = getStyle("alternatingItemColors");
    const runtime::TextFormat format = textFormat();
    // With no colours given, the rows are paper-coloured. With just one, both kinds of row share
    // it and no stripes appear.
    const runtime::Rgb rowColor = toRgb(colors[0], look::paper);
    m_dropDown = runtime::make<DropDownList>(DropDownList::Look{
        format, std::max(look::controlHeight, format.size * rowRoom), rowColor, toRgb(colors[1], rowColor)});
    m_dropDown->setWidth(width());
    m_dropDown->addEventListener(Event::CHANGE, this, &ComboBox::chooseHighlighted);

    // Up there the list is clear of its neighbours and of the symbol's filters, yet pans and hides with the drawing.
    runtime::DisplayObject* host = stage();
    // Each pass moves one canvas further out, so the last one found, the outermost, becomes the
    // host.
    for (auto* canvas = ancestor<Canvas>(); canvas; canvas = canvas->ancestor<Canvas>())
        host = canvas;
    host->addChild(m_dropDown);
    // Filling also places the list, which needs its parent, so this has to follow addChild().
    fillDropDown();

    // Registered under the list, so that close() can remove it by that owner. Presses on the list
    // itself don't arrive here, since DropDownList stops them; presses on the combo box are left
    // to onClick().
    stage()->addEventListener(MouseEvent::MOUSE_DOWN, m_dropDown.get(), [this](MouseEvent& event) {
        if (!contains(event.targetAs<runtime::DisplayObject>()))
            close();
    });
    invalidateDisplayList();
}

void ComboBox::close()
{
    // Must come before showSelection() below, which then puts the selected label back in place of
    // unfinished typing.
    m_typed.reset();
    // The member becomes null before the rest runs, so a nested close() finds no list to take down
    // again.
    if (const auto list = std::exchange(m_dropDown, nullptr)) {
        if (list->stage())
            list->stage()->removeEventListeners(list.get());
        // The tree may be in the middle of losing this combo box, so the list only hides for now.
        list->setVisible(false);
        list->callLater([list = list.get()] { list->removeFromParent(); });
        invalidateDisplayList();
    }
    showSelection();
}

void ComboBox::removedFromStage()
{
    close();
}

void ComboBox::fillDropDown()
{
    QStringList rows;
    m_listedItems.clear();
    for (int index = 0; index < m_items.size(); ++index) {
        const QString label = itemToLabel(m_items[index]);
        // For Red, Green and Blue, typing "bl" leaves one row, and m_listedItems becomes {2}: row
        // 0 stands for item 2.
        if (!m_typed || label.contains(*m_typed, Qt::CaseInsensitive)) {
            rows.append(label);
            m_listedItems.push_back(index);
        }
    }
    m_dropDown->setRows(rows, rowCount);
    // Typing highlights the first match, ready for Enter; if nothing matches, the list turns 0
    // into -1. Unfiltered rows are numbered like the items, so the selected index serves as the
    // row.
    m_dropDown->setHighlightedRow(m_typed ? 0 : m_selectedIndex);
    placeDropDown();
}

void ComboBox::placeDropDown()
{
    const runtime::DisplayObject* host = m_dropDown->parent();
    const auto* canvas = dynamic_cast<const Canvas*>(host);
    const double hostHeight = canvas ? canvas->height() : stage()->stageHeight();
    // The fit is tested in the host's coordinates, so that any scaling or offset between it and
    // the combo box counts.
    const QTransform toHost = matrixTo(host);
    const double listHeight = m_dropDown->height();

    const bool fitsBelow = toHost.map(QPointF(0, height() + listHeight)).y() <= hostHeight;
    const bool fitsAbove = toHost.map(QPointF(0, -listHeight)).y() >= 0;
    // Below is preferred, even when neither side fits. Unscaled at y = 500 in a host 600 high, a
    // combo box 22 high with a list of 110 would reach 632, so the list goes above, starting at
    // 390.
    m_dropDown->setMatrix(QTransform::fromTranslate(0, !fitsBelow && fitsAbove ? -listHeight : height()) * toHost);
}

void ComboBox::chooseHighlighted()
{
    const auto pinned = pin();
    // The row has to be read before close() clears m_dropDown. The m_listedItems used afterwards
    // survive the closing.
    const int row = m_dropDown ? m_dropDown->highlightedRow() : -1;
    close();
    if (row < 0 || m_listedItems[row] == m_selectedIndex)
        return;
    setSelectedIndex(m_listedItems[row]);
    dispatchEvent(Event(Event::CHANGE));
}

// ---- Input ----

void ComboBox::onClick(MouseEvent& event)
{
    event.stopPropagation();
    if (m_dropDown) {
        // A click into the text field leaves the list open, while one elsewhere on the combo box
        // closes it.
        if (event.target() != m_input.get())
            close();
        return;
    }
    open();
    if (m_input && m_dropDown) {
        stage()->setFocus(m_input.get());
        m_input->selectAll();
    }
}

void ComboBox::onTyping(Event& event)
{
    // The field's own change must not pass for a choice.
    event.stopPropagation();
    // Set before open(), so that the new list is filtered from the start.
    m_typed = m_input->text();
    if (m_dropDown)
        fillDropDown();
    else
        open();
}

void ComboBox::onKeyDown(KeyboardEvent& event)
{
    if (!m_dropDown)
        return;
    // This is -1 when no item matches, and Down then keeps the highlight at none. With rows but no
    // highlight, Down goes from -1 to 0.
    const int lastRow = static_cast<int>(m_listedItems.size()) - 1;
    switch (event.key) {
    case Qt::Key_Down:
        m_dropDown->setHighlightedRow(std::min(m_dropDown->highlightedRow() + 1, lastRow));
        break;
    case Qt::Key_Up:
        m_dropDown->setHighlightedRow(std::max(m_dropDown->highlightedRow() - 1, 0));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseHighlighted();
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        // Other keys leave here before the event is stopped, so they keep their usual effect, such
        // as typing.
        return;
    }
    event.preventDefault();
    event.stopPropagation();
}

// ---- Looks ----

void ComboBox::measure()
{
    constexpr double defaultWidth = 160;
    setMeasuredSize(defaultWidth, std::max(look::controlHeight, m_label->measuredHeight()));
}

void ComboBox::updateDisplayList(double width, double height)
{
    const runtime::TextFormat format = textFormat();
    // A font size of 12 gives the arrow 24, but a combo box only 40 wide limits it to 20.
    const double arrowWidth = std::min(format.size * arrowRoom, width / 2);
    const double alpha = enabled() ? 1 : look::disabledAlpha;

    graphics().clear();
    look::drawPlate(graphics(), {0, 0, width, height}, toRgb(getStyle("fillColors")[0], look::paper),
                    m_dropDown ? look::accent : look::border);

    const QPointF middle(width - arrowWidth / 2 - 2, height / 2);
    const double reach = arrowWidth / 5;
    // The sign turns the arrow: a positive drop puts its tip below its ends, a negative one above
    // them while the list is open.
    const double drop = m_dropDown ? -reach / 2 : reach / 2;
    graphics().lineStyle(std::max(1.25, reach / 3), styleColor("iconColor", format.color), alpha * 0.75);
    graphics().moveTo(middle + QPointF(-reach, -drop));
    graphics().lineTo(middle + QPointF(0, drop));
    graphics().lineTo(middle + QPointF(reach, -drop));

    const double textInset = textInsetInFontSizes * format.size;
    const QRectF textBox(textInset, 0, width - textInset - arrowWidth, height);
    m_label->move(textBox.x(), 0);
    m_label->setSize(textBox.width(), height);
    m_label->setAlpha(alpha);
    if (m_input) {
        placeLine(*m_input, format, textBox);
        m_input->setAlpha(alpha);
    }
    if (m_dropDown) {
        m_dropDown->setWidth(width);
        placeDropDown();
    }
}

const PropertyTable& ComboBox::propertyTable() const
{
    static const PropertyTable table(
        &UIComponent::propertyTable(),
        {
            bindProperty("autoCompleteEnabled", &ComboBox::autoCompleteEnabled, &ComboBox::setAutoCompleteEnabled),
            bindProperty("labelField", &ComboBox::labelField, &ComboBox::setLabelField),
        });
    return table;
}

} // namespace components
