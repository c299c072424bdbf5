#pragma once

#include "diagram/model/IObjectProxy.h"

namespace dravlo::diagram {

class DiagramLink;

/// The proxy of the links of one scope.
class ILinkProxy : public IObjectProxy {
public:
    /// `oldScope` is "lane", "panel" or "view", and null for a link that was just read.
    virtual void scopeChanged(DiagramLink* /*link*/, const QString& /*oldScope*/) {}
};

} // namespace dravlo::diagram
