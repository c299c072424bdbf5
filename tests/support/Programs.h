#pragma once

#include <QString>

class QProcess;

namespace support {

/// Leaves in `folder` a downloaded file of a run that has ended without tidying up, as a killed one does, and answers
/// the file's path. Empty when that cannot be arranged.
QString leaveStaleDownload(const QString& folder);

/// Asks the program to end, as a session's end or a service manager does, and expects it to end normally.
void expectCleanEndOnTermination(QProcess& program);

} // namespace support
