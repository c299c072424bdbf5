#pragma once

#include "runtime/Timer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Picture.h"

namespace runtime {

/// A node that shows a loaded Picture at its origin. An animated GIF plays while the node is on a stage, decoded during
/// its first loop and shown from the kept frames after it where they fit; it costs
/// nothing but a timer while it is hidden there, and not even that while the stage is off screen.
class PictureNode final : public DisplayObject {
public:
    explicit PictureNode(Picture picture = {});
    ~PictureNode() override;

    const Picture& picture() const { return m_picture; }
    void setPicture(Picture picture);

    /// The picture's own size in pixels.
    QSizeF naturalSize() const { return m_picture.image.size(); }
    /// What the picture is stretched to: its natural size unless one has been set.
    QSizeF size() const { return m_size.isValid() ? m_size : naturalSize(); }
    /// An invalid size brings the natural one back.
    void setSize(QSizeF size);

    /// What is on show at the moment.
    const QImage& currentFrame() const { return m_bitmap->image(); }

protected:
    void init() override;
    void addedToStage() override;
    void removedFromStage() override;

private:
    class Playback;

    void restart();
    void stretch();
    void showNextFrame();

    Picture m_picture;
    QSizeF m_size;
    std::shared_ptr<Bitmap> m_bitmap;
    std::unique_ptr<Playback> m_playback;
    Timer m_frameTimer;
    ScreenWait m_screenWait;
};

} // namespace runtime
