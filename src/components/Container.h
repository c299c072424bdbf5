#pragma once

#include "components/UIComponent.h"

namespace components {

/// A component that sizes and places other components: its *content*, added with `addContent`.
///
/// What is added with plain `addChild` is a raw child: it lies above the content and is neither laid out nor scrolled.
/// Content that is removed or given another parent, by whatever call, stops being content.
///
/// `updateDisplayList` clears the container's graphics and draws the frame of `drawFrame`; a subclass draws after it.
class Container : public UIComponent {
public:
    ~Container() override;

    template <class T>
    std::shared_ptr<T> addContent(std::shared_ptr<T> child)
    {
        addContentAt(child, numContent());
        return child;
    }
    /// The index counts content only, and is clamped.
    void addContentAt(std::shared_ptr<UIComponent> child, int index);
    /// Answers the removed component, or null when it was not content.
    std::shared_ptr<UIComponent> removeContent(UIComponent* child);
    void removeAllContent();

    /// Bottom to top. Walk a copy where the loop calls out.
    const std::vector<UIComponent*>& contents() const { return m_contents; }
    int numContent() const { return static_cast<int>(m_contents.size()); }
    /// Null when out of range.
    UIComponent* contentAt(int index) const;
    /// -1 for anything that is not content.
    int contentIndex(const runtime::DisplayObject* child) const;

protected:
    /// The display parent of the content.
    virtual runtime::DisplayObject& contentParent() { return *this; }
    /// Called when content has been added or removed.
    virtual void contentChanged();

    void updateDisplayList(double width, double height) override;
    void childRemoved(runtime::DisplayObject& child) override;

private:
    std::vector<UIComponent*> m_contents;
};

/// Draws a component's background, by the styles backgroundColor (none when unset), backgroundAlpha and cornerRadius,
/// and then its border.
void drawFrame(const UIComponent& component, runtime::Graphics& graphics);

/// Draws the border alone, by the styles borderStyle (none when unset or "none"), borderColor and borderThickness.
void drawBorder(const UIComponent& component, runtime::Graphics& graphics);

/// The thickness of that border.
double frameThickness(const UIComponent& component);

} // namespace components
