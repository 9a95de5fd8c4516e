// The sum of waits over a sliding half minute, on an exact clock of its own.

#include <QTest>

#include "WaitBudget.h"
#include "tests.h"

using orvane::WaitBudget;
using std::chrono::milliseconds;

namespace {

using Waits = QList<QPair<int, int>>;

// Waits of `length` ms, one ending every `period` ms, the first at `period`.
Waits every(int period, int length, int count) {
    Waits waits;
    for (int i = 1; i <= count; ++i) waits.append({i * period, length});
    return waits;
}

}  // namespace

class WaitBudgetTest : public QObject {
    Q_OBJECT
private slots:
    // Waits as (end, length) in ms; the number of the wait that runs the budget
    // out, 0 when none does. A tenth of 30 s: 3 s in all.
    void budgetOfAnyHalfMinute_data() {
        QTest::addColumn<double>("share");
        QTest::addColumn<Waits>("waits");
        QTest::addColumn<int>("exhaustedAt");
        QTest::newRow("900 ms answers, a new cell every second")
            << 0.1 << every(1000, 900, 20) << 4;
        QTest::newRow("100 ms answers, a new cell every 2 s, for 5 minutes")
            << 0.1 << every(2000, 100, 150) << 0;
        QTest::newRow("one wait longer than the budget") << 0.1 << every(5000, 3100, 1) << 1;
        QTest::newRow("just the budget, again and again") << 0.1 << every(10000, 1000, 30) << 0;
        QTest::newRow("a wait half out of the window counts half")
            << 0.1 << Waits{{2000, 2000}, {31000, 1500}} << 0;
        QTest::newRow("the same two inside the window")
            << 0.1 << Waits{{2000, 2000}, {29000, 1500}} << 2;
        QTest::newRow("a larger share") << 0.5 << every(1000, 900, 40) << 17;
        QTest::newRow("no share: never") << 0.0 << every(1000, 1000, 60) << 0;
    }
    void budgetOfAnyHalfMinute() {
        QFETCH(double, share);
        QFETCH(Waits, waits);
        QFETCH(int, exhaustedAt);
        WaitBudget budget(milliseconds(30000), share);
        const WaitBudget::Clock::time_point start{};
        int at = 0;
        for (int i = 0; i < waits.size() && at == 0; ++i) {
            if (budget.add(start + milliseconds(waits[i].first), milliseconds(waits[i].second)))
                at = i + 1;
        }
        QCOMPARE(at, exhaustedAt);
    }

    // What the pause reports: the waits within the window, and none once cleared.
    void waitedWithinTheWindow() {
        WaitBudget budget(milliseconds(30000), 0.1);
        const WaitBudget::Clock::time_point start{};
        budget.add(start + milliseconds(1000), milliseconds(900));
        budget.add(start + milliseconds(2000), milliseconds(900));
        QCOMPARE(budget.waitedWithin(start + milliseconds(2000)), milliseconds(1800));
        QCOMPARE(budget.waitedWithin(start + milliseconds(31500)), milliseconds(500));
        budget.clear();
        QCOMPARE(budget.waitedWithin(start + milliseconds(2000)), milliseconds(0));
    }
};

ORVANE_REGISTER_TEST(WaitBudgetTest)

#include "test_wait_budget.moc"
