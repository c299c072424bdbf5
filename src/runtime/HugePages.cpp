#include "runtime/HugePages.h"

#include <QFile>

#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <unistd.h>
#endif

namespace runtime {

namespace {

const QByteArray tunable = "glibc.malloc.hugetlb";

} // namespace

std::optional<QByteArray> tunablesForHugePages(const std::optional<QByteArray>& tunables, QByteArrayView kernelChoice)
{
    if (!kernelChoice.contains("[madvise]"))
        return std::nullopt;
    if (!tunables || tunables->isEmpty())
        return tunable + "=1";
    // Tunables are names with values, separated by colons.
    for (const QByteArray& setting : tunables->split(':')) {
        if (setting == tunable || setting.startsWith(tunable + "="))
            return std::nullopt;
    }
    return *tunables + ":" + tunable + "=1";
}

void startWithHugePages(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    QFile choice("/sys/kernel/mm/transparent_hugepage/enabled");
    if (!argv || !argv[0] || !choice.open(QIODevice::ReadOnly))
        return;
    const char* const present = std::getenv("GLIBC_TUNABLES");
    const auto wanted =
        tunablesForHugePages(present ? std::optional<QByteArray>(present) : std::nullopt, choice.readAll());
    if (!wanted || setenv("GLIBC_TUNABLES", wanted->constData(), 1) != 0)
        return;
    execv("/proc/self/exe", argv);
    // Without a new start the program runs on in pages of the usual size. The variable stays, so that a program that
    // this one starts would not try again.
#else
    (void)argv;
#endif
}

} // namespace runtime
