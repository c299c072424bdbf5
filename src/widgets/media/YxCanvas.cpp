/*
 * Shows or plays what the record names, choosing sound, video or picture by the path's extension.
 * Each setData() empties the canvas and fills it again, reusing the former display where the
 * address and kind are unchanged. The display is the canvas's first content child, which media()
 * reads back. Sounds have no display; they live in a queue of their own and play on across calls
 * of setData().
 */
#include "widgets/media/YxCanvas.h"

#include "data/Json.h"
#include "runtime/Trace.h"
#include "widgets/WebLinks.h"
#include "widgets/media/VideoDisplay.h"

#include <algorithm>

namespace yorvex {

namespace {

constexpr QSizeF defaultSize(400, 300);
/// A sound that outlasts the refresh period meets its own next start; the oldest gives way beyond this many.
constexpr std::size_t maxSounds = 4;

} // namespace

void YxCanvas::init()
{
    setDefaultStyles(data::Value::map({{"backgroundColor", 0x000000}, {"backgroundAlpha", 1}}));
    setScrollPolicy(components::ScrollPolicy::Off);
    setSize(defaultSize.width(), defaultSize.height());
    addEventListener(CREATION_COMPLETE, this, [this] {
        runtime::trace("YxCanvas", "create Complete");
        runtime::trace("YxCanvas", data::toJson(m_record));
    });
}

void YxCanvas::loaded(runtime::Event& event)
{
    // Does nothing when the event's target is not a display object.
    if (const auto content = runtime::share(event.targetAs<runtime::DisplayObject>()))
        addChild(content)->removeEventListeners(this);
}

void YxCanvas::setData(const data::Value& record)
{
    static const QStringList soundExtensions{"mp3", "wav"};
    static const QStringList videoExtensions{"avi", "flv", "mp4", "rtmp"};

    m_record = record;
    // This shared pointer keeps the former display alive through removeAllContent(), so that it
    // can be put back below.
    const auto formerDisplay = runtime::share(media());
    // Cleared at once, so that the early return and a sound leave no address behind for the next
    // call to match.
    const QUrl formerMedia = std::exchange(m_mediaUrl, {});
    removeAllContent();
    setStyle("backgroundAlpha", 1);

    const data::Value named = record["dataresult"]["data"];
    const QString path = named.isText() ? named.toString() : QString();
    const QUrl url = path.isEmpty() ? QUrl() : serverResource(path);
    if (url.isEmpty())
        return;

    // The part after the last dot: "a/b.mp3" gives "mp3". A path without a dot gives itself,
    // matches neither list and is loaded as a picture.
    const QString extension = path.section('.', -1);
    if (soundExtensions.contains(extension)) {
        playSound(url);
    } else if (videoExtensions.contains(extension)) {
        // A camera's stream would be fetched whole at every refresh, and start again from its first frame.
        const bool same = url == formerMedia && dynamic_cast<VideoDisplay*>(formerDisplay.get());
        showMedia(same ? formerDisplay : runtime::make<VideoDisplay>(url));
        m_mediaUrl = url;
    } else {
        // A picture that is only reloaded stays until its successor is there, or it would blink at every refresh.
        const bool same = url == formerMedia && formerDisplay && !dynamic_cast<VideoDisplay*>(formerDisplay.get());
        const auto image = same ? formerDisplay : runtime::make<components::Image>();
        // Called for a reused image too, which is how the same address is fetched anew.
        image->load(url.toString(QUrl::FullyEncoded));
        showMedia(image);
        m_mediaUrl = url;
    }
}

void YxCanvas::showMedia(const std::shared_ptr<components::Image>& display)
{
    display->setPercentWidth(100);
    display->setPercentHeight(100);
    addContent(display);
    // Makes the canvas's own background transparent behind the display; setData() restores it
    // before each new choice.
    setStyle("backgroundAlpha", 0);
}

void YxCanvas::playSound(const QUrl& url)
{
    // Finished sounds go first, so that a running one is dropped only when four are really still
    // active. One sound is added per call, hence the test for equality is enough.
    std::erase_if(m_sounds, [](const auto& sound) { return sound->isOver(); });
    if (m_sounds.size() == maxSounds)
        m_sounds.pop_front();
    m_sounds.push_back(std::make_unique<MediaPlayback>(url));
}

components::Image* YxCanvas::media() const
{
    return dynamic_cast<components::Image*>(contentAt(0));
}

int YxCanvas::soundCount() const
{
    // Finished sounds stay queued until the next playSound(), so they are left out of the count
    // here.
    return static_cast<int>(
        std::count_if(m_sounds.begin(), m_sounds.end(), [](const auto& sound) { return !sound->isOver(); }));
}

} // namespace yorvex
