// Loading the cockpit pages from a folder that is there, missing, not a folder,
// or lacking one page, in real Qt WebEngine views.

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "CockpitPages.h"
#include "tests.h"

using namespace orvane;

namespace {

// The three relative page paths, one per view; the middle one also serves as the layout value of
// the "one page missing" row, so a page is skipped by comparing it to the layout string.
const QStringList kPages = {QStringLiteral("map.html"), QStringLiteral("sixPack/sixPack.html"),
                            QStringLiteral("gauge/orvane/gauge.html")};

// Asks the page for its text and runs the event loop until the callback sets `done`, for up to 10
// seconds; on timeout it only warns and returns the empty string, so the caller's check fails
// instead of the test hanging.
QString plainText(QWebEngineView& view) {
    QString text;
    bool done = false;
    view.page()->toPlainText([&](const QString& t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000)) qWarning("page did not answer");
    return text;
}

}  // namespace

class CockpitPagesTest : public QObject {
    Q_OBJECT
private slots:
    // The layout decides how the folder is built: "all" writes every page, "none" creates nothing,
    // "file" puts an empty file where the folder should be, and any other value is a page from
    // kPages that is left out.
    void pagesFolder_data() {
        QTest::addColumn<QString>("layout");   // "all", "none", "file", or the page left out
        QTest::addColumn<QString>("problem");  // what the line says, "" when nothing
        QTest::newRow("every page there") << "all"
                                          << "";
        QTest::newRow("folder missing") << "none"
                                        << "is missing";
        QTest::newRow("a file in the folder's place") << "file"
                                                      << "cannot be read";
        QTest::newRow("one page missing") << "sixPack/sixPack.html"
                                          << "sixPack/sixPack.html not found in the folder";
    }
    void pagesFolder() {
        QFETCH(QString, layout);
        QFETCH(QString, problem);
        // The temporary directory and all it holds are removed when the test returns; `folder`
        // lies inside it but is only made by the branches below, so "none" leaves it absent.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.filePath(QStringLiteral("tweb"));
        if (layout == QLatin1String("file")) {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (layout != QLatin1String("none")) {
            for (const QString& page : kPages) {
                if (page == layout) continue;
                // mkpath makes the intermediate directories, such as gauge/orvane, before the page
                // file is written.
                QVERIFY(QDir().mkpath(QFileInfo(folder + "/" + page).absolutePath()));
                QFile f(folder + "/" + page);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("<html><body>our page</body></html>");
            }
        }
        // Each view lives on the heap, so the pointers held in `pages` and by the spies stay valid
        // while the vectors grow; every spy exists before loading starts, so no loadFinished is
        // missed.
        std::vector<std::unique_ptr<QWebEngineView>> views;
        std::vector<CockpitPage> pages;
        std::vector<std::unique_ptr<QSignalSpy>> loaded;
        for (const QString& page : kPages) {
            views.push_back(std::make_unique<QWebEngineView>());
            loaded.push_back(
                std::make_unique<QSignalSpy>(views.back().get(), &QWebEngineView::loadFinished));
            pages.push_back({views.back().get(), page});
        }

        const QString line = loadCockpitPages(folder, pages);
        if (problem.isEmpty()) {
            QCOMPARE(line, QString());
        } else {
            QVERIFY2(
                line.startsWith("Pages: ") && line.contains(problem) &&
                    line.contains(QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath())),
                qPrintable(line));
        }
        for (size_t i = 0; i < pages.size(); ++i) {
            QTRY_VERIFY_WITH_TIMEOUT(loaded[i]->count() > 0, 30000);
            // For the "one page missing" row only the sixPack view (i == 1) expects the fallback
            // text; "none" and "file" expect it in all three.
            const bool present = layout == QLatin1String("all") ||
                                 (layout != QLatin1String("none") &&
                                  layout != QLatin1String("file") && kPages[int(i)] != layout);
            const QString text = plainText(*views[i]);
            QVERIFY2(present ? text == QLatin1String("our page")
                             : text.startsWith(QLatin1String("page not found")),
                     qPrintable(kPages[int(i)] + ": " + text));
        }
    }
};

ORVANE_REGISTER_TEST(CockpitPagesTest)
#include "test_cockpit_pages.moc"
