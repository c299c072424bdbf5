#pragma once

#include "diagram/DiagramError.h"
#include "diagram/DiagramEvent.h"
#include "diagram/layers/DiagramLane.h"
#include "diagram/layers/DiagramPanel.h"
#include "diagram/layers/DiagramPanelsContainer.h"
#include "diagram/view/DiagramAnnotation.h"
#include "diagram/view/DiagramGroup.h"
#include "diagram/view/DiagramLink.h"
#include "diagram/view/DiagramView.h"
#include "support/StageTest.h"

namespace dravlo::diagram {

/// What the test's model has been asked and told, and what it refuses.
struct ModelLog {
    /// Lines such as "ask remove a", "removed a", "ask text a", "changed text a", "created box" and "loaded a".
    QStringList calls;
    /// Questions to answer no, written as they appear in `calls`.
    QStringList refused;
};

/// A single-panel view that fills the stage, with a library of three plain symbols: "box" (blue) and "disc" (green),
/// both 40 x 40, and "rack" (100 x 60), which has two accept zones of 30 x 30 at (10, 15) and (60, 15).
///
/// Elements are named by their data-object id, else by their tag.
class DiagramFixture : public support::StageTest {
protected:
    DiagramFixture();
    ~DiagramFixture() override;

    /// Reads a document and lets the view settle.
    void load(const QString& xml);
    /// The same for a file in tests/diagram/fixtures.
    void loadFile(const QString& name);
    /// Switches selection, keyboard and dragging on.
    void makeEditable();
    /// Gives the view a model that logs its calls for all symbols, links, lanes and panels.
    ModelLog& useModel();
    /// From now on notes events of these types in `events`, as "elementRemoved a".
    void record(std::initializer_list<std::string_view> types);
    /// Runs the clock until every animation has ended.
    void finishAnimations() { clock.advance(3000); }

    /// A new sprite with its top-left corner at a stage point.
    DiagramSprite* addSprite(const QString& name, QPointF topLeft, const QString& symbol = "box");
    /// A new link of the view's default type, from centre to centre, named "<source>-<target>".
    DiagramLink* addLink(DiagramObject* source, DiagramObject* target);
    /// Makes a lasting group of the objects, and leaves nothing selected.
    DiagramGroup* addGroup(const QString& name, const Objects& members);

    /// Searches groups too. Throws when there is no such `T`.
    template <class T = DiagramSprite>
    T* find(const QString& name) const
    {
        return &dynamic_cast<T&>(findElement(name));
    }
    DiagramLane* lane(int index = 0) const { return view->panels()->getLanes().at(index); }

    static QString nameOf(const IDiagramElement* element);
    template <class T>
    static QStringList namesOf(const std::vector<T*>& elements)
    {
        QStringList names;
        for (const T* element : elements)
            names << nameOf(element);
        return names;
    }
    /// The object's inner box on the stage.
    static QRectF stageBox(const DiagramObject* object);
    /// The code of the `DiagramError` that `work` throws, or -1.
    static int errorCodeOf(const std::function<void()>& work);

    std::shared_ptr<DiagramView> view;
    QStringList events;

private:
    IDiagramElement& findElement(const QString& name) const;

    ModelLog m_modelLog;
};

} // namespace dravlo::diagram
