#pragma once

#include "runtime/net/Request.h"

#include <QImage>
#include <QUrl>

#include <functional>
#include <memory>

namespace yorvex {

/// Fetches a sound or a video and plays it once, for as long as this object lives. Failures are silent.
///
/// The file comes through the application's own HTTP client, with its certificate checks and limits, and the decoder
/// is handed bytes only: it never learns an address.
class MediaPlayback final {
public:
    /// Hands over a way to convert the frame, as that is too dear to be done for a video that nobody sees.
    using FrameCallback = std::function<void(const std::function<QImage()>& frame)>;

    explicit MediaPlayback(const QUrl& url, FrameCallback onFrame = {});
    ~MediaPlayback();

    /// Whether it has come to its end, or has failed.
    bool isOver() const;

private:
    struct Player;

    void play(const QByteArray& bytes);

    FrameCallback m_onFrame;
    runtime::Request m_download;
    std::unique_ptr<Player> m_player;
};

} // namespace yorvex
