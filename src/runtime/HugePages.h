#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace runtime {

/// A dashboard of ten thousand symbols is a quarter of a gigabyte of small objects that its painting and its statuses
/// walk over and over. In pages of 4 KiB that is some sixty thousand of them, more than the processor's translation
/// buffers hold, and a first touch of each costs a fault. In pages of 2 MiB it is about a hundred and twenty.
///
/// Where the kernel gives huge pages only to memory that asks for them, the C library's allocator asks only when its
/// tunable says so, and the tunable is read once, as a program starts. So the program starts once more with it.
///
/// The value that GLIBC_TUNABLES should take, given its value now (nothing when unset) and the kernel's choice as
/// its file reads, such as "always [madvise] never". Nothing when it should stay: the kernel gives huge pages to all
/// memory or to none, or the tunable has been chosen already, whichever way.
std::optional<QByteArray> tunablesForHugePages(const std::optional<QByteArray>& tunables, QByteArrayView kernelChoice);

/// Starts this program again in this process, with the same arguments, when `tunablesForHugePages` asks for it. Call
/// it first in `main`, before anything has run that a second start would repeat. It returns when there is nothing
/// to do, or when the new start cannot be made, and then the program goes on as it is. A tool that watches a process
/// but not what it starts in its place, such as a profiler, needs GLIBC_TUNABLES=glibc.malloc.hugetlb=0 set.
void startWithHugePages(char** argv);

} // namespace runtime
