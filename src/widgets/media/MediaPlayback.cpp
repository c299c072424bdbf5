/*
 * Downloads a sound or video whole, stores it in a temporary file and plays it from there. The
 * constructor starts the request, and its callback calls play(), which alone creates the Player. A
 * null m_player therefore means that the download is still running or that nothing playable came
 * of it, and isOver() tells the two apart.
 */
#include "widgets/media/MediaPlayback.h"

#include "runtime/Trace.h"
#include "runtime/net/DownloadedFiles.h"
#include "runtime/net/Http.h"
#include "widgets/media/VideoFrames.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTemporaryFile>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace yorvex {

namespace {

/// Play lists and manifests are text, and would send the decoder after further addresses or local files.
bool isText(const QByteArray& bytes)
{
    // Looks at no more than 16 bytes, after a UTF-8 byte order mark if there is one. "#EXTM3U" and
    // a line break count as text, while "ID3" followed by a version byte of 3 does not. An empty
    // reply counts as text too, as all_of holds for an empty range, so it is never played.
    constexpr qsizetype sample = 16;
    const QByteArray start = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3, sample) : bytes.left(sample);
    return std::all_of(start.begin(), start.end(),
                       [](char c) { return (c >= ' ' && c <= '~') || c == '\n' || c == '\r'; });
}

} // namespace

/// The player comes last, so that it ends before what it reads from and writes to.
struct MediaPlayback::Player {
    /// A file, because Qt 6.4 loses its read buffer each time it plays from a device.
    QTemporaryFile source{runtime::downloadedFileTemplate()};
    QVideoSink video;
    std::unique_ptr<QAudioOutput> audio;
    QMediaPlayer player;
    // Receiver of the signal connections. Being the last member it is destroyed first, which cuts
    // the handlers off before the player and the sink go.
    QObject context;
};

MediaPlayback::MediaPlayback(const QUrl& url, FrameCallback onFrame) : m_onFrame(std::move(onFrame))
{
    m_download = runtime::httpGet(url, [this](const runtime::HttpReply& reply) {
        if (reply.succeeded() && !isText(reply.body))
            play(reply.body);
    });
}

MediaPlayback::~MediaPlayback() = default;

void MediaPlayback::play(const QByteArray& bytes)
{
    m_player = std::make_unique<Player>();
    QTemporaryFile& source = m_player->source;
    // The player opens the file by its name, so the bytes must have left the write buffer before
    // play starts.
    if (!source.open() || source.write(bytes) != bytes.size() || !source.flush()) {
        runtime::trace("YxCanvas", "cannot store the media: " + source.errorString());
        m_player.reset();
        return;
    }
    // Without an output device the player gets no audio output, and a video still delivers its
    // frames.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_player->audio = std::make_unique<QAudioOutput>();
        m_player->player.setAudioOutput(m_player->audio.get());
    }
    // Without a frame callback there is neither a sink nor an error trace; a failing sound then
    // shows only in isOver().
    if (m_onFrame) {
        m_player->player.setVideoSink(&m_player->video);
        QObject::connect(
            &m_player->video, &QVideoSink::videoFrameChanged, &m_player->context, [this](const QVideoFrame& frame) {
                // The inner lambda holds its own copy of the frame, and the costly conversion runs
                // only if the receiver calls it.
                if (frame.isValid())
                    runtime::guarded("video frame", [&] { m_onFrame([frame] { return imageOfVideoFrame(frame); }); });
            });
        QObject::connect(&m_player->player, &QMediaPlayer::errorOccurred, &m_player->context,
                         [] { runtime::trace("YxCanvas", "video error"); });
    }

    m_player->player.setSource(QUrl::fromLocalFile(source.fileName()));
    m_player->player.play();
}

bool MediaPlayback::isOver() const
{
    // Covers a failed download, a text reply and a file that could not be stored: none of them
    // leaves a player.
    if (!m_player)
        return !m_download.isPending();
    return m_player->player.error() != QMediaPlayer::NoError
           || m_player->player.mediaStatus() == QMediaPlayer::EndOfMedia;
}

} // namespace yorvex
