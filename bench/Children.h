#pragma once

namespace bench {

/// The program's first argument when it is started to lay out one tree, followed by the layout type and the size. It
/// then prints the processor time that took and ends: a measurement in a fresh process.
inline constexpr const char* layOutTreeArgument = "--lay-out-tree";
int layOutTreeInThisProcess(char** arguments);

} // namespace bench
