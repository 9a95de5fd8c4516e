#pragma once
// What the tests of the instrument pages share: the page loaded once at its window size, its
// rest state, and the checks every instrument page answers alike.

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "PageHarness.h"

namespace orvane::tests {

// One call of a page function with its text arguments.
struct Call {
    QString function;
    QStringList args;
};

class InstrumentPageTest : public QObject {
    Q_OBJECT
protected:
    // `resetFunction` brings every instrument back to rest; `moment` moves each away from it.
    InstrumentPageTest(QString relativePath, QSize size, QString resetFunction, QList<Call> moment);

    std::unique_ptr<PageHarness> page;
    QJsonObject rest;
    const QList<Call> moment;

    // Every call answers "ok".
    void play(const QList<Call>& calls);

    // Loads the page and keeps its rest state.
    void loadPage();
    // Resets the page through its own reset function.
    void resetPage();
    // The page starts at rest, and the rest state holds `expected`.
    void checkRestPosition(const QVariantMap& expected);
    // Data columns function, args, expected: the call moves the page to `expected`.
    void checkMovesInstrument();
    // After a moment of flight the reset function brings the page back to rest.
    void checkResetReturnsToRest();
    // Data columns function, args: the call changes nothing, throws nothing, runs nothing.
    void checkMalformedChangesNothing();
    // The page logged no warning or error; then it is closed.
    void closePage();

private:
    const QString relativePath_;
    const QSize size_;
    const QString resetFunction_;
};

}  // namespace orvane::tests
