#pragma once

#include "runtime/ManualClock.h"

#include <QByteArray>
#include <QSizeF>

#include <cstddef>
#include <cstdint>

namespace runtime {
class DisplayObject;
}

// libFuzzer's entry points. Each target defines the first, and the harness the second: it starts a Qt application that
// has no display, reaches no server and has a home of its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

/// What the fuzz targets share.
namespace fuzz {

QByteArray toByteArray(const std::uint8_t* bytes, std::size_t size);

/// Ends the process, as a crash would, unless the condition holds.
void require(bool condition, const char* expectation);

runtime::ManualClock& clock();

/// Lets deferred calls, failed requests and validation passes run.
void settle();

/// Paints that much of the node, reduced to a small picture.
void paint(const runtime::DisplayObject& node, QSizeF size);

} // namespace fuzz
