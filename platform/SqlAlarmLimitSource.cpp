/*
 * Runs one prepared, forward-only query for a registration, finds each of the kAlarmLimitCount
 * limits in the result by column name, and turns every returned row into an AlarmLimits whose
 * present flags mark the non-NULL columns. Every failure leaves as std::runtime_error, through
 * fail() when the driver reports it.
 */
#include "SqlAlarmLimitSource.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <stdexcept>

namespace orvane {

namespace {

const char* const kQueryText =
    "SELECT *\n"
    "FROM BASE.BOX_ALARM\n"
    "WHERE MARCHE=:MARCHE";

// Some drivers give an empty error text; the fixed sentence keeps the thrown message from being
// blank.
[[noreturn]] void fail(const QSqlError& error) {
    QString text = error.text();
    if (text.trimmed().isEmpty()) text = QStringLiteral("BASE.BOX_ALARM could not be read.");
    throw std::runtime_error(text.toStdString());
}

}  // namespace

QVector<AlarmLimits> SqlAlarmLimitSource::rowsFor(const QString& registration) {
    QSqlQuery query(connection_);
    query.setForwardOnly(true);
    if (!query.prepare(QString::fromLatin1(kQueryText))) fail(query.lastError());
    query.bindValue(QStringLiteral(":MARCHE"), registration);
    if (!query.exec()) fail(query.lastError());

    // Column positions by name; the table may hold further columns.
    const QSqlRecord record = query.record();
    // Columns are looked up once per call, before any row is read, so a missing column throws even
    // before the first row is read.
    int column[kAlarmLimitCount];
    for (int i = 0; i < kAlarmLimitCount; ++i) {
        const QString name = QLatin1String(alarmLimitName(static_cast<AlarmLimit>(i)));
        column[i] = record.indexOf(name);
        if (column[i] < 0)
            throw std::runtime_error(
                QStringLiteral("BASE.BOX_ALARM has no column %1.").arg(name).toStdString());
    }

    QVector<AlarmLimits> rows;
    while (query.next()) {
        AlarmLimits limits;
        for (int i = 0; i < kAlarmLimitCount; ++i) {
            const QVariant v = query.value(column[i]);
            // A NULL column is marked absent and its value set to 0.0, so the checks skip that one
            // limit while the row's other limits still apply.
            if (v.isNull()) {
                limits.value[i] = 0.0;
                limits.present[i] = false;
                continue;
            }
            bool ok = false;
            limits.value[i] = v.toDouble(&ok);
            if (!ok)
                throw std::runtime_error(
                    QStringLiteral("BASE.BOX_ALARM.%1 holds no number: %2")
                        .arg(QLatin1String(alarmLimitName(static_cast<AlarmLimit>(i))),
                             v.toString())
                        .toStdString());
        }
        rows.append(limits);
    }
    // next() returns false both at the end of the rows and on a fetch error; only an error is
    // valid here, and it throws instead of returning a shortened list.
    if (query.lastError().isValid()) fail(query.lastError());
    return rows;
}

}  // namespace orvane
