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

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWebEngineView;

namespace orvane {

class ScriptGate : public QObject {
    Q_OBJECT
public:
    struct Call {
        QString name;
        QStringList arguments;
    };

    static constexpr int kMaxArguments = 32;
    static constexpr int kMaxArgumentChars = 512;

    explicit ScriptGate(QWebEngineView* view, QObject* parent = nullptr);

    // Sends the call to the page. Returns true when a script was handed to the
    // page (the function may still be missing there), false when nothing was sent.
    bool callPage(const QString& callText);

    // True while the view holds a loaded document.
    bool hasDocument() const;

    // Splits a call text into name and arguments (see above). Pure.
    static Call parse(const QString& callText);
    // True for a name the gate will call: a plain identifier, not a code-running built-in.
    static bool isCallableName(const QString& name);
    // The script that calls `call` safely, or an empty string when the name is refused.
    static QString scriptFor(const Call& call);

private:
    QPointer<QWebEngineView> view_;
    bool ready_ = false;
};

}  // namespace orvane
