#pragma once
// Flight selection: the stretch of the picked aircraft's recorded box messages that
// the main window replays or charts. Three ways lead to it: time limits (start and
// end, both included), a flight of the flight history (through the flight search
// window, which fills the limits) and an eTL page (the page's open-to-close
// interval). The result is whether a flight was chosen, the chosen interval and the
// open query of the interval's messages in time order, which the caller walks and
// closes.

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QTime>
#include <functional>

#include "FlightQueries.h"
#include "ReplayWindows.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orvane {

class FlightSearchDialog;
class RecordGrid;
class SecondsTimeEdit;

class FlightSelectionDialog : public QDialog, public FlightChooser {
    Q_OBJECT
public:
    FlightSelectionDialog(Database& userDatabase, std::function<QString()> aircraftText,
                          QWidget* parent = nullptr);
    ~FlightSelectionDialog() override;

    // The flight search window that "Search by flight" runs; a flight chosen there
    // comes back through takeFlight().
    void attachSearch(FlightSearchDialog& search);

    // --- FlightChooser --------------------------------------------------------------
    // The caption of the action button: "Replay" or "Chart".
    void setActionCaption(const QString& caption) override;
    // Runs the window modally under `windowTitle`.
    void chooseFlight(const QString& windowTitle) override;
    // False from each show until an interval is chosen.
    bool flightChosen() const override { return flightChosen_; }
    // The last chosen interval (UTC clock readings); a show does not reset it.
    QDateTime intervalStart() const override { return intervalStart_; }
    QDateTime intervalEnd() const override { return intervalEnd_; }
    // The recorded messages of the chosen interval (all columns of
    // ETL.ETL_MQTT_MESSAGE), ordered by time and message id; open after a choice.
    Query& selectedMessages() override { return queries_.messages(); }

    // --- Limits -------------------------------------------------------------------
    // The limits as the pickers hold them (seconds included).
    QDateTime startLimit() const;
    QDateTime endLimit() const;
    void setLimits(const QDateTime& start, const QDateTime& end);
    // A flight of the flight history: take-off and landing become the limits and the
    // time-limit action runs.
    void takeFlight(const QDateTime& takeoff, const QDateTime& landing);

    // "yyyy-mm-dd hh:nn:ss" of a date picker's date and a time picker's time of day.
    static QString pickersToDateTime(const QDate& date, const QTime& time);

public slots:
    // The time-limit action ("Replay" or "Chart").
    void onActionClicked();
    void onSearchByFlightClicked();
    void onSelectionTypeClicked(int index);
    // The focus left the start date: the end date follows it.
    void onStartDateLeft();
    // The date of the eTL pages was left or confirmed: the aircraft's pages of that day.
    void onPageDateLeft();
    // A double-click on the page list: the entries of the page.
    void onPageActivated();
    // A double-click on the flights list: the current page's interval.
    void onEntryActivated();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    QWidget* buildSelectionType();
    QWidget* buildLimits();
    QWidget* buildEtl();
    QWidget* buildFlightsList();
    QString registration() const { return aircraftText_(); }

    std::function<QString()> aircraftText_;
    FlightSelectionQueries queries_;
    FlightSearchDialog* search_ = nullptr;

    bool flightChosen_ = false;
    QDateTime intervalStart_;
    QDateTime intervalEnd_;

    QGroupBox* selectionTypeGroup_ = nullptr;
    QButtonGroup* selectionTypeButtons_ = nullptr;
    QRadioButton* fromEtlRadio_ = nullptr;
    QRadioButton* fromHistoryRadio_ = nullptr;
    QGroupBox* limitGroup_ = nullptr;
    QDateEdit* startDateEdit_ = nullptr;
    SecondsTimeEdit* startTimeEdit_ = nullptr;
    QDateEdit* endDateEdit_ = nullptr;
    SecondsTimeEdit* endTimeEdit_ = nullptr;
    QPushButton* actionButton_ = nullptr;
    QPushButton* searchByFlightButton_ = nullptr;
    QGroupBox* etlGroup_ = nullptr;
    QDateEdit* pageDateEdit_ = nullptr;
    RecordGrid* pageGrid_ = nullptr;
    RecordGrid* flightsGrid_ = nullptr;
};

}  // namespace orvane
