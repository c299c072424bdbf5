#pragma once

#include "data/Value.h"
#include "runtime/Timer.h"

namespace yorvex {

class TabStack;

/// Moves on to the next tab by itself: at a fixed pace during periodic refresh, or as a slideshow.
class TabRotation final {
public:
    static constexpr int refreshInterval = 10'000;
    /// The range of a slideshow's interval, in seconds.
    static constexpr int shortestInterval = 5;
    static constexpr int longestInterval = 300;

    explicit TabRotation(TabStack& tabs) : m_tabs(tabs) {}

    bool running() const { return m_timerSlides.running(); }
    /// Takes the place of any rotation that runs.
    void start(double milliseconds = refreshInterval);
    void stop() { m_timerSlides.stop(); }

    /// The slideshow's settings, shared: "slideshowInterval" in seconds and the name of a "slideshowEffect".
    data::Value slideshowdata() const { return m_slideshowdata; }
    /// Stops whatever rotation runs; when none does, starts the slideshow unless told to stop.
    void toggleSlideShow(bool stop = false);

private:
    TabStack& m_tabs;
    runtime::Timer m_timerSlides;
    data::Value m_slideshowdata = data::Value::map();
};

} // namespace yorvex
