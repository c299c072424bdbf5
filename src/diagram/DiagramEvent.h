#pragma once

#include "diagram/PropertyValue.h"
#include "runtime/events/Event.h"

namespace dravlo::diagram {

/// Announces a change of a drawing. It is dispatched on the view after the change was applied and the model was told,
/// so it cannot be refused. Its elements live at least as long as the dispatch.
class DiagramEvent final : public runtime::Event {
public:
    static constexpr std::string_view ELEMENT_REMOVED = "elementRemoved";
    /// With `property`, `value` and `shapeid`.
    static constexpr std::string_view ELEMENT_PROPERTY_CHANGED = "elementPropertyChanged";
    /// The element already has its data-object id.
    static constexpr std::string_view ELEMENT_CREATED = "elementCreated";
    static constexpr std::string_view ELEMENT_MOVED = "elementMoved";
    static constexpr std::string_view ELEMENT_START_MOVE = "elementStartMove";
    /// Once for each element, after the whole document was read.
    static constexpr std::string_view ELEMENT_LOADED = "elementLoaded";
    static constexpr std::string_view ELEMENT_AFFILATED = "elementaffilated";
    static constexpr std::string_view ELEMENT_RESIZE_STARTED = "elementResizeStarted";
    static constexpr std::string_view ELEMENT_RESIZE_FINISHED = "elementResizeFinished";
    static constexpr std::string_view ELEMENT_RESIZE_PROGRESS = "elementResizeProgress";

    static constexpr std::string_view SELECTION_CHANGED = "selectionChanged";
    static constexpr std::string_view SELECTION_REMOVED = "selectionRemoved";

    // `oldvalue` holds the lane, column or scope name that was left.
    static constexpr std::string_view SPRITE_LANECHANGED = "spriteLaneChanged";
    static constexpr std::string_view SPRITE_COLUMNCHANGED = "columnChanged";
    static constexpr std::string_view LINK_SCOPECHANGED = "linkScopeChanged";

    // An add button was pressed while the application does the creating; `idx` tells where.
    static constexpr std::string_view LANE_CREATIONREQUEST = "laneCreationRequest";
    static constexpr std::string_view PANEL_CREATIONREQUEST = "panelCreationRequest";
    static constexpr std::string_view COLUMN_CREATIONREQUEST = "columnCreationRequest";

    static constexpr std::string_view DIAGRAM_MODIFIED = "diagramModified";
    static constexpr std::string_view DIAGRAM_LANE_CAPTION_DOUBLE_CLICKED = "diagramLaneCaptionDoubleClicked";
    static constexpr std::string_view DIAGRAM_PANEL_CAPTION_DOUBLE_CLICKED = "diagramPanelCaptionDoubleClicked";
    static constexpr std::string_view DIAGRAM_COLUMN_CAPTION_DOUBLE_CLICKED = "diagramColumnCaptionDoubleClicked";
    /// Without an element when no group could be formed.
    static constexpr std::string_view DIAGRAM_GROUP_CREATED = "diagramGroupCreated";
    static constexpr std::string_view DIAGRAM_GROUP_UNGROUPED = "diagramGroupUngrouped";

    static constexpr std::string_view DIAGRAM_LINK_MODE_SET = "diagramLinkMode";
    static constexpr std::string_view DIAGRAM_HAND_MODE_SET = "diagramHandMode";
    static constexpr std::string_view DIAGRAM_DEFAULT_MODE_SET = "diagramDefaultMode";
    /// For applications with a zoom mode of their own; the view never sends it.
    static constexpr std::string_view DIAGRAM_ZOOM_MODE_SET = "diagramZoomMode";
    static constexpr std::string_view DIAGRAM_TRANSFORM_MODE_SET = "diagramTransformMode";

    // Key commands that the view leaves to the application.
    static constexpr std::string_view SELECTION_COPIED = "elementCopied";
    static constexpr std::string_view SELECTION_PASTED = "elementPasted";
    static constexpr std::string_view SELECTION_DUPLICATED = "elementDuplicated";
    static constexpr std::string_view DIAGRAM_UNDO = "diagramUndo";

    explicit DiagramEvent(std::string_view type, IDiagramElement* element = nullptr) : Event(type), m_element(element)
    {
    }

    /// Null for events about the selection or a mode.
    IDiagramElement* diagramelement() const { return m_element; }

    QString property;
    PropertyValue value;
    PropertyValue oldvalue;
    /// The changed text element's shape id, "annotation" for a caption, or the symbol id for a composition.
    QString shapeid;
    int idx = 0;
    /// Of the panel, in a lane creation request.
    QString dataobjectid;

private:
    IDiagramElement* m_element;
};

} // namespace dravlo::diagram
