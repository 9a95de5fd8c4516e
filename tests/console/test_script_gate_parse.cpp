/*
 * Checks ScriptGate's static text functions without a page. parse splits call text into a name and
 * string arguments, isCallableName decides which names may be called, and scriptFor yields an
 * empty script for any refused name. The table rows fix the splitting rules: blanks and commas
 * separate pieces, quotes group and are dropped, the last parenthesis closes, and both the
 * argument length and the argument count are bounded.
 */
#include <QTest>

#include "ScriptGate.h"
#include "tests.h"

using orvane::ScriptGate;

class ScriptGateParseTest : public QObject {
    Q_OBJECT
private slots:
    void splitsCallText_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("args");
        // Lets each row be written as one call, with the expected arguments as a brace list.
        auto row = [](const char* tag, const QString& call, const QString& name,
                      const QStringList& args) { QTest::newRow(tag) << call << name << args; };
        row("no arguments", "reset_map()", "reset_map", {});
        row("two numbers", "setSatelliteMarker(45.500000,9.250000)", "setSatelliteMarker",
            {"45.500000", "9.250000"});
        row("four", "latlong(45.1,9.2,1200,1)", "latlong", {"45.1", "9.2", "1200", "1"});
        row("blanks split", "f(a b\tc)", "f", {"a", "b", "c"});
        row("blanks around commas", "f( a , b )", "f", {"a", "b"});
        row("runs of blanks", "f(a   b)", "f", {"a", "b"});
        // Blanks alone make no pieces, while commas keep empty ones: "f(,)" gives two empty
        // arguments.
        row("only blanks", "f(   )", "f", {});
        row("empty between commas", "f(a,,b)", "f", {"a", "", "b"});
        row("lone comma", "f(,)", "f", {"", ""});
        row("leading comma", "f(,a)", "f", {"", "a"});
        row("trailing comma", "f(a,)", "f", {"a", ""});
        // A blank before a comma adds no extra piece, so this gives two arguments, not three.
        row("trailing comma after blank", "f(a ,)", "f", {"a", ""});
        row("quotes keep blanks and commas", "f(\"a b,c\",d)", "f", {"a b,c", "d"});
        // The 100000 digits are cut to kMaxArgumentChars; the argument after them is kept whole.
        row("a long argument is cut", "GetSignal(" + QString(100000, '9') + ",-113)", "GetSignal",
            {QString(ScriptGate::kMaxArgumentChars, '9'), "-113"});
        // kMaxArguments + 8 pieces come back as exactly kMaxArguments.
        row("arguments after the bound are dropped",
            "f(" + QStringList(QList<QString>(ScriptGate::kMaxArguments + 8, "a")).join(',') + ")",
            "f", QStringList(QList<QString>(ScriptGate::kMaxArguments, "a")));
        row("empty quotes", "f(\"\")", "f", {""});
        // Quotes are removed even in mid-piece, and the blank they enclose stays.
        row("quotes inside a piece", "f(ab\"c d\"e)", "f", {"abc de"});
        // An unclosed quote runs to the end of the arguments, keeping the comma and the blank.
        row("unclosed quote", "f(\"a, b)", "f", {"a, b"});
        row("nested parentheses", "f(g(1),2)", "f", {"g(1)", "2"});
        // The closing parenthesis is the last one, so an earlier ")" stays inside the argument.
        row("last parenthesis closes", "f(a)b)", "f", {"a)b"});
        row("no closing parenthesis", "f(a,b", "f", {"a", "b"});
        row("no parentheses", "reset_gauge", "reset_gauge", {});
        row("blanks around the name", "  setHdg (90)", "setHdg", {"90"});
        // The quote characters vanish, so the whole payload becomes one plain text argument.
        row("hostile quote payload", "setSlip(x\");alert(1);(\")", "setSlip", {"x);alert(1);("});
        row("hostile statement payload", "setVsi(1);document.title='pwned)", "setVsi",
            {"1);document.title='pwned"});
        row("empty text", "", "", {});
    }
    void splitsCallText() {
        QFETCH(QString, call);
        QFETCH(QString, name);
        QFETCH(QStringList, args);
        const ScriptGate::Call parsed = ScriptGate::parse(call);
        QCOMPARE(parsed.name, name);
        QCOMPARE(parsed.arguments, args);
    }

    void callableNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("callable");
        QTest::newRow("plain") << "setSatelliteMarker" << true;
        QTest::newRow("underscore") << "reset_six_pack" << true;
        QTest::newRow("dollar and digits") << "$g2" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("digit first") << "2fast" << false;
        QTest::newRow("member") << "document.write" << false;
        QTest::newRow("statement") << "document.title='x';f" << false;
        QTest::newRow("blank inside") << "set Vsi" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("\u00e9t\u00e9") << false;
        // These plain identifiers are refused by name, since each can turn text into running code.
        QTest::newRow("eval") << "eval" << false;
        QTest::newRow("Function") << "Function" << false;
        QTest::newRow("setTimeout") << "setTimeout" << false;
        QTest::newRow("setInterval") << "setInterval" << false;
    }
    void callableNames() {
        QFETCH(QString, name);
        QFETCH(bool, callable);
        QCOMPARE(ScriptGate::isCallableName(name), callable);
        // With one argument "1", scriptFor must be empty exactly when the name is refused.
        QCOMPARE(ScriptGate::scriptFor({name, {"1"}}).isEmpty(), !callable);
    }
};

ORVANE_REGISTER_TEST(ScriptGateParseTest)
#include "test_script_gate_parse.moc"
