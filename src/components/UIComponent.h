#pragma once

#include "data/Numbers.h"
#include "data/Value.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextFormat.h"

namespace components {

class PropertyTable;

/// Tells that a component has moved inside its parent. Like `ResizeEvent` it is sent at once by `move` and
/// `setActualSize`, and in the next validation pass for the setters, so that x and y arrive together.
class MoveEvent final : public runtime::Event {
public:
    static constexpr std::string_view MOVE = "move";

    explicit MoveEvent(QPointF oldPosition) : Event(MOVE), oldPosition(oldPosition) {}

    QPointF oldPosition;
};

/// Tells that a component's size has changed. Its type is `Event::RESIZE`.
class ResizeEvent final : public runtime::Event {
public:
    explicit ResizeEvent(QSizeF oldSize) : Event(RESIZE), oldSize(oldSize) {}

    QSizeF oldSize;
};

/// A sprite with a size and styles, which brings itself up to date at most once a frame.
///
/// Setters only note what is out of date (`invalidate...`). Before the next frame is painted the `LayoutManager` calls
/// `commitProperties` from the top of the tree down, `measure` from the leaves up, and `updateDisplayList` from the top
/// down. This starts when the component first gets a parent, whether or not it is on a stage.
///
/// Sizes are in the component's own coordinates: setting one never scales, and scaling never changes one. A component
/// takes its explicit size, else its measured size, unless it is content of a `Container`, which then decides.
///
/// A subclass that overrides `parentChanged` must call this class's.
class UIComponent : public runtime::Sprite {
public:
    /// Dispatched once, in the frame that first validates the component; children come before their parent.
    static constexpr std::string_view CREATION_COMPLETE = "creationComplete";

    UIComponent();
    ~UIComponent() override;

    /// Unique among the components of this process.
    QString uid() const;

    /// The nearest ancestor that is a component.
    UIComponent* parentComponent() const { return ancestor<UIComponent>(); }

    bool enabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);

    // ---- Size and place. NaN stands for "not set". ----

    double width() const override { return m_size.width(); }
    double height() const override { return m_size.height(); }
    QSizeF size() const { return {width(), height()}; }
    /// Sets the explicit and, at once, the actual size, and drops the percent size. NaN only unsets the explicit one.
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// `setWidth`, then `setHeight`.
    void setSize(double width, double height);

    double explicitWidth() const { return m_explicitSize.width(); }
    double explicitHeight() const { return m_explicitSize.height(); }

    /// A share, from 0 to 100, of the room in the container. Setting one drops the explicit size.
    double percentWidth() const { return m_percentSize.width(); }
    double percentHeight() const { return m_percentSize.height(); }
    void setPercentWidth(double percent);
    void setPercentHeight(double percent);

    /// Limits what measuring, percent sizes and dividers give; an explicit size may be smaller.
    double minWidth() const { return m_minSize.width(); }
    double minHeight() const { return m_minSize.height(); }
    void setMinWidth(double width);
    void setMinHeight(double height);

    double measuredWidth() const { return m_measuredSize.width(); }
    double measuredHeight() const { return m_measuredSize.height(); }
    double explicitOrMeasuredWidth() const;
    double explicitOrMeasuredHeight() const;

    /// How a parent sizes and places a child without touching what the child asks for.
    virtual void setActualSize(double width, double height);
    void move(double x, double y);

    void setX(double x) override;
    void setY(double y) override;
    void setScaleX(double scale) override;
    void setScaleY(double scale) override;

    // ---- Validation ----

    /// Runs `createChildren` unless that has happened. Getting a parent does this.
    void initialize();
    /// True from the start of `createChildren`.
    bool initialized() const { return m_initialized; }

    void invalidateProperties();
    void invalidateSize();
    void invalidateDisplayList();
    /// Brings this component and those beneath it up to date without waiting for a frame.
    void validateNow();

    /// Calls `call` once, after the next validation pass, unless this component has ended by then.
    void callLater(std::function<void()> call);

    // ---- Styles ----

    /// The first of: the component's own style, that of its style class, its default styles, that of its type; then,
    /// for the text styles, the parent's. Absent when none has it.
    virtual data::Value getStyle(const QString& name) const;
    /// An absent value clears the style. Setting the value that the style already has does nothing.
    virtual void setStyle(const QString& name, const data::Value& value);
    void clearStyle(const QString& name) { setStyle(name, {}); }
    bool hasOwnStyle(const QString& name) const { return m_styles.has(name); }

    /// The style class: the declaration registered with the `StyleManager` under "." and this name.
    const QString& styleName() const { return m_styleName; }
    void setStyleName(const QString& name);

    /// These give the fallback for a style that is absent, null or unreadable.
    double styleNumber(const QString& name, double fallback = 0) const;
    runtime::Rgb styleColor(const QString& name, runtime::Rgb fallback = 0) const;
    QString styleText(const QString& name, const QString& fallback = {}) const;
    bool styleFlag(const QString& name, bool fallback = false) const;
    /// From the text styles: fontFamily, fontSize, fontWeight, fontStyle, textDecoration, textAlign and color.
    runtime::TextFormat textFormat() const;

    /// Called with the name of a changed style, or an empty name when any may have changed. Asks for a new measuring
    /// and a redraw.
    virtual void styleChanged(const QString& name);

    // ---- Properties by name, for stored records ----

    /// False when the component has no such property.
    virtual bool setProperty(const QString& name, const data::Value& value);
    /// Absent when the component has no such property.
    virtual data::Value property(const QString& name) const;
    bool hasProperty(const QString& name) const;

protected:
    virtual void createChildren() {}
    virtual void commitProperties() {}
    /// Calls `setMeasuredSize`. It runs for a component with an explicit size too.
    virtual void measure() {}
    /// Draws, and sizes and places the children. Asking for another redraw from in here has no effect.
    virtual void updateDisplayList(double /*width*/, double /*height*/) {}

    void setMeasuredSize(double width, double height) { m_measuredSize = {width, height}; }

    /// The type selector under which the `StyleManager` is asked, such as "Gauge".
    virtual QString styleType() const { return {}; }
    /// A map of styles that rank below the style class and above the type. It is shared, so it can be a static.
    void setDefaultStyles(data::Value styles);

    /// A subclass with properties of its own answers a static table that extends its base class's.
    virtual const PropertyTable& propertyTable() const;

    void parentChanged() override;

private:
    friend class Container;
    friend class LayoutManager;

    void validateProperties();
    void validateSize();
    void validateDisplayList();

    void setExplicitSide(Qt::Orientation side, double length);
    void sizeWishChanged();
    void placeChanged();
    void announceMove();
    void announceResize();
    void notifyStyleChanged(const QString& name);

    /// The container that has this component as content.
    UIComponent* m_container = nullptr;

    QSizeF m_size{0, 0};
    QSizeF m_explicitSize{data::notANumber, data::notANumber};
    QSizeF m_percentSize{data::notANumber, data::notANumber};
    QSizeF m_minSize{0, 0};
    QSizeF m_measuredSize{0, 0};
    /// The explicit or measured size as of the last measuring.
    QSizeF m_wantedSize{0, 0};
    /// What the last move and resize events told.
    QPointF m_announcedPosition;
    QSizeF m_announcedSize{0, 0};

    data::Value m_styles;
    data::Value m_defaultStyles;
    QString m_styleName;

    std::uint64_t m_serial;
    bool m_enabled = true;
    bool m_initialized = false;
    bool m_propertiesInvalid = false;
    bool m_sizeInvalid = false;
    bool m_displayListInvalid = false;
};

} // namespace components
