#pragma once

#include "components/UIComponent.h"
#include "runtime/net/Picture.h"

namespace runtime {
class PictureNode;
}

namespace components {

/// A box that shows a picture or plays a GIF, scaled to fit. It measures as the picture's own size.
class Image : public UIComponent {
public:
    /// Dispatched, like `Event::COMPLETE`, at the end of a `load`. The box is then empty.
    static constexpr std::string_view LOAD_FAILED = "loadFailed";

    const runtime::Picture& picture() const;
    /// Ends any load that is under way.
    void setPicture(runtime::Picture picture);
    /// Loads by the rules of `runtime::loadPicture`. The present picture stays until the answer comes.
    void load(const QString& address);

    /// True at first: the picture keeps its proportions and is centred. Otherwise it is stretched over the box.
    bool maintainAspectRatio() const { return m_maintainAspectRatio; }
    void setMaintainAspectRatio(bool maintain);

protected:
    void init() override;
    void measure() override;
    void updateDisplayList(double width, double height) override;

private:
    void show(runtime::Picture picture);

    std::shared_ptr<runtime::PictureNode> m_node;
    runtime::Request m_request;
    bool m_maintainAspectRatio = true;
};

} // namespace components
