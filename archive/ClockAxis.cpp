#include "ClockAxis.h"

#include <QDateTime>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

namespace orvane {

ClockAxis::ClockAxis(QObject* parent) : QCategoryAxis(parent) {
    setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    connect(this, &QValueAxis::rangeChanged, this, &ClockAxis::relabel);
}

void ClockAxis::setFormat(const QString& format) {
    if (format == format_) return;
    format_ = format;
    relabel();
}

void ClockAxis::setLabelCount(int count) {
    count = std::max(2, count);
    if (count == labelCount_) return;
    labelCount_ = count;
    relabel();
}

QString ClockAxis::labelAt(double ms) const {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(ms)), Qt::UTC).toString(format_);
}

void ClockAxis::relabel() {
    const double from = min(), to = max();
    const double step = (to - from) / (labelCount_ - 1);
    {
        // One change for the chart to lay out, not one per label.
        const QSignalBlocker quiet(this);
        const QStringList old = categoriesLabels();
        for (auto label = old.crbegin(); label != old.crend(); ++label) remove(*label);
        // Each label ends a category and is written at its end; the first category
        // starts before the axis, so that the first label stands at its start.
        setStartValue(from - std::max(step, 1.0));
        for (int i = 0; i < labelCount_; ++i) {
            const double at = i + 1 == labelCount_ ? to : from + i * step;
            QString label = labelAt(at);
            // Labels must differ: a range of more than a day can meet one clock twice.
            while (categoriesLabels().contains(label)) label += QChar(0x200B);
            append(label, at);
        }
    }
    emit categoriesChanged();
}

}  // namespace orvane
