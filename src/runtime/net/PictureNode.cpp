#include "runtime/net/PictureNode.h"

#include <QBuffer>
#include <QImageReader>

#include <utility>
#include <vector>

namespace runtime {
namespace {

/// What the frames that animations keep may take together. A wall shows its few small animations for weeks, and
/// decoding each frame again at every turn of the loop cost more than drawing it.
constexpr qsizetype keptFramesBudget = qsizetype{32} << 20;
qsizetype keptFramesBytes = 0;

} // namespace

/// Decodes a GIF one frame at a time during its first loop, and keeps the frames where they fit in a budget that all
/// animations share: the loops after it then show the kept frames, and a long animation takes the memory of one.
class PictureNode::Playback final {
public:
    explicit Playback(const QByteArray& bytes)
    {
        m_buffer.setData(bytes);
        rewind();
        m_repeatsLeft = m_reader->loopCount();
    }

    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;
    ~Playback() { forget(); }

    /// Null once the animation is over.
    QImage nextFrame()
    {
        QImage frame = step();
        if (frame.isNull() && m_repeatsLeft != 0) {
            if (m_repeatsLeft > 0)
                --m_repeatsLeft;
            startLoop();
            frame = step();
        }
        return frame;
    }

    /// How long the last frame stays. Files that ask for next to no time are made for players that use the default.
    int frameTime() const
    {
        constexpr int shortestTime = 20;
        constexpr int defaultTime = 100;
        return m_frameTime < shortestTime ? defaultTime : m_frameTime;
    }

private:
    struct Frame {
        QImage image;
        int time;
    };

    QImage step()
    {
        if (!m_reader) {
            if (m_next == m_kept.size())
                return {};
            m_frameTime = m_kept[m_next].time;
            return m_kept[m_next++].image;
        }
        QImage frame = m_reader->read();
        if (frame.isNull())
            return {};
        frame.convertTo(QImage::Format_ARGB32_Premultiplied);
        m_frameTime = m_reader->nextImageDelay();
        keep(frame);
        return frame;
    }

    void keep(const QImage& frame)
    {
        if (!m_isKeeping)
            return;
        if (keptFramesBytes + frame.sizeInBytes() > keptFramesBudget) {
            forget();
            return;
        }
        keptFramesBytes += frame.sizeInBytes();
        m_keptBytes += frame.sizeInBytes();
        m_kept.push_back({frame, m_frameTime});
    }

    void forget()
    {
        keptFramesBytes -= std::exchange(m_keptBytes, 0);
        m_kept.clear();
        m_isKeeping = false;
    }

    void startLoop()
    {
        // After a whole loop was kept, the encoded file is no longer read.
        if (m_isKeeping && !m_kept.empty()) {
            m_reader.reset();
            m_isKeeping = false;
        }
        if (m_reader)
            rewind();
        m_next = 0;
    }

    void rewind()
    {
        m_buffer.close();
        m_buffer.open(QIODevice::ReadOnly);
        m_reader.emplace(&m_buffer, "gif");
    }

    QBuffer m_buffer;
    std::optional<QImageReader> m_reader;
    /// Negative for ever.
    int m_repeatsLeft = 0;
    int m_frameTime = 0;
    /// Frames as they were decoded, while the first loop is kept or once it has been.
    std::vector<Frame> m_kept;
    std::size_t m_next = 0;
    qsizetype m_keptBytes = 0;
    bool m_isKeeping = true;
};

PictureNode::PictureNode(Picture picture) : m_picture(std::move(picture)), m_bitmap(make<Bitmap>())
{
    hearStage();
}

PictureNode::~PictureNode() = default;

void PictureNode::init()
{
    addChild(m_bitmap);
    restart();
}

void PictureNode::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    restart();
}

void PictureNode::setSize(QSizeF size)
{
    m_size = size;
    stretch();
}

void PictureNode::addedToStage()
{
    if (m_playback)
        m_frameTimer.startOnce(m_playback->frameTime(), [this] { showNextFrame(); });
}

void PictureNode::removedFromStage()
{
    m_frameTimer.stop();
}

void PictureNode::restart()
{
    m_frameTimer.stop();
    m_playback = m_picture.isAnimated() ? std::make_unique<Playback>(m_picture.animation) : nullptr;
    m_bitmap->setImage(m_playback ? m_playback->nextFrame() : m_picture.image);
    stretch();
    if (stage())
        addedToStage();
}

void PictureNode::stretch()
{
    if (!m_picture.isNull())
        m_bitmap->setMatrix(
            QTransform::fromScale(size().width() / naturalSize().width(), size().height() / naturalSize().height()));
}

void PictureNode::showNextFrame()
{
    // Off screen the animation waits at its frame, and no timer of its wakes the program.
    if (m_screenWait.waitsFor(*this, [this] {
            if (stage())
                showNextFrame();
        }))
        return;
    if (isShown()) {
        QImage frame = m_playback->nextFrame();
        if (frame.isNull()) {
            m_playback.reset();
            return;
        }
        m_bitmap->setImage(std::move(frame));
    }
    m_frameTimer.startOnce(m_playback->frameTime(), [this] { showNextFrame(); });
}

} // namespace runtime
