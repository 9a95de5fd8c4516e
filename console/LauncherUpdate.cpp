/*
 * Swaps a waiting launcher update into place by removing the launcher and renaming the update onto
 * its name, pausing briefly after each step; neither result is checked.
 */
#include "LauncherUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace orvane {

void replaceLauncher(const QString& programFolder) {
    const QDir dir(programFolder);
    const QString launcher = dir.filePath(QString::fromLatin1(kLauncherName));
    const QString update = dir.filePath(QString::fromLatin1(kLauncherUpdateName));
    const QFileInfo updateInfo(update);
    if (!updateInfo.exists() || updateInfo.isSymLink() || !updateInfo.isFile()) return;
    const QFileInfo launcherInfo(launcher);
    // A missing launcher does not stop the swap; only a link or a folder under its name does.
    if (launcherInfo.isSymLink() || launcherInfo.isDir()) return;
    QFile::remove(launcher);
    QThread::msleep(5);
    QFile::rename(update, launcher);
    QThread::msleep(5);
}

}  // namespace orvane
