#pragma once
// Flight search: the latest 50 flights of the picked aircraft, or the latest 50
// that took off within a range of dates, from ETL.VOLI. A double-clicked flight is
// handed over (take-off and landing) and the window closes.

#include <QDateTime>
#include <QDialog>
#include <functional>

#include "FlightQueries.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orvane {

class RecordGrid;

class FlightSearchDialog : public QDialog {
    Q_OBJECT
public:
    using FlightHandOver = std::function<void(const QDateTime& takeoff, const QDateTime& landing)>;

    FlightSearchDialog(Database& userDatabase, std::function<QString()> aircraftText,
                       QWidget* parent = nullptr);
    ~FlightSearchDialog() override;

    // Where a chosen flight goes (the flight selection window).
    void setFlightHandOver(FlightHandOver handOver) { handOver_ = std::move(handOver); }

    // The caption of the list.
    QString listCaption() const;
    void setRange(const QDate& from, const QDate& to);

public slots:
    // "Show last 50 flights"; every show runs it too.
    void onLastFlightsClicked();
    // "Search for given data range".
    void onSearchClicked();
    // A double-click on the list: the current flight is handed over.
    void onFlightActivated();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString registration() const { return aircraftText_(); }

    std::function<QString()> aircraftText_;
    FlightSearchQueries queries_;
    // The query the list shows.
    Query* shown_ = nullptr;
    FlightHandOver handOver_;

    QLabel* aircraftLabel_ = nullptr;
    QDateEdit* fromDateEdit_ = nullptr;
    QDateEdit* toDateEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* lastFlightsButton_ = nullptr;
    QGroupBox* listGroup_ = nullptr;
    RecordGrid* flightsList_ = nullptr;
};

}  // namespace orvane
