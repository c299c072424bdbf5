#pragma once

#include "components/Canvas.h"
#include "widgets/Widget.h"
#include "widgets/media/MediaPlayback.h"

#include <deque>

namespace components {
class Image;
}

namespace yorvex {

/// The media widget: it plays the sound or video, or shows the picture, that its element's last status names by a path
/// on the server. It is black while it has nothing to show.
class YxCanvas final : public components::Canvas, public Widget {
public:
    QString className() const override { return "YxCanvas"; }

    /// Shows what `dataresult.data` names. A sound plays and a picture is fetched anew at every call, a video only when
    /// its address has changed. A path that leads away from the server is ignored.
    void setData(const data::Value& record) override;

    const data::Value& record() const { return m_record; }

    /// A listener for the completion of a display object that loads itself: it becomes a child, and is listened to
    /// no longer.
    void loaded(runtime::Event& event);

    /// The picture or video; null when there is none.
    components::Image* media() const;
    /// How many sounds are loading or playing.
    int soundCount() const;

protected:
    void init() override;

private:
    void playSound(const QUrl& url);
    void showMedia(const std::shared_ptr<components::Image>& display);

    data::Value m_record;
    /// The address of the picture or video on show.
    QUrl m_mediaUrl;
    std::deque<std::unique_ptr<MediaPlayback>> m_sounds;
};

} // namespace yorvex
