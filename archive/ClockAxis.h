#pragma once
// A time axis that writes the recorded clock. Its values are milliseconds since 1970 as
// the records store them (UTC), and its labels write that clock as it stands, whatever
// the console's time zone. Qt's date-time axis writes the local clock instead, which
// skips or repeats an hour at a daylight-saving change: no shift of the values makes its
// labels true across one, so this axis writes its labels itself.
//
// The labels stand at evenly spaced times from the axis' start to its end, both ends
// included, and follow every change of range (zoom, scroll, history).

#include <QCategoryAxis>
#include <QString>

namespace orvane {

class ClockAxis : public QCategoryAxis {
    Q_OBJECT
public:
    explicit ClockAxis(QObject* parent = nullptr);

    // A QDateTime format ("hh:mm:ss").
    void setFormat(const QString& format);
    QString format() const { return format_; }
    // How many labels the axis writes, two at least.
    void setLabelCount(int count);
    int labelCount() const { return labelCount_; }
    // The label written at a time of the axis.
    QString labelAt(double ms) const;

private:
    void relabel();

    QString format_ = QStringLiteral("hh:mm:ss");
    int labelCount_ = 2;
};

}  // namespace orvane
