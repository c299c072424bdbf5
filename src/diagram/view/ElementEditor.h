#pragma once

#include "diagram/ui/Utils.h"

#include <memory>
#include <vector>

namespace dravlo::diagram {

class DiagramAnnotation;
class DiagramColumn;
class DiagramLane;
class DiagramLink;
class DiagramObject;
class DiagramPanel;
class DiagramSprite;
class DiagramView;

/// Creates and removes the elements of a view, for the length of one call. `DiagramView` documents the operations.
///
/// Each checks all that can go wrong before it changes anything, so that listeners hear only of what has happened.
class ElementEditor final {
public:
    /// Keeps the view alive, whatever its listeners do.
    explicit ElementEditor(DiagramView& view);

    std::shared_ptr<DiagramSprite> createSprite(const QString& spriteid, std::optional<QPointF> point, bool centered,
                                                bool silent);
    std::shared_ptr<DiagramLink> createLink(DiagramObject* source, DiagramObject* target, const Path& points,
                                            bool silent);
    std::shared_ptr<DiagramAnnotation> createAnnotation(DiagramObject* object, const QString& text);
    std::shared_ptr<DiagramPanel> insertPanelAt(int index, bool silent);
    std::shared_ptr<DiagramLane> insertLaneAt(DiagramPanel* panel, int index, bool silent);
    std::shared_ptr<DiagramColumn> insertColumnAt(int index, bool silent);
    std::shared_ptr<DiagramSprite> createSpriteUponLink(const QString& spriteid, DiagramLink* link, QPointF point,
                                                        bool silent);
    bool insertExistingSpriteUponLink(DiagramSprite* sprite, DiagramLink* link, bool silent);
    bool createComposition(DiagramSprite* master, DiagramSprite* sprite, bool silent);

    bool removeObject(DiagramObject* object, bool silent);
    /// Removes without asking.
    void discard(DiagramObject& object, bool silent);
    /// Removes a whole drawing, given in the order of a walk, bottom first, without asking the model. Each object is
    /// detached and let go of as on the editing path; then the model hears of them all in one call, and listeners of
    /// removals of each. No caption's removal is a text change of its object here, as that object goes too.
    void removeDrawing(const std::vector<std::shared_ptr<DiagramObject>>& bottomFirst);
    /// The model lets go of the records of these objects, which stay where they are. Captions have none.
    void releaseRecords(const std::vector<DiagramObject*>& objects);
    int removeLinksBetweenObjects(DiagramObject* a, DiagramObject* b, bool bothDirections, bool silent);

private:
    /// A sprite that is in no layer yet; null when the library cannot build the symbol.
    std::shared_ptr<DiagramSprite> makeSprite(const QString& spriteid) const;
    void placeSprite(const std::shared_ptr<DiagramSprite>& sprite, DiagramLane& lane, QPointF point, bool centered,
                     bool silent);
    QPointF defaultSpritePoint() const;
    /// The lane of an object that is in this view's drawing.
    DiagramLane* laneOf(const DiagramObject* object) const;
    bool mayInsertBand(int index) const;
    /// Whether both ends of the link are there and the model lets it go.
    bool mayReplace(DiagramLink* link);
    /// Removes the link, calls `between`, and joins the link's ends through the sprite.
    void splice(DiagramLink& link, DiagramSprite& sprite, bool silent, const std::function<void()>& between = {});

    DiagramView& m_view;
    std::shared_ptr<const void> m_pinnedView;
};

} // namespace dravlo::diagram
