/*
 * Measures page delays against the grid from two streams of timestamps. On the grid side,
 * itemChanged on a watched cell appends the change time under the cell's text. On the page side,
 * install() injects a wrapper into each loaded page; then a 100 ms timer asks every page for its
 * queued notes, which the page empties as it answers, and its latest frame time, filling
 * pageChanges_, lastChangeMs_ and answeredPollSentMs_. worstDelayP95 reads that state without
 * polling, so it sees only what the polls have fetched.
 */
#include "PageWatch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTableWidget>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace orvane::tests {

namespace {

// Indexed by page number, as are kFunctions, views_ and the per-page arrays: 0 map, 1 six-pack, 2
// gauges.
const char* const kViewNames[3] = {"mapView", "sixPackView", "gaugeView"};
const char* const kPageNames[3] = {"map", "six-pack", "gauges"};

// The grid cells (column, row) watched, and the page functions matched with them:
// which argument holds the same text.
struct Watched {
    int page;
    const char* function;
    int argument;
    int column, row;
};
// For example the six-pack's setAltitude, first argument, pairs with the grid cell in column 2,
// row 6; the order here gives the cell indices used in gridChanges_ and Change::cell.
constexpr Watched kWatched[] = {
    {1, "setAltitude", 0, 2, 6}, {1, "setIAS", 0, 1, 5},  {2, "GetVcc", 0, 1, 12},
    {2, "GetIa", 0, 2, 12},      {0, "latlong", 2, 1, 7},
};
constexpr int kWatchedCount = int(sizeof(kWatched) / sizeof(kWatched[0]));

// JSON arrays passed as the wrapper's names; a name the page does not define is skipped by its
// typeof check.
const char* const kFunctions[3] = {
    R"(["reset_map","latlong","rot_marker","change_color_icon","setSatelliteMarker"])",
    R"(["reset_six_pack","setIAS","setPitch","setRoll","setAltitude","setTurn","setSlip",)"
    R"("setHdg","setVsi"])",
    R"(["reset_gauge","GetVcc","GetIa","Getbaro_hpa","GetSignal"])",
};

// Wraps each function. After it has run, the time of the page's next frame (the
// one that shows its effect) is noted as the page's last change, and for a watched
// function whose argument differs from the one before, the name, that argument and
// the time are noted in window.__watch.
const char* const kWrapper =
    "(function(names,keys){window.__watch=[];window.__changed=0;var drawn=[];var asked=false;"
    "var last={};function frame(){var t=Date.now();window.__changed=t;"
    "drawn.forEach(function(e){e[0]=t;window.__watch.push(e);});drawn=[];asked=false;}"
    "names.forEach(function(n){var f=window[n];if(typeof f!=='function')return;"
    "window[n]=function(){var r=f.apply(this,arguments);var k=keys[n];"
    "if(k!==undefined&&arguments.length>k){var v=String(arguments[k]);"
    "if(last[n]!==v){last[n]=v;drawn.push([0,n,v]);}}"
    "if(!asked){asked=true;window.requestAnimationFrame(frame);}return r;};});"
    "return names.length;})(%1,%2)";

// Nearest rank, rounded: 20 delays and p 0.95 give 0.95 × 19 + 0.5 = 18.55, truncated to index 18,
// the 19th smallest; empty input gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

qint64 PageWatch::nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

PageWatch::PageWatch(QWidget& mainWindow) : gridChanges_(kWatchedCount) {
    grid_ = mainWindow.findChild<QTableWidget*>(QStringLiteral("telemetryGrid"));
    for (int p = 0; p < 3; ++p)
        views_[p] = mainWindow.findChild<QWebEngineView*>(QString::fromLatin1(kViewNames[p]));
    if (grid_)
        connect(grid_, &QTableWidget::itemChanged, this,
                [this](QTableWidgetItem* item) { onItemChanged(item); });
    pollTimer_.setInterval(100);
    connect(&pollTimer_, &QTimer::timeout, this, [this] { poll(); });
}

bool PageWatch::install() {
    for (int p = 0; p < 3; ++p) {
        if (!views_[p]) return false;
        // Builds this page's name-to-argument map, e.g. {"GetVcc":0,"GetIa":0} for the gauges,
        // dropping the trailing comma; a page with no watched cell gets {}.
        QString keys = QStringLiteral("{");
        for (const Watched& w : kWatched)
            if (w.page == p)
                keys += QStringLiteral("\"%1\":%2,").arg(QLatin1String(w.function)).arg(w.argument);
        keys += QLatin1Char('}');
        keys.replace(QLatin1String(",}"), QLatin1String("}"));
        const QString script =
            QString::fromLatin1(kWrapper).arg(QLatin1String(kFunctions[p]), keys);
        // The page may still be loading: try again for up to 30 s.
        bool ok = false;
        for (int attempt = 0; attempt < 60 && !ok; ++attempt) {
            // Shared and optional so a late answer still has somewhere to land and "no answer yet"
            // is told from false.
            auto answer = std::make_shared<std::optional<bool>>();
            // Wraps only once the page defines orvaneState; the wrapper returns the number of
            // names, so a positive answer means it ran.
            views_[p]->page()->runJavaScript(
                QStringLiteral("typeof window.orvaneState==='function'?%1:0").arg(script),
                [answer](const QVariant& v) { *answer = v.toInt() > 0; });
            QElapsedTimer waited;
            waited.start();
            while (!*answer && waited.elapsed() < 500)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            ok = answer->value_or(false);
            // Pads each attempt to 500 ms, so 60 attempts span the 30 s.
            while (!ok && waited.elapsed() < 500)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        if (!ok) return false;
    }
    pollTimer_.start();
    return true;
}

void PageWatch::onItemChanged(QTableWidgetItem* item) {
    for (int i = 0; i < kWatchedCount; ++i) {
        if (item->column() == kWatched[i].column && item->row() == kWatched[i].row) {
            // Empty texts are ignored; times are appended as changes arrive, keeping each list in
            // order for the binary search in worstDelayP95.
            if (!item->text().isEmpty()) gridChanges_[i][item->text()].push_back(nowMs());
            return;
        }
    }
}

void PageWatch::poll() {
    for (int p = 0; p < 3; ++p) {
        if (!views_[p]) continue;
        const qint64 sent = nowMs();
        // The answer can come after this object is gone; the guard then drops it.
        QPointer<PageWatch> self(this);
        views_[p]->page()->runJavaScript(
            QStringLiteral("(function(){var l=window.__watch||[];window.__watch=[];"
                           "return [window.__changed||0,l];})()"),
            [self, p, sent](const QVariant& v) {
                if (!self) return;
                const QVariantList answer = v.toList();
                if (answer.size() != 2) return;
                self->lastChangeMs_[p] =
                    std::max(self->lastChangeMs_[p], qint64(answer[0].toDouble()));
                std::vector<Change>& changes = self->pageChanges_[p];
                for (const QVariant& entry : answer[1].toList()) {
                    const QVariantList e = entry.toList();
                    if (e.size() != 3) continue;
                    const QString name = e[1].toString();
                    for (int i = 0; i < kWatchedCount; ++i)
                        if (kWatched[i].page == p && name == QLatin1String(kWatched[i].function))
                            changes.push_back({qint64(e[0].toDouble()), i, e[2].toString()});
                }
                // Records the send time, not the answer time, so waitUntilStill knows the page's
                // state is at least that recent.
                self->answeredPollSentMs_[p] = std::max(self->answeredPollSentMs_[p], sent);
            });
    }
    peakRendererKb_ = std::max(peakRendererKb_, rendererKb());
}

double PageWatch::worstDelayP95(qint64 fromMs, qint64 toMs, QString* page, int* values,
                                QString* each) const {
    double worst = -1;
    int counted = 0;
    for (int p = 0; p < 3; ++p) {
        std::vector<double> delays;
        for (int cell = 0; cell < kWatchedCount; ++cell) {
            if (kWatched[cell].page != p) continue;
            // When the page came to show a value, and since when the grid had shown
            // it (its last change to that text at or before; clocks read in different
            // processes agree to a millisecond or so).
            std::vector<std::pair<qint64, qint64>> shown;  // (page time, grid time)
            for (const Change& c : pageChanges_[p]) {
                if (c.cell != cell) continue;
                const auto found = gridChanges_[cell].constFind(c.text);
                if (found == gridChanges_[cell].constEnd()) continue;
                const std::vector<qint64>& times = *found;
                // The first grid time after atMs + 1 is found, so the one before it is the last at
                // or before, allowing a millisecond of clock difference: for grid times 100 and
                // 400, a page change at 401 pairs with 400 and one at 90 is dropped.
                const auto at = std::upper_bound(times.begin(), times.end(), c.atMs + 1);
                if (at != times.begin()) shown.push_back({c.atMs, *(at - 1)});
            }
            // Each change of the grid's cell waits until the page shows that value or
            // a later one: a page that skips values is as late as the next it shows.
            std::vector<qint64> gridTimes;
            for (auto it = gridChanges_[cell].constBegin(); it != gridChanges_[cell].constEnd();
                 ++it)
                for (qint64 t : *it)
                    if (t >= fromMs && t <= toMs) gridTimes.push_back(t);
            std::sort(gridTimes.begin(), gridTimes.end());
            size_t next = 0;
            qint64 newest = std::numeric_limits<qint64>::min();
            // Advances through shown until a page value at least as new appears: with grid changes
            // at 1000 and 1100 and shown only (1250, 1100), both use that entry, giving 250 and
            // 150 ms.
            for (qint64 t : gridTimes) {
                while (newest < t && next < shown.size())
                    newest = std::max(newest, shown[next++].second);
                if (newest < t) break;  // never shown
                delays.push_back(double(std::max<qint64>(0, shown[next - 1].first - t)));
            }
        }
        counted += int(delays.size());
        const double p95 = percentile(delays, 0.95);
        if (each)
            *each += QStringLiteral("%1%2 %3 ms")
                         .arg(each->isEmpty() ? QString() : QStringLiteral(", "),
                              QLatin1String(kPageNames[p]))
                         .arg(p95, 0, 'f', 0);
        // Strict comparison names the earlier page on a tie; with no delays at all, map is named
        // with 0.
        if (p95 > worst) {
            worst = p95;
            if (page) *page = QString::fromLatin1(kPageNames[p]);
        }
    }
    if (values) *values = counted;
    return std::max(0.0, worst);
}

qint64 PageWatch::waitUntilStill(int quietMs, int limitMs) {
    const qint64 start = nowMs();
    // lastChangeMs_ starts at zero, so the result is 0 when no page reported a change.
    const auto lastChange = [this] {
        return *std::max_element(lastChangeMs_.begin(), lastChangeMs_.end());
    };
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const qint64 now = nowMs();
        // Still: every page has answered a poll sent a quiet time after its last change.
        const qint64 last = lastChange();
        bool quiet = true;
        for (int p = 0; p < 3; ++p)
            if (answeredPollSentMs_[p] < std::max(last, start) + quietMs) quiet = false;
        if (quiet || now - start > limitMs) return last;
    }
}

qint64 PageWatch::rendererKb() const {
    // A set, so pages sharing one renderer process are counted once.
    QSet<qint64> pids;
    for (const auto& v : views_)
        if (v) pids.insert(v->page()->renderProcessPid());
    qint64 kb = 0;
    for (qint64 pid : pids) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                kb += line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return kb;
}

}  // namespace orvane::tests
