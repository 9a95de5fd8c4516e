// Message dispatch: the topic suffix and, for "/N", the payload's first character
// choose the handler. The box link, the box clock, the temperature and the two
// text channels are handled here.

#include "TelemetryDecoder.h"

#include <QTime>
#include <exception>

#include "Numbers.h"
#include "UnixTime.h"

namespace orvane {

// A separate category for warnings about dropped messages, apart from the four in LogCategories.
Q_LOGGING_CATEGORY(decoderLog, "orvane.decoder")

namespace {

// At most one line a second about dropped messages, so that a flood of bad
// messages cannot flood the log.
constexpr qint64 kDropLogIntervalMs = 1000;
constexpr qsizetype kLoggedTopicLength = 64;

const QString kNotConnected = QStringLiteral(" Not Connected to the box");
const QString kConnected = QStringLiteral(" Connected to the box");
const QString kInvalidGps = QStringLiteral(" Invalid GPS Data");

}  // namespace

// decimalPoint_ is read from locale_ once, so the hot-path number readers need no lookup. This
// relies on locale_ being declared before decimalPoint_.
TelemetryDecoder::TelemetryDecoder(TelemetryState& state, TelemetryView& view,
                                   const QLocale& locale, Services services)
    : state_(state),
      view_(view),
      locale_(numberLocale(locale)),
      decimalPoint_(decimalPointOf(locale_)),
      services_(services) {}

int64_t TelemetryDecoder::now() {
    // A clock passed in through services sets the time. Without one, the member system clock is
    // used.
    Clock* clock = services_.clock ? services_.clock : &systemClock_;
    return clock->nowLocalSeconds();
}

void TelemetryDecoder::setPanel(int panel, PanelColour colour, const QString& text) {
    // The colour variable first, so the panel repaints in it when its text changes.
    switch (panel) {
        case 0:
            state_.linkPanelColour = colour;
            break;
        case 1:
            state_.boxPanelColour = colour;
            break;
        case 2:
            state_.gpsPanelColour = colour;
            break;
        // A panel number other than 0, 1 or 2 changes neither the state nor the view.
        default:
            return;
    }
    view_.setPanel(panel, colour, text);
}

void TelemetryDecoder::setFlag(AlarmFlag flag, bool on) {
    // The flag's enum value indexes alarmFlags directly.
    bool& slot = state_.alarmFlags[static_cast<int>(flag)];
    // Setting a flag to the value it already has sends no notice, so the view hears only of
    // changes.
    if (slot == on) return;
    slot = on;
    view_.alarmFlagChanged(flag, on);
}

void TelemetryDecoder::chartAppend(Series series, double y) {
    // Each point is stamped with the current record time in milliseconds since the epoch, or with
    // 0 while no record time is set.
    const qint64 x = state_.recordTime.isValid() ? state_.recordTime.toMSecsSinceEpoch() : 0;
    const int slot = state_.series(series).append(x, y);
    // The chart is told only when append returns a slot of 0 or more.
    if (slot >= 0) view_.chartPoint(series, slot);
}

void TelemetryDecoder::decode(const QString& topic, const QString& payload) {
    try {
        view_.processEvents();

        if (!charting() && debugEcho_)
            view_.appendLog(topic + QChar(' ') + payload, PanelColour::Black);

        // Only the text from the first slash on is compared. "ABC/N" gives "/N", while "ABC/X/N"
        // gives "/X/N" and matches no handler. A topic without a slash is ignored.
        const qsizetype slash = topic.indexOf(QChar('/'));
        if (slash < 0) return;
        const QStringView suffix = QStringView(topic).mid(slash);
        // The payload is trimmed of blanks and control characters before any handler sees it, so
        // "/Z" with "1\r\n" reads as 1.
        const QStringView body = stripControls(payload);

        if (suffix == u"/N") {
            telemetryValue(body);
        } else if (suffix == u"/Z") {
            boxLink(body);
        } else if (suffix == u"/T") {
            boxClock(body);
        } else if (suffix == u"/S") {
            signalStrength(body);
        } else if (suffix == u"/W") {
            // For "/W", the text after the first ";" is shown, or the whole body when there is no
            // ";". A blank log line follows it.
            const qsizetype semi = body.indexOf(QChar(';'));
            const QStringView text = semi < 0 ? body : body.mid(semi + 1);
            view_.appendLog(QStringLiteral("---> ") + text.toString(), PanelColour::Black);
            view_.appendLog(QString(), PanelColour::Black);
        } else if (suffix == u"/R") {
            view_.appendLog(QStringLiteral("<--- BlackBox : ") + body.toString(),
                            PanelColour::Black);
            view_.appendLog(QString(), PanelColour::Black);
        } else if (suffix == u"/SATELLITE") {
            decodeSatelliteData(body);
        }
        // "/E", "/O", "/OFFLINE" and every other suffix: nothing.
    } catch (const std::exception& e) {
        // A message the decoders could not handle is dropped; nothing may leave
        // the dispatcher.
        logDropped(topic, e.what());
    } catch (...) {
        // Exceptions that are not std::exception are reported as well, so no exception leaves the
        // dispatcher.
        logDropped(topic, "unknown error");
    }
}

void TelemetryDecoder::logDropped(const QString& topic, const char* reason) {
    try {
        // Within a second of the last report, a drop is only counted. The first drop, or the first
        // drop after that second, writes one line carrying the count and restarts the timer. For
        // example, ten bad messages in one burst write one line, and the next drop a second later
        // reports "and 9 more".
        if (dropLogClock_.isValid() && dropLogClock_.elapsed() < kDropLogIntervalMs) {
            ++droppedSinceLog_;
            return;
        }
        const int unreported = droppedSinceLog_;
        droppedSinceLog_ = 0;
        dropLogClock_.start();
        // The topic is the sender's text: quoted, and cut short.
        const QString shown = topic.left(kLoggedTopicLength);
        if (unreported > 0)
            qCWarning(decoderLog) << "dropped a message on topic" << shown << "-" << reason
                                  << "- and" << unreported << "more since the last report";
        else
            qCWarning(decoderLog) << "dropped a message on topic" << shown << "-" << reason;
    } catch (...) {
        // Logging must not end the decoding either.
    }
}

void TelemetryDecoder::telemetryValue(QStringView payload) {
    if (payload.isEmpty()) return;
    // The first character picks the quantity and the rest is its value: "012.3" passes "12.3" to
    // supplyVoltage.
    const char16_t code = payload.front().unicode();
    const QStringView value = payload.mid(1);
    switch (code) {
        // While charting, only attitude, the GPS fix, carbon monoxide and vertical speed are
        // decoded. Codes 0, 1, 2 and 9 only feed the grid and gauges, so they are skipped.
        case u'0':
            if (!charting()) supplyVoltage(value);
            break;
        case u'1':
            if (!charting()) supplyCurrent(value);
            break;
        case u'2':
            if (!charting()) {
                checkAlarm(value, AlarmParameter::Temperature);
                view_.setCell(GridColumn::FirstValue, GridRow::Temperature, value.toString());
            }
            break;
        case u'6':
            attitude(value);
            break;
        case u'7':
            if (value != u"null") gpsFix(value);
            break;
        case u'8':
            carbonMonoxide(value);
            break;
        case u'9':
            if (!charting()) baroPressure(value);
            break;
        case u'V':
            verticalSpeed(value);
            break;
        default:
            break;  // "5" and unknown codes: nothing
    }
}

void TelemetryDecoder::boxLink(QStringView payload) {
    int32_t n = 0;
    // A value that is not a whole number changes nothing, not even the map icon.
    if (!readWholeNumber(payload, &n)) return;
    // A 0 always clears the link and sets the signal gauge to zero, even while charting. Only the
    // panel updates are held back while charting.
    if (n == 0) {
        state_.boxConnected = false;
        signalStrength(u"0");
        if (!charting()) {
            setPanel(1, PanelColour::Red, kNotConnected);
            setPanel(2, PanelColour::Red, kInvalidGps);
        }
    } else if (n == 1 && !charting()) {
        state_.boxConnected = true;
        setPanel(1, PanelColour::Green, kConnected);
        state_.firstFixPending = true;
    }
    // The icon is sent for every whole number read and shows boxConnected after the update: "1"
    // when linked, "0" otherwise.
    state_.mapFlagText = state_.boxConnected ? QStringLiteral("1") : QStringLiteral("0");
    view_.callPage(Page::Map,
                   QStringLiteral("change_color_icon(") + state_.mapFlagText + QChar(')'));
}

void TelemetryDecoder::boxClock(QStringView payload) {
    // The box writes its clock as dd/mm/yyyy hh:nn:ss whatever the console's locale.
    const QStringView text = payload.left(19);
    const int64_t seconds = parseBoxClock(text);
    // -1 means the clock text did not read; the box time and the date and time cells then keep
    // their values.
    if (seconds == -1) return;
    // The seconds are kept modulo 2^32 in the 32-bit box time, as in playStoredRow.
    state_.boxTime = static_cast<int32_t>(static_cast<uint32_t>(seconds));
    // The date cell takes the first 10 characters (dd/mm/yyyy) and the time cell characters 12 to
    // 19 (hh:nn:ss). The time cell is left empty when the payload ends before character 12.
    view_.setCell(GridColumn::FirstValue, GridRow::Timestamp, payload.left(10).toString());
    view_.setCell(GridColumn::SecondValue, GridRow::Timestamp,
                  payload.size() > 11 ? payload.mid(11, 8).toString() : QString());
}

int64_t TelemetryDecoder::parseUnixTime(const QString& text) const {
    // Uses locale_, the user's locale with group separators turned off.
    return parseLocaleUnixTime(text, locale_);
}

}  // namespace orvane
