#pragma once
// Calls global JavaScript functions of the page shown in one QWebEngineView.
//
// A call text has the form  name(arg,arg,...) . The function name is the text
// before the first "(" (blanks around it ignored); the arguments are the text
// between the first "(" and the last ")" (the rest of the text when no ")"
// follows), split at commas and blanks:
//   - blanks (any character up to the space) separate pieces and never make an
//     empty piece of their own; blanks around a comma are ignored;
//   - a comma ends a piece, so two commas in a row, a leading comma or a
//     trailing comma give an empty piece;
//   - a double quote opens a span in which commas and blanks are ordinary
//     characters; the next double quote closes it; the quotes themselves are
//     dropped (an unclosed span runs to the end).
// Each piece reaches the function as a string. Pieces come from the box, so they
// are bounded: each is cut to kMaxArgumentChars characters, and pieces after the
// kMaxArguments-th are dropped.
//
// Safety: the call text is never run as JavaScript. The name must be a plain
// identifier (and not one of the built-ins that turn a string into code); the
// arguments travel as JSON string literals; the page function is called only
// when the page defines it, inside a try block so nothing escapes into the page.
// Any other call does nothing.
//
// The gate does not own its view. Create it before the view starts loading:
// calls are made only while the view holds a fully loaded document (after
// loadFinished(true) and until the next loadStarted); a call made at any other
// time does nothing and is not kept for later.
//
// Pacing: calls are not sent one by one. They wait in a PageCallQueue, which
// merges them, and go to the page as one script when the page has run the script
// before (at most one batch in flight) and no sooner than a display frame after
// it was sent. However fast calls come, the page is never more than a batch
// behind, and a reset reaches it first. Calls waiting when the document goes are
// dropped with it.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "PageCallQueue.h"

class QWebEngineView;

namespace orvane {

class ScriptGate : public QObject {
    Q_OBJECT
public:
    using Call = PageCall;

    static constexpr int kMaxArguments = 32;
    static constexpr int kMaxArgumentChars = 512;
    // The least time between two batches sent to the page: one display frame.
    static constexpr int kBatchIntervalMs = 16;

    explicit ScriptGate(QWebEngineView* view, QObject* parent = nullptr);

    // Queues the call for the page. Returns true when it was taken for the page
    // (the function may still be missing there), false when nothing will be sent.
    bool callPage(const QString& callText);

    // True while the view holds a loaded document.
    bool hasDocument() const;
    // True when no call waits and the page has run every batch sent to it.
    bool isSettled() const { return waiting_.isEmpty() && !inFlight_; }
    // True when calls wait for a batch the page has not answered yet.
    bool hasCallsBehindBatch() const { return inFlight_ && !waiting_.isEmpty(); }

    // Splits a call text into name and arguments (see above). Pure.
    static Call parse(const QString& callText);
    // True for a name the gate will call: a plain identifier, not a code-running built-in.
    static bool isCallableName(const QString& name);
    // The script that calls `call` safely, or an empty string when the name is refused.
    static QString scriptFor(const Call& call);
    // The script that makes the calls one after the other, each as scriptFor(call)
    // would; calls with a refused name are left out. Empty when none is left.
    static QString scriptFor(const QVector<Call>& calls);

signals:
    // The page has run every batch sent to it and nothing waits.
    void settled();

private:
    void dropCalls();
    void scheduleBatch();
    void sendBatch();
    void onBatchTaken(quint64 batch);

    QPointer<QWebEngineView> view_;
    bool ready_ = false;
    PageCallQueue waiting_;
    bool inFlight_ = false;
    quint64 batchNumber_ = 0;  // of the last batch sent; a late answer for an older one is ignored
    QElapsedTimer sentClock_;
    QTimer batchTimer_;
};

}  // namespace orvane
