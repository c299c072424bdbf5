#pragma once

#include "components/PointerDrag.h"
#include "diagram/ui/DiagramObjectUI.h"

namespace dravlo::diagram {

class AnnotateButton;
class GriddedButtonBar;
class GriddedButtonEvent;

/// The selection frame of a sprite or a group: eight knobs that resize it, a button that gives it a caption, and a
/// bar of symbols that can be dragged out as new, linked sprites. An object that cannot be resized gets an outline
/// in place of the knobs; button and bar appear only in a view that allows drops, and are built when first shown.
///
/// While a knob is dragged only the frame changes. The object takes the frame's inner box at the release.
class DiagramSpriteUI final : public DiagramObjectUI {
public:
    /// Between the object and the knobs.
    static constexpr double MARGIN = 2;
    static constexpr double KNOBSIZE = 8;
    static constexpr double MINSIZE = (MARGIN + KNOBSIZE) * 2 + 1;

    enum Knob {
        HIT_LEFTTOP,
        HIT_RIGHTTOP,
        HIT_CENTERTOP,
        HIT_LEFTBOTTOM,
        HIT_RIGHTBOTTOM,
        HIT_CENTERBOTTOM,
        HIT_LEFTCENTER,
        HIT_RIGHTCENTER,
    };

    explicit DiagramSpriteUI(DiagramObject* source);

    double width() const override { return m_size.width(); }
    double height() const override { return m_size.height(); }
    double outerwidth() const override { return width(); }
    double outerheight() const override { return height(); }
    QRectF innerbox() const override;
    bool locked() const override { return m_resize.active(); }

    /// Null until first shown.
    GriddedButtonBar* linkBar() const { return m_linkBar.get(); }
    AnnotateButton* annotateButton() const { return m_annotateButton.get(); }

    void draw() override;
    int hitTest(QPointF point) override;
    void update() override;
    void fitToObject() override;
    void clear() override;
    /// Starts a resize. Throws INTERNAL for a code that is no knob's.
    void execute(int hit, runtime::MouseEvent* event = nullptr) override;
    void libraryStylesChanged(const SVGAssetLibraryEvent& event) override;
    void activate(bool on) override;

protected:
    void actionRunningHandler(ActionsManagerEvent&) override { activateLinkBar(false); }
    void actionStoppedHandler(ActionsManagerEvent&) override { activateLinkBar(true); }

private:
    QRectF outerbox() const { return {position(), m_size}; }
    void setOuterbox(const QRectF& box);
    QRectF knobRect(Knob knob) const;
    void drawKnobs();
    void drawOutline();

    bool isEditable() const;
    void placeAnnotateButton();
    void placeLinkBar();
    /// Tells whether there is a bar with anything to offer.
    bool refreshLinkBar();
    void activateLinkBar(bool on);
    void onAnnotateClick();
    void onIconDrag(const GriddedButtonEvent& event);

    /// Shift keeps `aspectRatio`, the width by the height when the resize began.
    void resizeStep(const runtime::MouseEvent& event, Knob knob, double aspectRatio);
    void finishResize();
    void announce(std::string_view type);

    QSizeF m_size;
    components::PointerDrag m_resize;
    std::shared_ptr<AnnotateButton> m_annotateButton;
    std::shared_ptr<GriddedButtonBar> m_linkBar;
    bool m_linkBarActive = false;
};

} // namespace dravlo::diagram
