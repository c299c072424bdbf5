#include "session/Keychain.h"

#include "runtime/Trace.h"
#include "session/YxFlexLib.h"

#include <QFile>
#include <qt6keychain/keychain.h>

namespace yorvex {

namespace {

const QString service = QStringLiteral("yorvex");
const QString key = QStringLiteral("settings");

/// On Linux keychains are services on the session bus, and asking for one without a bus would try to launch a bus.
bool mayExist()
{
    return YxFlexLib::version() != u"LNX" || !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
           || QFile::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
}

/// The job deletes itself when it has finished.
void run(QKeychain::Job* job, const QObject& context, std::function<void()> finished)
{
    job->setKey(key);
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, &context,
                     [finished = std::move(finished)] { runtime::guarded("Keychain", finished); });
    job->start();
}

} // namespace

void Keychain::read(std::function<void(const QString&)> done)
{
    if (!mayExist())
        return done({});
    auto* job = new QKeychain::ReadPasswordJob(service);
    run(job, m_context, [job, done] { done(job->error() == QKeychain::NoError ? job->textData() : QString()); });
}

void Keychain::write(const QString& secret, std::function<void(bool)> done)
{
    if (!mayExist())
        return done(false);
    QKeychain::Job* job = nullptr;
    if (secret.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(service);
    } else {
        auto* writeJob = new QKeychain::WritePasswordJob(service);
        writeJob->setTextData(secret);
        job = writeJob;
    }
    run(job, m_context, [job, done] { done(job->error() == QKeychain::NoError); });
}

} // namespace yorvex
