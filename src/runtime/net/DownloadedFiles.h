#pragma once

#include <QString>

/// Downloads that must be played from a file go to the temporary folder, under names that say which process made them,
/// so that those of a process that was killed can be found and removed.
namespace runtime {

/// The template for a QTemporaryFile of this process.
QString downloadedFileTemplate();

/// Removes, from `folder`, the downloaded files of this user's processes that have ended. Answers how many it removed.
int sweepDownloadedFiles(const QString& folder);

/// Ends the event loop on SIGTERM, SIGINT and SIGHUP, so that the program ends as it does when its window closes and
/// its temporary files go with it. Call it once the application exists.
void quitOnTermination();

} // namespace runtime
