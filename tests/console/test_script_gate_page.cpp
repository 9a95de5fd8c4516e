/*
 * Drives a ScriptGate over a real QWebEngineView that shows a fixture page, and checks what
 * reaches the page's script. One view and one gate are built in initTestCase and shared by every
 * test. init resets the page's globals before each test. The probe helper first waits for the gate
 * to settle, so every read of the page sees all earlier callPage calls. The tests check several
 * rules: calls go out only while a document is loaded, nothing is queued for later, arguments
 * arrive as the strings ScriptGate::parse produces, and names that are not plain callable
 * identifiers are refused. A gate whose view dies mid-batch stays inert, and ConsoleView sends
 * each Page's calls only to that page's gate.
 */
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "ConsoleView.h"
#include "ScriptGate.h"
#include "tests.h"

using namespace orvane;

// A real page in Qt WebEngine with a recording function of its own.
class ScriptGatePageTest : public QObject {
    Q_OBJECT

    QWebEngineView* view_ = nullptr;
    // Built once over view_ and shared by all tests, so each test leaves the fixture loaded for
    // the next.
    ScriptGate* gate_ = nullptr;
    // The tests expect this page to expose the globals calls and uncaught and the functions record
    // and thrower.
    const QUrl fixture_ = QUrl::fromLocalFile(ORVANE_CONSOLE_FIXTURES "/gate.html");

    // Runs a probe in the page and waits for its value, once the gate has sent
    // every call made before it.
    QVariant probe(const QString& script) {
        // On timeout this only warns and still runs the script, so the comparison that follows
        // reports what the page actually holds.
        if (!QTest::qWaitFor([&] { return gate_->isSettled(); }, 10000))
            qWarning("gate did not settle");
        QVariant result;
        bool done = false;
        // runJavaScript answers asynchronously; the callback writes into these locals by
        // reference, which is why the method blocks until done.
        view_->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        // If the page never answers, result stays an invalid QVariant, whose toString() is empty.
        if (!QTest::qWaitFor([&] { return done; }, 10000)) qWarning("page did not answer");
        return result;
    }
    QJsonArray recordedCalls() {
        // The array is stringified inside the page and parsed here, giving one inner array per
        // recorded call, e.g. [["after"]] after record(after).
        return QJsonDocument::fromJson(probe("JSON.stringify(calls)").toString().toUtf8()).array();
    }
    bool loadFixture() {
        QSignalSpy finished(view_, &QWebEngineView::loadFinished);
        view_->load(fixture_);
        // The && short-circuits, so an empty spy after a timeout is never indexed; the first
        // argument of loadFinished is its ok flag.
        return finished.wait(30000) && finished.first().first().toBool();
    }

private slots:
    void initTestCase() {
        view_ = new QWebEngineView;
        view_->resize(300, 200);
        view_->show();
        gate_ = new ScriptGate(view_, view_);
        // No document yet: nothing is sent, nothing is kept for later.
        QVERIFY(!gate_->hasDocument());
        // Returning false means the call was not sent. The empty calls array after the load also
        // shows it was not kept and replayed.
        QVERIFY(!gate_->callPage("record(early)"));
        QVERIFY(loadFixture());
        QVERIFY(gate_->hasDocument());
        QCOMPARE(recordedCalls(), QJsonArray());
    }
    void cleanupTestCase() { delete view_; }
    // Runs before every test function and data row. The trailing 0 gives runJavaScript a plain
    // value to return.
    void init() { probe("calls = []; uncaught = 0; document.title = 'fixture'; 0"); }

    // Each row would break out of its argument if pasted into script text unescaped. The test only
    // asks that every argument comes back verbatim.
    void callReachesFunctionAsStrings_data() {
        QTest::addColumn<QString>("call");
        QTest::newRow("numbers") << "record(45.500000,9.250000)";
        QTest::newRow("none") << "record()";
        QTest::newRow("quotes and blanks") << "record(\"a b\",c d,,)";
        QTest::newRow("quote payload") << "record(x\");alert(1);(\")";
        QTest::newRow("statement payload") << "record(1);document.title='pwned)";
        // The doubled backslashes in C++ put a single backslash before the quote in the call text.
        QTest::newRow("backslash breaks out") << "record(\\\"]);document.title='pwned';//)";
        QTest::newRow("closing script tag") << "record(</script><b>x</b>)";
        // U+2028 and U+2029 end a line inside older JavaScript string literals.
        QTest::newRow("line separators") << QString::fromUtf8("record(a\u2028b\u2029c)");
        // These would be replaced if the script were built with QString::arg or a regex
        // replacement pattern.
        QTest::newRow("placeholders") << "record(%1,%2,$&)";
        QTest::newRow("non-ASCII") << QString::fromUtf8("record(15\u00b0C,\u00e9t\u00e9)");
    }
    void callReachesFunctionAsStrings() {
        QFETCH(QString, call);
        QVERIFY(gate_->callPage(call));
        const QJsonArray calls = recordedCalls();
        QCOMPARE(calls.size(), 1);
        const QJsonArray args = calls.first().toArray();
        // Expected values come from parse itself, so this checks transport only; splitting rules
        // are covered by the parse test.
        const QStringList expected = ScriptGate::parse(call).arguments;
        QCOMPARE(args.size(), expected.size());
        for (int i = 0; i < args.size(); ++i) {
            QVERIFY(args[i].isString());
            QCOMPARE(args[i].toString(), expected[i]);
        }
        // An unchanged title shows that no payload ran as code.
        QCOMPARE(probe("document.title").toString(), QString("fixture"));
    }

    // The sent column is true where the name passes isCallableName, so callPage sends it, yet the
    // page must still run nothing.
    void nothingRunsWithoutTheFunction_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("sent");
        // Run as a statement, this would define the function and then change the title.
        QTest::newRow("missing function")
            << "nosuch(1);function nosuch(){};document.title='pwned';(1)" << true;
        // The name is a plain identifier and is sent; the assignment inside must stay text and
        // never be evaluated.
        QTest::newRow("not a function") << "notAFunction(document.title='pwned')" << true;
        // From here on each name is refused before sending, so callPage returns false.
        QTest::newRow("statement as name") << "document.title='pwned';record(1)" << false;
        QTest::newRow("member as name") << "document.write(pwned)" << false;
        QTest::newRow("eval") << "eval(document.title='pwned')" << false;
        QTest::newRow("setTimeout") << "setTimeout(document.title='pwned')" << false;
        QTest::newRow("no name") << "(document.title='pwned')" << false;
        QTest::newRow("bare statement") << "document.title='pwned'" << false;
    }
    void nothingRunsWithoutTheFunction() {
        QFETCH(QString, call);
        QFETCH(bool, sent);
        QCOMPARE(gate_->callPage(call), sent);
        QCOMPARE(recordedCalls(), QJsonArray());
        QCOMPARE(probe("document.title").toString(), QString("fixture"));
    }

    // thrower's error must not stop later calls or escape: record(after) is still the only
    // recorded call, and the page's uncaught counter stays 0.
    void pageErrorsStayInside() {
        QVERIFY(gate_->callPage("thrower(1)"));
        QVERIFY(gate_->callPage("record(after)"));
        QCOMPARE(recordedCalls(), QJsonArray({QJsonArray({"after"})}));
        QCOMPARE(probe("uncaught").toInt(), 0);
    }

    void nothingSentWhileLoading() {
        QSignalSpy started(view_, &QWebEngineView::loadStarted);
        QSignalSpy finished(view_, &QWebEngineView::loadFinished);
        view_->load(fixture_);
        // loadFinished can already have fired by the time this returns, so the in-between checks
        // run only while it has not.
        QVERIFY(started.wait(10000));
        if (finished.isEmpty()) {
            QVERIFY(!gate_->hasDocument());
            QVERIFY(!gate_->callPage("record(during)"));
        }
        // wait returns false if the signal arrived before waiting began; the isEmpty fallback
        // accepts that case.
        QVERIFY(finished.wait(30000) || !finished.isEmpty());
        QVERIFY(gate_->hasDocument());
        // Empty shows record(during) was not held back and sent to the new document.
        QCOMPARE(recordedCalls(), QJsonArray());
        QVERIFY(gate_->callPage("record(again)"));
        QCOMPARE(recordedCalls().size(), 1);
    }

    void failedLoadLeavesNoDocument() {
        QSignalSpy finished(view_, &QWebEngineView::loadFinished);
        view_->load(QUrl::fromLocalFile(ORVANE_CONSOLE_FIXTURES "/no-such-page.html"));
        QVERIFY(finished.wait(30000));
        // A missing file finishes with ok false, and the gate must then report no document.
        QVERIFY(!finished.first().first().toBool());
        QVERIFY(!gate_->hasDocument());
        QVERIFY(!gate_->callPage("record(x)"));
        // Reloads the fixture so the following tests have a document again.
        QVERIFY(loadFixture());
    }

    // Closing the window while a page is behind: the view goes with a batch
    // unanswered and calls waiting, and its answer, which comes while the view is
    // being destroyed, sends nothing to it.
    void aViewDestroyedWhileBehindIsLeftAlone() {
        // A separate view and gate, so destroying this view leaves the shared ones untouched.
        auto view = std::make_unique<QWebEngineView>();
        view->resize(300, 200);
        view->show();
        ScriptGate gate(view.get());
        QSignalSpy finished(view.get(), &QWebEngineView::loadFinished);
        view->load(fixture_);
        QVERIFY(finished.wait(30000));
        QElapsedTimer trying;
        trying.start();
        // Keeps sending, and processing events 5 ms at a time, until calls queue behind an
        // unanswered batch, giving up after 10 s.
        while (!gate.hasCallsBehindBatch() && trying.elapsed() < 10000) {
            QVERIFY(gate.callPage("record(1)"));
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        QVERIFY(gate.hasCallsBehindBatch());
        // Long enough that the next batch would be due at the answer.
        QThread::msleep(3 * ScriptGate::kBatchIntervalMs);
        view.reset();
        // Lets the late answer arrive after the view is gone; afterwards the gate must have no
        // document and refuse calls.
        QTest::qWait(200);
        QVERIFY(!gate.hasDocument());
        QVERIFY(!gate.callPage("record(2)"));
    }

    void consoleViewRoutesByPage_data() {
        // Stored as int and cast back to Page where used.
        QTest::addColumn<int>("page");
        QTest::newRow("map") << static_cast<int>(Page::Map);
        QTest::newRow("sixpack") << static_cast<int>(Page::SixPack);
        QTest::newRow("gauge") << static_cast<int>(Page::Gauge);
    }
    void consoleViewRoutesByPage() {
        QFETCH(int, page);
        // Only the page under test has a gate; the others' calls are dropped.
        ConsoleView::Widgets widgets;
        // Indexed by the Page value, so the order here must match Map, SixPack and Gauge as 0, 1
        // and 2.
        ScriptGate** gates[] = {&widgets.mapGate, &widgets.sixPackGate, &widgets.gaugeGate};
        *gates[page] = gate_;
        ConsoleView view(widgets);
        for (Page p : {Page::Map, Page::SixPack, Page::Gauge})
            view.callPage(p, QStringLiteral("record(%1)").arg(pageName(p)));
        const QString want = pageName(static_cast<Page>(page));
        QCOMPARE(recordedCalls(), QJsonArray({QJsonArray({want})}));
    }
};

ORVANE_REGISTER_TEST(ScriptGatePageTest)
#include "test_script_gate_page.moc"
