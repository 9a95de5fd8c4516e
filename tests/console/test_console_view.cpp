/*
 * Drives ConsoleView over a real telemetry grid, status bar, plain-text log and progress bar that
 * init builds fresh for each test and cleanup deletes, then reads each effect back from those
 * widgets. Message boxes are caught through MessageBox's recorder rather than shown. Further tests
 * check how log lines and cells are escaped, stripped and cut to the display bounds, that
 * MessageLog keeps only its latest lines, and that calls whose widget is absent or deleted are
 * dropped.
 */
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>

#include "ConsoleView.h"
#include "DisplayBounds.h"
#include "MessageBox.h"
#include "MessageLog.h"
#include "TelemetryGrid.h"
#include "TelemetryStatusBar.h"
#include "tests.h"

using namespace orvane;

class ConsoleViewTest : public QObject {
    Q_OBJECT

    TelemetryState state_;
    // The test owns these widgets; a test that deletes one early sets it to null so cleanup's
    // delete does nothing.
    TelemetryGrid* grid_ = nullptr;
    TelemetryStatusBar* bar_ = nullptr;
    QPlainTextEdit* log_ = nullptr;
    QProgressBar* progress_ = nullptr;
    ConsoleView* view_ = nullptr;

    // Reads the colour of a line's first fragment. An empty line has no fragment to read, so
    // logLinesKeepTheirColour leaves block 2 unchecked.
    static QColor blockColour(const QTextBlock& block) {
        return block.begin().fragment().charFormat().foreground().color();
    }

private slots:
    void init() {
        // A fresh state keeps alarm flags and panel colours set by one test out of the next; the
        // grid and bar are given its address.
        state_ = TelemetryState();
        grid_ = new TelemetryGrid(&state_);
        bar_ = new TelemetryStatusBar(&state_);
        log_ = new QPlainTextEdit;
        log_->setReadOnly(true);
        progress_ = new QProgressBar;
        progress_->setRange(0, 100);
        ConsoleView::Widgets w;
        w.grid = grid_;
        w.statusBar = bar_;
        w.log = log_;
        w.progress = progress_;
        view_ = new ConsoleView(w);
    }
    void cleanup() {
        delete view_;
        delete grid_;
        delete bar_;
        delete log_;
        delete progress_;
        // The recorders installed in the tests capture a local list by reference, so the recorder
        // is cleared before that list is gone.
        MessageBox::setRecorder({});
    }

    void cellsAndPanels() {
        view_->setCell(GridColumn::FirstValue, GridRow::Temperature, "12.5");
        QCOMPARE(grid_->cellText(GridColumn::FirstValue, GridRow::Temperature), QString("12.5"));
        state_.boxPanelColour = PanelColour::Green;
        view_->setPanel(1, PanelColour::Green, " Connected to the box");
        QCOMPARE(bar_->panelText(1), QString(" Connected to the box"));
        QCOMPARE(bar_->panelColour(1), PanelColour::Green);
    }

    void logLinesKeepTheirColour() {
        view_->appendLog("ABC/N 212.5", PanelColour::Black);
        view_->appendLog("---> hello", PanelColour::Red);
        // An empty text still becomes its own line, which is why the expected text has two line
        // breaks in a row.
        view_->appendLog("", PanelColour::Red);
        view_->appendLog("<--- BlackBox : ok", PanelColour::Blue);
        QCOMPARE(log_->toPlainText(), QString("ABC/N 212.5\n---> hello\n\n<--- BlackBox : ok"));
        QTextDocument* doc = log_->document();
        QCOMPARE(blockColour(doc->findBlockByNumber(0)), QColor(0, 0, 0));
        QCOMPARE(blockColour(doc->findBlockByNumber(1)), QColor(255, 0, 0));
        QCOMPARE(blockColour(doc->findBlockByNumber(3)), QColor(0, 0, 255));
    }

    void logSelectionIsLeftAlone() {
        view_->appendLog("first", PanelColour::Black);
        view_->appendLog("middle", PanelColour::Black);
        // The cursor starts at the document's start, so moving to the end of the block with the
        // anchor kept selects "first"; the append below must neither move that selection nor
        // recolour its line.
        QTextCursor selection(log_->document());
        selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        log_->setTextCursor(selection);
        view_->appendLog("second", PanelColour::Red);
        QCOMPARE(log_->textCursor().selectedText(), QString("first"));
        QCOMPARE(blockColour(log_->document()->firstBlock()), QColor(0, 0, 0));
    }

    void boxesAndProgress() {
        QStringList shown;
        MessageBox::setRecorder([&](BoxKind kind, const QString& heading, const QString& text) {
            shown << QString("%1|%2|%3").arg(boxKindName(kind), heading, text);
        });
        view_->messageBox(BoxKind::Warning, "No Telemery data found", "for ABC");
        QCOMPARE(shown, QStringList{"warning|No Telemery data found|for ABC"});
        view_->setProgress(42);
        QCOMPARE(progress_->value(), 42);
    }

    // A widget that is missing, or gone before the view, drops its effects; the
    // others still arrive.
    void missingWidgetsAreSkipped() {
        // The view is still holding these widgets when they are deleted; each call below must find
        // its widget gone and do nothing. The Widgets built in init have no page views either, so
        // callPage also has nothing to reach.
        delete grid_;
        grid_ = nullptr;
        delete bar_;
        bar_ = nullptr;
        delete progress_;
        progress_ = nullptr;
        view_->setCell(GridColumn::FirstValue, GridRow::Timestamp, "x");
        view_->setPanel(0, PanelColour::Red, "x");
        view_->callPage(Page::Map, "reset_map()");
        view_->alarmFlagChanged(AlarmFlag::VccAlarm, true);
        view_->setProgress(3);
        view_->processEvents();
        view_->appendLog("still shown", PanelColour::Black);
        QCOMPARE(log_->toPlainText(), QString("still shown"));

        // With no widgets at all, a message box still reaches the operator.
        QStringList shown;
        MessageBox::setRecorder([&](BoxKind, const QString& heading, const QString& text) {
            shown << heading + QChar('|') + text;
        });
        // Every pointer in an empty Widgets is null.
        ConsoleView bare{ConsoleView::Widgets{}};
        bare.setCell(GridColumn::FirstValue, GridRow::Timestamp, "x");
        bare.setPanel(0, PanelColour::Red, "x");
        bare.appendLog("x", PanelColour::Red);
        bare.setProgress(3);
        bare.messageBox(BoxKind::Warning, QString(), "Alarm data for I-ORVA not present.");
        // The empty heading leaves the recorded line starting with the separator.
        QCOMPARE(shown, QStringList{"|Alarm data for I-ORVA not present."});
    }

    // What reaches the screen is bounded; what the box sent is not touched before.
    void longTextsAreShownCut() {
        // 16 prefix characters plus 1 << 20 = 1048576 gives the 1048592 quoted in the cut marker,
        // so the count is taken over the text as received.
        const QString line = "<--- BlackBox : " + QString(1 << 20, QChar('r'));
        view_->appendLog(line, PanelColour::Black);
        const QString shown = log_->document()->firstBlock().text();
        QVERIFY(shown.size() < 2100);
        QVERIFY(shown.startsWith("<--- BlackBox : rrr"));
        QVERIFY(shown.endsWith("[cut: 1048592 characters in all]"));
        // A line of exactly the bound is kept whole, with no marker.
        view_->appendLog(QString(display::kMaxLogLineChars, QChar('s')), PanelColour::Black);
        QCOMPARE(log_->document()->lastBlock().text().size(), display::kMaxLogLineChars);
    }

    // A received text is shown as one line: what would break it or reverse what
    // follows is shown as an escape, so no text can pass for the console's own line.
    void logShowsEachTextAsOneLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "<--- BlackBox : ok"
                               << "<--- BlackBox : ok";
        // A line feed, carriage return or tab becomes a backslash escape; the other characters
        // below become <U+XXXX>.
        QTest::newRow("line feed that forges a line") << "<--- BlackBox : a\n---> b"
                                                      << "<--- BlackBox : a\\n---> b";
        QTest::newRow("carriage return, tab") << "a\r\nb\tc"
                                              << "a\\r\\nb\\tc";
        QTest::newRow("line and paragraph separators")
            << QString("a\u2028b\u2029c") << "a<U+2028>b<U+2029>c";
        QTest::newRow("right-to-left override") << QString("x \u202eabc") << "x <U+202E>abc";
        QTest::newRow("isolates and marks")
            << QString("\u2067a\u2069\u200f\u061c") << "<U+2067>a<U+2069><U+200F><U+061C>";
        // The length 8 keeps the embedded NUL, which would otherwise end the string.
        QTest::newRow("terminal escape, NUL, DEL, C1")
            << QString::fromUtf8("\x1b[2J\0\x7f\xc2\x85", 8)
            << "<U+001B>[2J<U+0000><U+007F><U+0085>";
        QTest::newRow("letters and emoji kept")
            << QString::fromUtf8(
                   "Volo \xe2\x9c\x88 \xc3\xa0 \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9")
            << QString::fromUtf8(
                   "Volo \xe2\x9c\x88 \xc3\xa0 \xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9");
        // The first kMaxLogLineChars - 1 characters fit, but the two-character escape of the line
        // feed would pass the bound, so it is dropped whole; the marker counts kMaxLogLineChars
        // characters in all.
        QTest::newRow("an escape that does not fit is cut whole")
            << QString(display::kMaxLogLineChars - 1, QChar('a')) + "\n"
            << QString(display::kMaxLogLineChars - 1, QChar('a')) +
                   QString(" \u2026 [cut: %1 characters in all]").arg(display::kMaxLogLineChars);
    }
    void logShowsEachTextAsOneLine() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        view_->appendLog(text, PanelColour::Black);
        // A single block shows that no line break in the text reached the document.
        QCOMPARE(log_->document()->blockCount(), 1);
        QCOMPARE(log_->document()->firstBlock().text(), shown);
    }

    void cellsLoseControlsAndAreCut_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain value") << "12.5"
                                     << "12.5";
        // In cells, control characters are removed rather than escaped: \x01, ESC and the tab
        // vanish while "[2J" stays.
        QTest::newRow("controls inside") << "1\x01\x1b[2J\t2"
                                         << "1[2J2";
        QTest::newRow("bidi override and line separator")
            << QString("ab\u202e\u2028cd") << QString("abcd");
        QTest::newRow("exactly the bound") << QString(display::kMaxCellChars, QChar('7'))
                                           << QString(display::kMaxCellChars, QChar('7'));
        // One character over the bound keeps kMaxCellChars characters and adds an ellipsis
        // (U+2026).
        QTest::newRow("one more") << QString(display::kMaxCellChars + 1, QChar('7'))
                                  << QString(display::kMaxCellChars, QChar('7')) + QChar(0x2026);
        QTest::newRow("a megabyte") << QString(1 << 20, QChar('8'))
                                    << QString(display::kMaxCellChars, QChar('8')) + QChar(0x2026);
    }
    void cellsLoseControlsAndAreCut() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        view_->setCell(GridColumn::FirstValue, GridRow::CarbonMonoxide, text);
        QCOMPARE(grid_->cellText(GridColumn::FirstValue, GridRow::CarbonMonoxide), shown);
    }

    // The main window's log keeps its latest lines only.
    void messageLogKeepsTheLatestLines() {
        // Appending kMaxLogLines + 10 numbered lines (0 onward) must drop the oldest ten: the
        // first line left is "10" and the last is kMaxLogLines + 9.
        MessageLog log;
        ConsoleView::Widgets w;
        w.log = &log;
        ConsoleView view(w);
        for (int i = 0; i < display::kMaxLogLines + 10; ++i)
            view.appendLog(QString::number(i), PanelColour::Black);
        QCOMPARE(log.document()->blockCount(), display::kMaxLogLines);
        QCOMPARE(log.document()->firstBlock().text(), QString("10"));
        QCOMPARE(log.document()->lastBlock().text(), QString::number(display::kMaxLogLines + 9));
    }
};

ORVANE_REGISTER_TEST(ConsoleViewTest)
#include "test_console_view.moc"
