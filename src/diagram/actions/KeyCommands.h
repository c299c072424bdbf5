#pragma once

#include "diagram/actions/KeyboardAction.h"

#include <string_view>

// The keyboard commands of every view.
namespace dravlo::diagram {

/// A keyboard action that needs nothing but its view.
class KeyCommand : public KeyboardAction {
public:
    using KeyboardAction::KeyboardAction;
    bool execute(DiagramObject* source = nullptr, runtime::MouseEvent* event = nullptr,
                 const QStringList& args = {}) final;

private:
    virtual bool run(DiagramView& view) = 0;
};

/// Escape: ends the running complex action and returns the view to its default mode.
class AbortAction final : public KeyCommand {
public:
    AbortAction();

private:
    bool run(DiagramView& view) override;
};

/// Control+G: makes a persistent group of the selection.
class GroupAction final : public KeyCommand {
public:
    GroupAction();

private:
    bool run(DiagramView& view) override;
};

/// Control+Shift+G: dissolves the selected groups.
class UngroupAction final : public KeyCommand {
public:
    UngroupAction();

private:
    bool run(DiagramView& view) override;
};

/// Delete: removes the selection.
class DeleteAction final : public KeyCommand {
public:
    DeleteAction();

private:
    bool run(DiagramView& view) override;
};

/// Control+A.
class SelectAllAction final : public KeyCommand {
public:
    SelectAllAction();

private:
    bool run(DiagramView& view) override;
};

/// Control+Shift+D: selects the links that enter the one selected group.
class DebugAction final : public KeyCommand {
public:
    DebugAction();

private:
    bool run(DiagramView& view) override;
};

/// Control+P: inserts a new first panel.
class InsertPanelAction final : public KeyCommand {
public:
    InsertPanelAction();

private:
    bool run(DiagramView& view) override;
};

/// Control and a letter that the view only announces: it keeps no clipboard and no history, the application does.
class AnnouncedCommand : public KeyCommand {
protected:
    AnnouncedCommand(QString id, Qt::Key key, std::string_view eventType, std::optional<bool> shift = std::nullopt);

private:
    bool run(DiagramView& view) override;

    std::string_view m_eventType;
};

struct CopyAction final : AnnouncedCommand {
    CopyAction();
};

struct PasteAction final : AnnouncedCommand {
    PasteAction();
};

struct DuplicateAction final : AnnouncedCommand {
    DuplicateAction();
};

struct UndoAction final : AnnouncedCommand {
    UndoAction();
};

} // namespace dravlo::diagram
