#pragma once
// For the benchmarks: watches the main window's grid and its three cockpit pages,
// to tell how long after the grid a page shows the same value, and when the pages
// stop changing.
//
// Each page's functions are wrapped in the page so that every call it runs is noted
// with the time of the page's next frame, the one that shows it; the notes are
// fetched every 100 ms. A page value is matched with the grid cell that shows the
// same quantity as the same text: the six-pack's altitude and speed, the gauges'
// volts and milliamperes, the map's height above ground. Each time the grid's cell
// changes, the delay is the time until the page shows that value or a later one
// (a page that skips values is as late as the next value it shows).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>
#include <array>
#include <vector>

class QTableWidget;
class QTableWidgetItem;
class QWebEngineView;
class QWidget;

namespace orvane::tests {

class PageWatch : public QObject {
public:
    // Finds the grid and the three page views among the window's children by name.
    explicit PageWatch(QWidget& mainWindow);

    // Wraps the pages' functions; false when a page has not loaded.
    bool install();

    // Delays (ms) of the values the pages came to show between the two times
    // (milliseconds since the epoch); `page` names the page with the highest p95,
    // `values` counts the values matched, `each` gives every page's p95.
    double worstDelayP95(qint64 fromMs, qint64 toMs, QString* page = nullptr, int* values = nullptr,
                         QString* each = nullptr) const;
    // Waits until no page has changed for `quietMs` (up to `limitMs`) and gives the
    // time of the last change seen, 0 when none was.
    qint64 waitUntilStill(int quietMs, int limitMs);
    // The resident memory of the pages' renderer processes, in kB.
    qint64 rendererKb() const;
    qint64 peakRendererKb() const { return peakRendererKb_; }

    static qint64 nowMs();

private:
    struct Change {
        qint64 atMs;
        int cell;  // index into the watched cells, -1 for a call not matched with the grid
        QString text;
    };
    void onItemChanged(QTableWidgetItem* item);
    void poll();

    QPointer<QTableWidget> grid_;
    std::array<QPointer<QWebEngineView>, 3> views_;
    // The grid's changes per watched cell: for each text, the times it came to show it.
    std::vector<QHash<QString, std::vector<qint64>>> gridChanges_;
    std::array<std::vector<Change>, 3> pageChanges_;
    std::array<qint64, 3> lastChangeMs_{};
    std::array<qint64, 3> answeredPollSentMs_{};
    qint64 peakRendererKb_ = 0;
    QTimer pollTimer_;
};

}  // namespace orvane::tests
