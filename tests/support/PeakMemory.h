#pragma once

#include <QFile>

#include <sys/resource.h>

#include <cstdint>

namespace support {

/// The most memory that the whole process has held since the last `forgetPeakMemory`, in bytes.
inline std::int64_t peakMemoryBytes()
{
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    // Without the status file, the peak of the whole run.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::int64_t{usage.ru_maxrss} * 1024;
}

/// Lowers the peak to what the process holds now. False where the system does not allow it.
inline bool forgetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace support
