#pragma once

#include "components/UIComponent.h"
#include "runtime/net/Picture.h"
#include "widgets/Widget.h"

namespace runtime {
class PictureNode;
}

namespace yorvex {

/// The widget of a picture element: the picture stretched over its holder, moving if it is animated.
class PictureElement final : public components::UIComponent, public Widget {
public:
    QString className() const override { return QStringLiteral("Image"); }

    const runtime::Picture& picture() const;
    void setPicture(const runtime::Picture& picture);

    /// For a container, shows the bundled picture that tells whether the object's problem is acknowledged and whether
    /// it is in downtime, by the last result in the element's record. Any other picture stays.
    void showContainerLevel(const data::Value& record);

protected:
    void init() override;
    void updateDisplayList(double width, double height) override;

private:
    std::shared_ptr<runtime::PictureNode> m_node;
};

} // namespace yorvex
