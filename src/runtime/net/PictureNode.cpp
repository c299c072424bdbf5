#include "runtime/net/PictureNode.h"

#include <QBuffer>
#include <QImageReader>

namespace runtime {

/// Decodes a GIF one frame at a time, so that a long animation takes the memory of one picture.
class PictureNode::Playback final {
public:
    explicit Playback(const QByteArray& bytes)
    {
        m_buffer.setData(bytes);
        rewind();
        m_repeatsLeft = m_reader->loopCount();
    }

    /// Null once the animation is over.
    QImage nextFrame()
    {
        QImage frame = m_reader->read();
        if (frame.isNull() && m_repeatsLeft != 0) {
            if (m_repeatsLeft > 0)
                --m_repeatsLeft;
            rewind();
            frame = m_reader->read();
        }
        return frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    /// How long the last frame stays. Files that ask for next to no time are made for players that use the default.
    int frameTime() const
    {
        constexpr int shortestTime = 20;
        constexpr int defaultTime = 100;
        const int time = m_reader->nextImageDelay();
        return time < shortestTime ? defaultTime : time;
    }

private:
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
};

PictureNode::PictureNode(Picture picture) : m_picture(std::move(picture)), m_bitmap(make<Bitmap>()) {}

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
