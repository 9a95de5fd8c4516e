#include "ScriptGate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <utility>

namespace orvane {

namespace {

bool isBlank(QChar c) {
    return c.unicode() <= 32;
}

bool isIdentifierStart(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') ||
           c == QLatin1Char('$');
}

bool isIdentifierPart(QChar c) {
    return isIdentifierStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Splits the argument text at commas and blanks; double quotes keep a piece whole.
// Pieces are bounded as the header says.
QStringList splitArguments(const QString& text) {
    QStringList pieces;
    QString current;
    const auto keep = [&pieces](const QString& piece) {
        if (pieces.size() < ScriptGate::kMaxArguments) pieces.append(piece);
    };
    const auto add = [&current](QChar c) {
        if (current.size() < ScriptGate::kMaxArgumentChars) current.append(c);
    };
    bool started = false;       // the current piece has a character or a quote
    bool endedByBlank = false;  // the last piece was closed by a blank, not yet by a comma
    bool afterComma = false;    // a comma was the last separator: a piece is owed
    bool quoted = false;
    for (const QChar c : text) {
        if (quoted) {
            if (c == QLatin1Char('"'))
                quoted = false;
            else
                add(c);
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            started = true;
            endedByBlank = false;
            afterComma = false;
        } else if (c == QLatin1Char(',')) {
            if (started || !endedByBlank) keep(current);
            current.clear();
            started = false;
            endedByBlank = false;
            afterComma = true;
        } else if (isBlank(c)) {
            if (started) {
                keep(current);
                current.clear();
                started = false;
                endedByBlank = true;
                afterComma = false;
            }
        } else {
            add(c);
            started = true;
            endedByBlank = false;
            afterComma = false;
        }
    }
    if (started || afterComma) keep(current);
    return pieces;
}

// JSON allows the two line separators raw inside strings; escape them so the
// literal reads the same in any JavaScript engine.
QString scriptLiteral(const QJsonArray& array) {
    QString json = QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
    json.replace(QChar(0x2028), QLatin1String("\\u2028"));
    json.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return json;
}

QJsonArray textArray(const QStringList& texts) {
    QJsonArray array;
    for (const QString& t : texts) array.append(QJsonValue(t));
    return array;
}

}  // namespace

ScriptGate::ScriptGate(QWebEngineView* view, QObject* parent) : QObject(parent), view_(view) {
    batchTimer_.setSingleShot(true);
    batchTimer_.setTimerType(Qt::PreciseTimer);
    connect(&batchTimer_, &QTimer::timeout, this, &ScriptGate::sendBatch);
    if (!view) return;
    connect(view, &QWebEngineView::loadStarted, this, [this] {
        ready_ = false;
        dropCalls();
    });
    connect(view, &QWebEngineView::loadFinished, this, [this](bool ok) { ready_ = ok; });
    // A renderer that has gone answers no batch; a reload starts afresh.
    connect(view, &QWebEngineView::renderProcessTerminated, this, [this] { dropCalls(); });
}

ScriptGate::Call ScriptGate::parse(const QString& callText) {
    Call call;
    const int open = callText.indexOf(QLatin1Char('('));
    if (open < 0) {
        call.name = callText.trimmed();
        return call;
    }
    call.name = callText.left(open).trimmed();
    const int close = callText.lastIndexOf(QLatin1Char(')'));
    const int end = close > open ? close : callText.size();
    call.arguments = splitArguments(callText.mid(open + 1, end - open - 1));
    return call;
}

bool ScriptGate::isCallableName(const QString& name) {
    if (name.isEmpty() || !isIdentifierStart(name.front())) return false;
    for (const QChar c : name)
        if (!isIdentifierPart(c)) return false;
    // Global functions that would run a string argument as code.
    static const QStringList codeRunners = {QStringLiteral("eval"), QStringLiteral("Function"),
                                            QStringLiteral("setTimeout"),
                                            QStringLiteral("setInterval")};
    return !codeRunners.contains(name);
}

QString ScriptGate::scriptFor(const Call& call) {
    if (!isCallableName(call.name)) return QString();
    // The name is a checked identifier, so it can stand in a quoted property name.
    return QStringLiteral(
               "(function(){try{var f=window[\"%1\"];"
               "if(typeof f===\"function\"){f.apply(window,%2);}}catch(e){}})();")
        .arg(call.name, scriptLiteral(textArray(call.arguments)));
}

QString ScriptGate::scriptFor(const QVector<Call>& calls) {
    QJsonArray list;
    for (const Call& call : calls)
        if (isCallableName(call.name))
            list.append(QJsonArray({QJsonValue(call.name), textArray(call.arguments)}));
    if (list.isEmpty()) return QString();
    // Each call on its own, so that one that throws leaves the others to run.
    return QStringLiteral(
               "(function(c){for(var i=0;i<c.length;i++){try{var f=window[c[i][0]];"
               "if(typeof f===\"function\"){f.apply(window,c[i][1]);}}catch(e){}}})(%1);")
        .arg(scriptLiteral(list));
}

bool ScriptGate::hasDocument() const {
    return ready_ && !view_.isNull();
}

bool ScriptGate::callPage(const QString& callText) {
    if (!hasDocument()) return false;
    Call call = parse(callText);
    if (!isCallableName(call.name)) return false;
    waiting_.add(std::move(call));
    scheduleBatch();
    return true;
}

void ScriptGate::dropCalls() {
    waiting_.clear();
    inFlight_ = false;
    batchTimer_.stop();
}

void ScriptGate::scheduleBatch() {
    if (inFlight_ || batchTimer_.isActive() || waiting_.isEmpty()) return;
    // From the event loop, so that the calls of one message go together.
    const qint64 since = sentClock_.isValid() ? sentClock_.elapsed() : kBatchIntervalMs;
    batchTimer_.start(int(std::max<qint64>(0, kBatchIntervalMs - since)));
}

void ScriptGate::sendBatch() {
    if (inFlight_ || !hasDocument()) return;
    const QString script = scriptFor(waiting_.takeAll());
    if (script.isEmpty()) return;
    inFlight_ = true;
    const quint64 batch = ++batchNumber_;
    sentClock_.start();
    // The page answers once it has run the script (or with nothing when it goes).
    QPointer<ScriptGate> self(this);
    view_->page()->runJavaScript(script, [self, batch](const QVariant&) {
        if (self) self->onBatchTaken(batch);
    });
}

void ScriptGate::onBatchTaken(quint64 batch) {
    if (!inFlight_ || batch != batchNumber_) return;
    inFlight_ = false;
    // The next batch leaves from the event loop, never from inside the answer: the
    // answer may come while the view is being destroyed.
    if (waiting_.isEmpty())
        emit settled();
    else
        scheduleBatch();
}

}  // namespace orvane
