/*
 * Implements the cycle in which setters store a value and raise a flag, and the `LayoutManager`
 * later calls the matching `validate...` step. Each flag stands for one queue entry, so many
 * changes cost one pass. A changed size wish also marks the container for measuring and layout,
 * while a component without a container takes its wish as its actual size. Moves and resizes are
 * announced by comparing with what the last event told. Styles are looked up at each `getStyle`,
 * so a change only has to notify those it may concern.
 */
#include "components/UIComponent.h"

#include "components/LayoutManager.h"
#include "components/PropertyTable.h"
#include "components/StyleManager.h"
#include "runtime/Trace.h"

#include <cmath>
#include <utility>

namespace components {

namespace {

constexpr double defaultFontSize = 10;

// NaN means "not set" but never equals itself, so a plain comparison would report a change from
// unset to unset.
bool sameLength(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameSize(QSizeF a, QSizeF b)
{
    return sameLength(a.width(), b.width()) && sameLength(a.height(), b.height());
}

qreal& lengthOf(QSizeF& size, Qt::Orientation side)
{
    return side == Qt::Horizontal ? size.rwidth() : size.rheight();
}

double finiteOrZero(double length)
{
    return std::isfinite(length) ? length : 0;
}

std::uint64_t nextSerial()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

UIComponent::UIComponent() : m_serial(nextSerial()) {}

UIComponent::~UIComponent() = default;

QString UIComponent::uid() const
{
    return "component" + QString::number(m_serial);
}

void UIComponent::setEnabled(bool enabled)
{
    if (std::exchange(m_enabled, enabled) != enabled)
        invalidateDisplayList();
}

// ---- Size and place ----

void UIComponent::setWidth(double width)
{
    setExplicitSide(Qt::Horizontal, width);
}

void UIComponent::setHeight(double height)
{
    setExplicitSide(Qt::Vertical, height);
}

// Goes through the virtual setters, so a subclass that overrides either one still sees the change.
void UIComponent::setSize(double width, double height)
{
    setWidth(width);
    setHeight(height);
}

// An infinite length counts as "not set". Unsetting leaves the actual size alone until the next
// measuring: with a measured width of 40 and an explicit width of 100, the component stays 100
// wide until `validateSize` finds the new wish of 40.
void UIComponent::setExplicitSide(Qt::Orientation side, double length)
{
    if (!std::isfinite(length))
        length = data::notANumber;
    bool changed = !sameLength(std::exchange(lengthOf(m_explicitSize, side), length), length);
    if (!std::isnan(length)) {
        lengthOf(m_percentSize, side) = data::notANumber;
        if (std::exchange(lengthOf(m_size, side), length) != length) {
            // The resize event is sent by the properties pass, so a width and a height set one
            // after the other give a single event.
            invalidateProperties();
            invalidateDisplayList();
            // Counts as a change even if the explicit size was the same. If a parent has squeezed
            // a component with an explicit width of 100 to 80, setting 100 again must make the
            // container lay out anew.
            changed = true;
        }
    }
    if (changed)
        sizeWishChanged();
}

void UIComponent::setPercentWidth(double percent)
{
    m_percentSize.setWidth(percent);
    if (!std::isnan(percent))
        m_explicitSize.setWidth(data::notANumber);
    sizeWishChanged();
}

void UIComponent::setPercentHeight(double percent)
{
    m_percentSize.setHeight(percent);
    if (!std::isnan(percent))
        m_explicitSize.setHeight(data::notANumber);
    sizeWishChanged();
}

void UIComponent::setMinWidth(double width)
{
    // The minimum is never "not set": NaN becomes 0, which keeps the `std::max` in
    // `explicitOrMeasuredWidth` meaningful.
    m_minSize.setWidth(finiteOrZero(width));
    sizeWishChanged();
}

void UIComponent::setMinHeight(double height)
{
    m_minSize.setHeight(finiteOrZero(height));
    sizeWishChanged();
}

double UIComponent::explicitOrMeasuredWidth() const
{
    // With a minimum of 50, a measured width of 30 gives 50, but an explicit width of 20 gives 20.
    return std::isnan(explicitWidth()) ? std::max(minWidth(), measuredWidth()) : explicitWidth();
}

double UIComponent::explicitOrMeasuredHeight() const
{
    return std::isnan(explicitHeight()) ? std::max(minHeight(), measuredHeight()) : explicitHeight();
}

// Leaves the explicit and percent sizes alone and asks for no measuring, so a parent can call it
// during layout without changing the child's wish.
void UIComponent::setActualSize(double width, double height)
{
    const QSizeF size(finiteOrZero(width), finiteOrZero(height));
    if (!sameSize(std::exchange(m_size, size), size))
        invalidateDisplayList();
    // Compares with the last announced size, so this also delivers a resize still pending from a
    // setter.
    announceResize();
}

void UIComponent::move(double x, double y)
{
    // The base class's setters are used because this class's own would mark the container once per
    // coordinate and leave the event to the next pass.
    Sprite::setX(x);
    Sprite::setY(y);
    // If the container is placing its content from `updateDisplayList`, its display-list flag is
    // still raised, so this asks for no second redraw.
    if (m_container && !runtime::samePoint(position(), m_announcedPosition))
        placeChanged();
    announceMove();
}

void UIComponent::setX(double x)
{
    if (sameLength(x, this->x()))
        return;
    Sprite::setX(x);
    placeChanged();
}

void UIComponent::setY(double y)
{
    if (sameLength(y, this->y()))
        return;
    Sprite::setY(y);
    placeChanged();
}

void UIComponent::setScaleX(double scale)
{
    if (sameLength(scale, scaleX()))
        return;
    Sprite::setScaleX(scale);
    placeChanged();
}

void UIComponent::setScaleY(double scale)
{
    if (sameLength(scale, scaleY()))
        return;
    Sprite::setScaleY(scale);
    placeChanged();
}

void UIComponent::sizeWishChanged()
{
    invalidateSize();
    placeChanged();
}

// With a listener, the event waits for the properties pass. Without one, the position is recorded
// as announced, so a listener added later is not told of an old move.
void UIComponent::placeChanged()
{
    // Thousands of nodes move in an animation, and hardly any has a listener.
    if (hasEventListener(MoveEvent::MOVE))
        invalidateProperties();
    else
        m_announcedPosition = position();

    if (m_container) {
        m_container->invalidateSize();
        m_container->invalidateDisplayList();
    }
}

void UIComponent::announceMove()
{
    // The record is updated before the dispatch, so a listener that moves the component again does
    // not repeat this event. Setting x to 10 and then y to 5 from (0, 0) gives one event with the
    // old position (0, 0).
    const QPointF old = std::exchange(m_announcedPosition, position());
    if (!sameLength(old.x(), x()) || !sameLength(old.y(), y()))
        dispatchEvent(MoveEvent(old));
}

void UIComponent::announceResize()
{
    const QSizeF old = std::exchange(m_announcedSize, m_size);
    if (!sameSize(old, m_size))
        dispatchEvent(ResizeEvent(old));
}

// ---- Validation ----

void UIComponent::parentChanged()
{
    if (!parent())
        return;
    // Tested before `initialize`, which raises the flag and marks everything itself. A component
    // that merely changes parents is only redrawn, and losing the parent does nothing.
    if (m_initialized)
        invalidateDisplayList();
    initialize();
}

void UIComponent::initialize()
{
    // Raised first, because the invalidations below do nothing while it is false. It also keeps a
    // call from within `createChildren` from starting over.
    if (std::exchange(m_initialized, true))
        return;
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
    LayoutManager::instance().awaitCreationComplete(*this);
    createChildren();
}

void UIComponent::invalidateProperties()
{
    // Before initialisation nothing is queued; `initialize` makes up for it. Afterwards a raised
    // flag means that the component is already in the queue.
    if (m_initialized && !std::exchange(m_propertiesInvalid, true))
        LayoutManager::instance().invalidate(LayoutManager::Properties, *this);
}

void UIComponent::invalidateSize()
{
    if (m_initialized && !std::exchange(m_sizeInvalid, true))
        LayoutManager::instance().invalidate(LayoutManager::Size, *this);
}

void UIComponent::invalidateDisplayList()
{
    if (m_initialized && !std::exchange(m_displayListInvalid, true))
        LayoutManager::instance().invalidate(LayoutManager::DisplayList, *this);
}

// Works without a parent too. Creation events and deferred calls still wait for the frame.
void UIComponent::validateNow()
{
    initialize();
    LayoutManager::instance().validate(this);
}

void UIComponent::callLater(std::function<void()> call)
{
    LayoutManager::instance().callLater(*this, std::move(call));
}

// Each step is guarded by itself, so that one failing component leaves the others of its pass up to date.

void UIComponent::validateProperties()
{
    // Lowered before the hook, unlike the other two flags, so an `invalidateProperties` from
    // within `commitProperties` queues another run.
    m_propertiesInvalid = false;
    runtime::guarded("commitProperties", [this] {
        commitProperties();
        announceMove();
        announceResize();
    });
}

void UIComponent::validateSize()
{
    runtime::guarded("measure", [this] {
        measure();
        const QSizeF wanted(explicitOrMeasuredWidth(), explicitOrMeasuredHeight());
        // An unchanged wish must not undo the size that a parent has given.
        if (sameSize(std::exchange(m_wantedSize, wanted), wanted))
            return;
        // The size pass climbs from the deepest level, so a container further up the tree is still
        // measured in this same pass.
        if (m_container)
            placeChanged();
        else
            setActualSize(wanted.width(), wanted.height());
    });
    // Lowered last, so an `invalidateSize` caused by the measuring itself is ignored and cannot
    // make the component measure again in every round.
    m_sizeInvalid = false;
}

void UIComponent::validateDisplayList()
{
    // Invalidations from within the hook are ignored because the flag is still raised. A change of
    // size is the exception: content drawn for a width of 100 is out of date if the hook ends with
    // 120, so the comparison below queues another redraw.
    const QSizeF drawnSize = m_size;
    runtime::guarded("updateDisplayList", [this] { updateDisplayList(width(), height()); });
    m_displayListInvalid = false;
    if (!sameSize(drawnSize, m_size))
        invalidateDisplayList();
}

// ---- Styles ----

data::Value UIComponent::getStyle(const QString& name) const
{
    // The search stops at the first value that is not absent. A null counts as found, so it hides
    // the lower ranks and lets `styleNumber` and its siblings give their fallback.
    data::Value style = m_styles[name];
    if (style.isAbsent() && !m_styleName.isEmpty())
        style = StyleManager::getStyleDeclaration('.' + m_styleName)[name];
    if (style.isAbsent())
        style = m_defaultStyles[name];
    if (style.isAbsent())
        style = StyleManager::getStyleDeclaration(styleType())[name];
    if (style.isAbsent() && StyleManager::isInheritingStyle(name)) {
        // Asks the parent's whole chain, including its style class and type, not just its own
        // styles.
        if (const UIComponent* above = parentComponent())
            return above->getStyle(name);
    }
    return style;
}

void UIComponent::setStyle(const QString& name, const data::Value& value)
{
    // Clearing a style that is not set ends here too, since both sides are absent.
    if (m_styles[name] == value)
        return;
    if (value.isAbsent())
        m_styles.remove(name);
    else
        m_styles.set(name, value.deepCopy());
    notifyStyleChanged(name);
}

void UIComponent::setStyleName(const QString& name)
{
    // The empty name says that any style may have changed, so the components beneath are told as
    // well.
    if (std::exchange(m_styleName, name) != name)
        notifyStyleChanged({});
}

void UIComponent::setDefaultStyles(data::Value styles)
{
    m_defaultStyles = std::move(styles);
    invalidateSize();
    invalidateDisplayList();
}

void UIComponent::notifyStyleChanged(const QString& name)
{
    styleChanged(name);
    if (!name.isEmpty() && !StyleManager::isInheritingStyle(name))
        return;

    // Walks the whole subtree with a list of its own instead of recursion. Nodes that are not
    // components are passed through, because a component beneath them still inherits from the
    // nearest component above.
    Children heirs = children();
    while (!heirs.empty()) {
        const auto heir = std::move(heirs.back());
        heirs.pop_back();
        if (auto* component = dynamic_cast<UIComponent*>(heir.get()))
            component->styleChanged(name);
        // Read after the callback, so children that `styleChanged` has added or removed are taken
        // into account.
        heirs.insert(heirs.end(), heir->children().begin(), heir->children().end());
    }
}

void UIComponent::styleChanged(const QString& /*name*/)
{
    invalidateSize();
    invalidateDisplayList();
}

double UIComponent::styleNumber(const QString& name, double fallback) const
{
    const data::Value style = getStyle(name);
    const double number = style.isNullish() ? fallback : style.toNumber();
    return std::isfinite(number) ? number : fallback;
}

runtime::Rgb UIComponent::styleColor(const QString& name, runtime::Rgb fallback) const
{
    return toRgb(getStyle(name), fallback);
}

QString UIComponent::styleText(const QString& name, const QString& fallback) const
{
    const data::Value style = getStyle(name);
    return style.isNullish() ? fallback : style.toString();
}

bool UIComponent::styleFlag(const QString& name, bool fallback) const
{
    const data::Value style = getStyle(name);
    // The text "false" counts as false, whatever `toBool` makes of a text.
    return style.isNullish() ? fallback : style.toBool() && style.toString() != "false";
}

runtime::TextFormat UIComponent::textFormat() const
{
    runtime::TextFormat format;
    format.font = styleText("fontFamily", format.font);
    format.size = styleNumber("fontSize", defaultFontSize);
    format.color = styleColor("color");
    // Only the exact word counts: a `fontWeight` of "700" is not bold.
    format.bold = styleText("fontWeight") == "bold";
    format.italic = styleText("fontStyle") == "italic";
    format.underline = styleText("textDecoration") == "underline";
    format.align = runtime::textAlignFromName(styleText("textAlign"));
    return format;
}

// ---- Properties by name ----

const PropertyTable& UIComponent::propertyTable() const
{
    // Built once, at the first call. Some members, such as `name`, are inherited, and a pointer to
    // one has the type of the class that declares it; `bindProperty` therefore deduces the
    // getter's and the setter's class separately. Calls through these pointers stay virtual, so an
    // overridden `setWidth` is honoured.
    static const PropertyTable table(nullptr,
                                     {
                                         bindProperty("name", &UIComponent::name, &UIComponent::setName),
                                         bindProperty("x", &UIComponent::x, &UIComponent::setX),
                                         bindProperty("y", &UIComponent::y, &UIComponent::setY),
                                         bindProperty("width", &UIComponent::width, &UIComponent::setWidth),
                                         bindProperty("height", &UIComponent::height, &UIComponent::setHeight),
                                         bindProperty("alpha", &UIComponent::alpha, &UIComponent::setAlpha),
                                         bindProperty("rotation", &UIComponent::rotation, &UIComponent::setRotation),
                                         bindProperty("visible", &UIComponent::visible, &UIComponent::setVisible),
                                         bindProperty("enabled", &UIComponent::enabled, &UIComponent::setEnabled),
                                         bindProperty("toolTip", &UIComponent::toolTip, &UIComponent::setToolTip),
                                         bindProperty("styleName", &UIComponent::styleName, &UIComponent::setStyleName),
                                     });
    return table;
}

bool UIComponent::setProperty(const QString& name, const data::Value& value)
{
    // `propertyTable` is virtual, so the lookup uses the table of the component's actual class.
    const Property* found = propertyTable().find(name);
    if (found)
        found->set(*this, value);
    return found != nullptr;
}

data::Value UIComponent::property(const QString& name) const
{
    const Property* found = propertyTable().find(name);
    return found ? found->get(*this) : data::Value();
}

bool UIComponent::hasProperty(const QString& name) const
{
    // A property in the table counts even while its value is absent. The second test covers
    // subclasses that answer further names by overriding `property`.
    return propertyTable().find(name) || !property(name).isAbsent();
}

} // namespace components
