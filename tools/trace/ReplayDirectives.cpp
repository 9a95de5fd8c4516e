// Trace directives of the flight replay:
//   #aircraft TEXT     the aircraft picker's text that rows build their topics from
//   #row DATETIME<TAB>CHANNEL<TAB>SUBTOPIC<TAB>PAYLOAD<TAB>FLAG_Z
//                      one stored row; in CHART mode kept for the next chart, in any
//                      other mode played as one pass of the replay loop plays it
//   #vcr forward N ROWS, #vcr rewind N ROWS   prints "vcr record M"
//   #vcr delay P                              prints "vcr delay MS"

#include <QStringList>

#include "Numbers.h"
#include "Replay.h"
#include "TraceRunner.h"

namespace orvane {

bool TraceRunner::isReplayDirective(const QString& word) {
    return word == QLatin1String("#aircraft") || word == QLatin1String("#row") ||
           word == QLatin1String("#vcr");
}

bool TraceRunner::replayDirective(const QString& line, const QStringList& w) {
    auto fail = [&] {
        sink_(QStringLiteral("error ") + line);
        return false;
    };
    const QString& d = w.front();

    if (d == QLatin1String("#aircraft")) {
        // The text after "#aircraft " as it stands, blanks included.
        aircraft_ = line.mid(d.size() + 1);
        return true;
    }

    if (d == QLatin1String("#row")) {
        // Fields as they stand (payload escapes decoded); missing trailing ones empty.
        const QStringList f = line.mid(d.size() + 1).split(QChar('\t'));
        auto field = [&](int i) { return i < f.size() ? unescape(f[i]) : QString(); };
        StoredRow row;
        row.time = QDateTime::fromString(f[0], QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!row.time.isValid()) return fail();
        row.time = QDateTime(row.time.date(), row.time.time(), Qt::UTC);
        row.channel = field(1);
        row.subtopic = field(2);
        row.payload = field(3);
        row.flagZ = field(4);
        ++inputs_;
        if (state_.runMode == Mode::Chart)
            chartRows_.push_back(row);
        else
            playStoredRow(*decoder_, *view_, aircraft_, row);
        return true;
    }

    // #vcr
    int32_t a = 0, rows = 0;
    if (w.size() == 4 && (w[1] == QLatin1String("forward") || w[1] == QLatin1String("rewind"))) {
        if (!readWholeNumber(w[2], &a) || !readWholeNumber(w[3], &rows) || rows < 1 || a < 1 ||
            a > rows)
            return fail();
        const int record =
            w[1] == QLatin1String("forward") ? forwardRecord(a, rows) : rewindRecord(a, rows);
        sink_(QStringLiteral("vcr record %1").arg(record));
        return true;
    }
    if (w.size() == 3 && w[1] == QLatin1String("delay")) {
        if (!readWholeNumber(w[2], &a) || a < kSlowestSpeed || a > kFastestSpeed) return fail();
        sink_(QStringLiteral("vcr delay %1").arg(delayForSpeed(a)));
        return true;
    }
    return fail();
}

}  // namespace orvane
