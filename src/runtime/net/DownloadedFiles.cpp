/*
 * Puts the process id into the names of temporary files, so that a sweep can tell whose owner has
 * ended, and turns termination signals into a normal quit. The signal handler only writes a byte
 * to a socket pair; a notifier on the event loop reads it and calls quit, which must not be called
 * from inside a handler.
 */
#include "runtime/net/DownloadedFiles.h"

#include "runtime/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace runtime {

namespace {

const QString prefix = QStringLiteral("yorvex-download-");

bool hasEnded(qint64 pid)
{
    // Signal 0 only tests whether the process exists. Zero and negative ids would address process
    // groups, and an error other than ESRCH, such as EPERM, does not count as ended.
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

/// Written to by the signal handler, read on the event loop.
int wakeUp[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[1], &byte, 1);
    errno = saved;
}

} // namespace

QString downloadedFileTemplate()
{
    return QDir::tempPath() + u'/' + prefix + QString::number(QCoreApplication::applicationPid()) + "-XXXXXX";
}

int sweepDownloadedFiles(const QString& folder)
{
    int removed = 0;
    const QFileInfoList files = QDir(folder).entryInfoList({prefix + '*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files) {
        bool isNumber = false;
        // For yorvex-download-1234-AbCdEf this gives 1234; a file without a number there is left
        // alone.
        const qint64 pid = file.fileName().mid(prefix.size()).section(u'-', 0, 0).toLongLong(&isNumber);
        if (!isNumber || file.ownerId() != ::getuid() || !hasEnded(pid))
            continue;
        if (QFile::remove(file.filePath()))
            ++removed;
        else
            trace("sweepDownloadedFiles", "cannot remove " + file.fileName());
    }
    return removed;
}

void quitOnTermination()
{
    if (wakeUp[0] >= 0)
        return;
    // Must come before the handlers are installed, since onSignal writes to wakeUp[1].
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0)
        return trace("quitOnTermination", "no socket pair");
    auto* notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(wakeUp[0], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace runtime
