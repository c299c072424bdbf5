#pragma once

#include "components/controls/Image.h"
#include "widgets/media/MediaPlayback.h"

namespace yorvex {

/// Plays a video once, as soon as it has arrived, and then keeps its last frame.
class VideoDisplay final : public components::Image {
public:
    explicit VideoDisplay(const QUrl& source)
        : m_playback(source, [this](const std::function<QImage()>& frame) {
              if (isShown() || picture().isNull())
                  setPicture({frame()});
          })
    {
    }

private:
    MediaPlayback m_playback;
};

} // namespace yorvex
