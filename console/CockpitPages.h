#pragma once
// Loading the cockpit pages from their files in the pages folder. A page whose
// file cannot be read shows a plain text of ours ("page not found" and the file
// it looked for) rather than the browser's own error page, and the caller is
// handed one line to tell the operator.

#include <QString>
#include <vector>

class QWebEngineView;

namespace orvane {

struct CockpitPage {
    QWebEngineView* view = nullptr;
    QString file;  // relative to the pages folder, "/" between its parts
};

// Starts loading each page from `folder`; nothing waits for them. Returns an
// empty text when every page file could be read, otherwise one line naming the
// folder (missing or unreadable) or the page files that are not there.
QString loadCockpitPages(const QString& folder, const std::vector<CockpitPage>& pages);

// What a page shows in place of a file that cannot be read.
QString pageNotFoundHtml(const QString& path);

}  // namespace orvane
