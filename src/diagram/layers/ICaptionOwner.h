#pragma once

namespace dravlo::diagram {

/// A lane, a panel or a column, as the buttons of its caption see it. Each operation does nothing unless it is allowed.
class ICaptionOwner {
public:
    virtual ~ICaptionOwner() = default;

    /// Whether it is no larger than its collapsed caption, whatever made it so.
    virtual bool collapsed() const = 0;
    virtual bool collapsable() const = 0;
    bool expandable() const { return collapsable(); }
    virtual bool closeable() const = 0;
    /// Whether it is being dragged by its caption.
    virtual bool dragging() const = 0;

    virtual void collapse() = 0;
    virtual void expand() = 0;
    /// Shrinks it, and then removes it unless the model refuses.
    virtual void close() = 0;
    /// Inserts a new one after it, or asks the application to.
    virtual void addSibling() = 0;
};

} // namespace dravlo::diagram
