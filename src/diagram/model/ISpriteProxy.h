#pragma once

#include "diagram/model/IObjectProxy.h"

namespace dravlo::diagram {

class DiagramColumn;
class DiagramLane;

/// The proxy of the sprites of one symbol. It also decides which links may be drawn; the `preAccept...` operations are
/// asked of the proxy of the first symbol id, before the other sprite exists.
class ISpriteProxy : public IObjectProxy {
public:
    virtual bool preAcceptLinkSource(const QString& /*targetSpriteid*/, const QString& /*sourceSpriteid*/,
                                     IDiagramElement* /*source*/)
    {
        return true;
    }
    virtual bool acceptLinkTarget(IDiagramElement* /*source*/, IDiagramElement* /*target*/) { return true; }
    virtual bool preAcceptLinkTarget(const QString& /*sourceSpriteid*/, const QString& /*targetSpriteid*/,
                                     IDiagramElement* /*source*/)
    {
        return true;
    }
    virtual void laneChanged(IDiagramElement* /*element*/, DiagramLane* /*laneLeft*/) {}
    /// Whether any link may start at the element.
    virtual bool allowLinkAction(IDiagramElement* /*element*/) { return true; }
    virtual bool acceptLinkSource(IDiagramElement* /*target*/, IDiagramElement* /*source*/) { return true; }
    virtual void columnChanged(IDiagramElement* /*element*/, DiagramColumn* /*columnLeft*/) {}
};

} // namespace dravlo::diagram
