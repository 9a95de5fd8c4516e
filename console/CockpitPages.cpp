/*
 * Points each cockpit view at its file in the pages folder, or gives it a "page not found" page
 * when the folder or file cannot be read. It then returns one line for the operator. That line
 * blames the missing folder first, then the unreadable folder, and otherwise names the missing
 * files.
 */
#include "CockpitPages.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>

namespace orvane {

QString pageNotFoundHtml(const QString& path) {
    // The path is HTML-escaped so that it shows as plain text.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
               "<body style=\"font-family:sans-serif;color:#444;background:#fff;margin:12px\">"
               "<p>page not found</p><p style=\"font-size:small\">%1</p></body></html>")
        .arg(path.toHtmlEscaped());
}

QString loadCockpitPages(const QString& folder, const std::vector<CockpitPage>& pages) {
    const QFileInfo folderInfo(folder);
    const QString shownFolder = QDir::toNativeSeparators(folderInfo.absoluteFilePath());
    // The execute permission is needed to reach files inside the directory, so a folder lacking it
    // counts as unreadable.
    const bool folderReadable =
        folderInfo.isDir() && folderInfo.isReadable() && folderInfo.isExecutable();
    QStringList missing;
    for (const CockpitPage& page : pages) {
        const QString path = QDir(folder).filePath(page.file);
        const QFileInfo file(path);
        // While the folder is unreadable, every page gets the not-found page, even when its file
        // exists.
        if (folderReadable && file.isFile() && file.isReadable()) {
            page.view->load(QUrl::fromLocalFile(file.absoluteFilePath()));
            continue;
        }
        page.view->setHtml(pageNotFoundHtml(QDir::toNativeSeparators(path)));
        missing << page.file;
    }
    if (missing.isEmpty()) return QString();
    if (!folderInfo.exists())
        return QStringLiteral("Pages: the folder %1 is missing; the cockpit pages cannot be shown.")
            .arg(shownFolder);
    if (!folderReadable)
        return QStringLiteral(
                   "Pages: the folder %1 cannot be read; the cockpit pages cannot be shown.")
            .arg(shownFolder);
    // With a.html and b.html missing, the line names both files and ends with "those pages"; with
    // one file missing it ends with "that page".
    return QStringLiteral("Pages: %1 not found in the folder %2; %3 cannot be shown.")
        .arg(missing.join(QStringLiteral(", ")), shownFolder,
             missing.size() == 1 ? QStringLiteral("that page") : QStringLiteral("those pages"));
}

}  // namespace orvane
