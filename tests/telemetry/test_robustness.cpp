// Malformed box traffic never crashes the decoders nor lets an error out of the
// dispatcher: well-formed messages of every kind are mutated at random (a fixed
// seed, so a failure repeats) and decoded in every run mode.

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <stdexcept>

#include "TelemetryDecoder.h"
#include "tests.h"

using namespace orvane;

namespace {

struct Sample {
    const char* topic;
    const char* payload;
};

const Sample kSamples[] = {
    {"I-ABCD/N", "6 -05  12 0.02-0.01 0.98  2.5"},
    {"I-ABCD/N", "745.46427,9.18951,1250,85.0,270,1"},
    {"I-ABCD/N", "V1.025"},
    {"I-ABCD/N", "012.5"},
    {"I-ABCD/N", "1250"},
    {"I-ABCD/N", "91013.25,350.5"},
    {"I-ABCD/N", "221.5"},
    {"I-ABCD/N", "812"},
    {"I-ABCD/S", "17"},
    {"I-ABCD/T", "24/12/2023 17:05:09"},
    {"I-ABCD/Z", "1"},
    {"I-ABCD/Z", "0"},
    {"I-ABCD/W", "op;hello"},
    {"I-ABCD/R", "ok"},
    {"I-ABCD/SATELLITE", R"({"latitude": 45.5, "longitude": 9.25})"},
};

// Pieces that reach the readers' edges: exponents, signs, separators, blanks,
// control characters, non-ASCII, JSON punctuation.
const char* const kPieces[] = {"e308", "e-400", "9e300", "-",           "+",
                               ".",    ",",     " ",     "\t",          "\x01",
                               "null", "nan",   "inf",   "0x1F",        "99999999999999999999",
                               "{",    "}",     "[",     "]",           "\"",
                               ":",    "/",     "é",     "\xe2\x80\xa8"};

QString mutate(const QString& text, QRandomGenerator& rng) {
    QString out = text;
    const int edits = 1 + int(rng.bounded(4));
    for (int i = 0; i < edits; ++i) {
        const int pos = out.isEmpty() ? 0 : int(rng.bounded(out.size() + 1));
        switch (rng.bounded(4)) {
            case 0:  // replace one character
                if (pos < out.size()) out[pos] = QChar(char16_t(32 + rng.bounded(95)));
                break;
            case 1:  // insert a piece
                out.insert(pos, QString::fromUtf8(kPieces[rng.bounded(int(std::size(kPieces)))]));
                break;
            case 2:  // cut the text short
                out.truncate(pos);
                break;
            default:  // repeat a stretch
                out.insert(pos, out.mid(pos, int(rng.bounded(40))));
                break;
        }
    }
    return out;
}

class AlwaysThere : public ElevationTable {
public:
    bool find(double, double, int32_t* feet) override {
        *feet = 400;
        return true;
    }
};

// An elevation service whose every request fails with an error.
class FailingService : public HttpGetter {
public:
    bool get(const QString&, const QByteArray&, QByteArray*) override {
        throw std::runtime_error("elevation service exploded");
    }
};

QStringList decoderLogLines;

void keepDecoderLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (qstrcmp(context.category, "orvane.decoder") == 0) decoderLogLines << text;
}

}  // namespace

class DecoderRobustnessTest : public QObject {
    Q_OBJECT
private slots:
    void mutatedTraffic_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("it_IT") << "it_IT";
        QTest::newRow("en_US") << "en_US";
    }

    void mutatedTraffic() {
        QFETCH(QString, locale);
        TelemetryState state;
        NullTelemetryView view;
        AlwaysThere elevations;
        DecoderServices services;
        services.elevationTable = &elevations;
        TelemetryDecoder decoder(state, view, QLocale(locale), services);
        decoder.setDebugEcho(true);
        state.alarmDataPresent = true;
        state.limits.value = {10, 30, 0, 1500, -20, 60, -2, 4, 150, 2000, 30, 60, 300, 12000};
        state.recordTime = QDateTime(QDate(2024, 1, 1), QTime(12, 0), Qt::UTC);

        QRandomGenerator rng(20261217);
        const Mode modes[] = {Mode::Connect, Mode::Replay, Mode::Chart};
        for (int i = 0; i < 60000; ++i) {
            state.runMode = modes[i % 3];
            if (i % 15000 == 0) state.resetChart();  // keep the chart series from filling up
            const Sample& s = kSamples[rng.bounded(int(std::size(kSamples)))];
            const QString topic = rng.bounded(10) == 0 ? mutate(QString::fromLatin1(s.topic), rng)
                                                       : QString::fromLatin1(s.topic);
            decoder.decode(topic, mutate(QString::fromUtf8(s.payload), rng));
        }
        // What the decoders keep stays within what the screen can show.
        QVERIFY(std::isfinite(state.gTotMax));
        QVERIFY(!state.gTotMin || std::isfinite(*state.gTotMin));
        QVERIFY(state.heightAgl >= 0);
        QVERIFY(!state.groundElevation || *state.groundElevation >= 0);
    }

    // A message whose handling fails is dropped with a line under "orvane.decoder"
    // naming its topic and the error; a flood of them makes few lines.
    void droppedMessagesAreLoggedSparingly() {
        TelemetryState state;
        NullTelemetryView view;
        FailingService service;
        DecoderServices services;
        services.http = &service;
        TelemetryDecoder decoder(state, view, QLocale(QStringLiteral("en_US")), services);
        decoder.setElevationService(QStringLiteral("127.0.0.1"), 9);

        decoderLogLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepDecoderLog);
        for (int i = 0; i < 1000; ++i) {
            const QString latitude = QString::number(45.0 + i * 0.01, 'f', 3);
            decoder.decode(
                QStringLiteral("I-ABCD/N"),
                QStringLiteral("7") + latitude + QStringLiteral(",9.18951,1250,85.0,270,1"));
        }
        qInstallMessageHandler(previous);

        QVERIFY(!decoderLogLines.isEmpty());
        QVERIFY2(decoderLogLines.first().contains(QStringLiteral("I-ABCD/N")) &&
                     decoderLogLines.first().contains(QStringLiteral("elevation service exploded")),
                 qPrintable(decoderLogLines.first()));
        QVERIFY2(decoderLogLines.size() < 5, qPrintable(decoderLogLines.join('\n')));
        // Each record went as far as the failing request: the fix was taken.
        QVERIFY(state.lastFix);
        QCOMPARE(state.lastFix->latitude, 54.99);
    }
};

ORVANE_REGISTER_TEST(DecoderRobustnessTest)
#include "test_robustness.moc"
