/*
 * Shared steps and checks for one instrument page driven through a PageHarness. loadPage must run
 * first, since it creates the harness every other method uses and snapshots the rest state later
 * checks compare against; closePage destroys it. The data-driven checks read the columns a
 * subclass's _data slot declares, and every call must answer "ok", so a thrown exception fails the
 * test at once.
 */
#include "InstrumentPageTest.h"

#include <QTest>

#include "PageChecks.h"

namespace orvane::tests {

InstrumentPageTest::InstrumentPageTest(QString relativePath, QSize size, QString resetFunction,
                                       QList<Call> moment)
    : moment(std::move(moment)),
      relativePath_(std::move(relativePath)),
      size_(size),
      resetFunction_(std::move(resetFunction)) {}

void InstrumentPageTest::play(const QList<Call>& calls) {
    for (const Call& c : calls) QCOMPARE(page->call(c.function, c.args), QStringLiteral("ok"));
}

void InstrumentPageTest::loadPage() {
    page = std::make_unique<PageHarness>(relativePath_, size_);
    QVERIFY(page->load());
    // Taken before any call, so it is the state the page starts in; resetPage never refreshes it.
    rest = page->state();
}

void InstrumentPageTest::resetPage() {
    QCOMPARE(page->call(resetFunction_), QStringLiteral("ok"));
}

void InstrumentPageTest::checkRestPosition(const QVariantMap& expected) {
    QCOMPARE(page->state(), rest);
    QVERIFY2(mismatch(rest, expected).isEmpty(), qPrintable(mismatch(rest, expected)));
}

void InstrumentPageTest::checkMovesInstrument() {
    QFETCH(QString, function);
    QFETCH(QStringList, args);
    QFETCH(QVariantMap, expected);
    QCOMPARE(page->call(function, args), QStringLiteral("ok"));
    const QJsonObject state = page->state();
    QVERIFY2(mismatch(state, expected).isEmpty(), qPrintable(mismatch(state, expected)));
}

void InstrumentPageTest::checkResetReturnsToRest() {
    play(moment);
    // Without this, a moment that moved nothing would let the reset check pass trivially.
    QVERIFY(page->state() != rest);
    QCOMPARE(page->call(resetFunction_), QStringLiteral("ok"));
    QCOMPARE(page->state(), rest);
}

void InstrumentPageTest::checkMalformedChangesNothing() {
    QFETCH(QString, function);
    QFETCH(QStringList, args);
    // Played first so the page is away from rest; a bad call that reset or cleared it would show
    // as a change.
    play(moment);
    const QJsonObject before = page->state();
    QCOMPARE(page->call(function, args), QStringLiteral("ok"));
    QCOMPARE(page->state(), before);
    QCOMPARE(page->eval("typeof window.__pwned").toString(), QStringLiteral("undefined"));
}

void InstrumentPageTest::closePage() {
    QVERIFY2(page->problems().isEmpty(), qPrintable(page->problems().join('\n')));
    page.reset();
}

}  // namespace orvane::tests
