#pragma once

#include <QImage>

class QVideoFrame;

namespace yorvex {

/// The picture of a decoded video frame, made on the processor.
///
/// Qt's own conversion renders each frame through a graphics context of its own. Where the window is drawn on the
/// processor that context is an emulated OpenGL one, which loads a shader compiler and its threads into the process
/// for a few small frames a second. The planar and packed YUV formats that decoders give, and the RGB ones, are
/// converted here instead; only other formats go to Qt. An invalid or unreadable frame gives a null image.
QImage imageOfVideoFrame(const QVideoFrame& frame);

} // namespace yorvex
