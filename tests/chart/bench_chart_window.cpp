// Times the chart window on a long made-up flight: the fill (drawing step, thinning, one
// replace per line) and the first paint. Usage:
//   bench_chart_window [rows] [picture.png]
// rows defaults to 100000 ("7", "6" and "V" rows in turn); with a file name the painted
// window is saved there.

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

#include "FlightChartWindow.h"
#include "SyntheticFlight.h"
#include "ZoomableChartView.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 100000;
    const QString picture = args.size() > 2 ? args[2] : QString();
    QTextStream out(stdout);

    const QDateTime start(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
    const orvane::tests::SyntheticFlight flight = orvane::tests::syntheticFlight(rows, start);
    orvane::FlightChartWindow window(QLocale(QLocale::English, QLocale::UnitedStates));

    QElapsedTimer clock;
    clock.start();
    window.prepare(flight.series, flight.start, flight.end, QStringLiteral("I-DEMO"));
    const qint64 filled = clock.elapsed();
    window.show();
    const QPixmap painted = window.grab();
    const qint64 firstPaint = clock.elapsed();

    qint64 points = 0;
    for (const orvane::ChartSeries& s : flight.series) points += s.index - 1;
    out << "rows " << rows << ", points " << points << ": fill " << filled
        << " ms, fill and first paint " << firstPaint << " ms\n";

    // A second fill of the same window, as the next chart preparation would.
    clock.restart();
    window.prepare(flight.series, flight.start, flight.end, QStringLiteral("I-DEMO"));
    window.grab();
    out << "second show: fill and paint " << clock.elapsed() << " ms\n";

    if (!picture.isEmpty()) {
        QCoreApplication::processEvents();
        window.grab().save(picture);
        out << "picture " << picture << "\n";
        // Zoomed in, with the speed, altitude and terrain marks on.
        for (const char* box : {"speedMarksCheck", "altitudeMarksCheck", "terrainMarksCheck"})
            window.findChild<QCheckBox*>(QLatin1String(box))->click();
        for (orvane::Chart chart : {orvane::Chart::Speed, orvane::Chart::Altitude}) {
            orvane::ZoomableChartView* view = window.chartView(chart);
            for (int step = 0; step < 18; ++step) view->zoomTimeAbout(view->width() / 5, 0.7);
        }
        QCoreApplication::processEvents();
        QString zoomed = picture;
        zoomed.replace(QStringLiteral(".png"), QStringLiteral("-zoomed.png"));
        window.grab().save(zoomed);
        out << "picture " << zoomed << "\n";
    }
    return 0;
}
