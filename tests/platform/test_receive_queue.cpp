// The bounded queue between the MQTT client's network thread and the GUI thread.

#include <QTest>

#include "ReceiveQueue.h"
#include "tests.h"

using orvane::ReceivedMessage;
using orvane::ReceiveQueue;

namespace {

ReceivedMessage message(int n, qsizetype bytes = 10) {
    ReceivedMessage m;
    m.topic = QStringLiteral("Q/N");
    m.payload = QByteArray::number(n).leftJustified(bytes, '.');
    return m;
}

// The numbers of the messages waiting, oldest first; empties the queue.
QList<int> drain(ReceiveQueue& q) {
    QList<int> numbers;
    ReceivedMessage m;
    while (q.take(&m)) numbers << m.payload.left(m.payload.indexOf('.')).toInt();
    return numbers;
}

}  // namespace

class ReceiveQueueTest : public QObject {
    Q_OBJECT
private slots:
    // Beyond either bound the oldest go; the newest stays unless it alone is
    // heavier than the byte bound, and every message pushed out or refused is
    // counted once.
    void oldestGoFirst_data() {
        QTest::addColumn<int>("maxMessages");
        QTest::addColumn<int>("maxBytes");
        QTest::addColumn<int>("payloadBytes");
        QTest::addColumn<QList<int>>("kept");
        // Each message weighs its payload and 6 bytes of topic.
        QTest::newRow("by count") << 3 << 1000000 << 10 << QList<int>{7, 8, 9};
        QTest::newRow("by bytes") << 100 << 50 << 10 << QList<int>{7, 8, 9};
        QTest::newRow("each larger than the bound") << 100 << 50 << 500 << QList<int>{};
        QTest::newRow("the last that fits") << 100 << 16 << 10 << QList<int>{9};
    }
    void oldestGoFirst() {
        QFETCH(int, maxMessages);
        QFETCH(int, maxBytes);
        QFETCH(int, payloadBytes);
        QFETCH(QList<int>, kept);
        ReceiveQueue q;
        q.setLimits({maxMessages, maxBytes});
        for (int i = 0; i < 10; ++i) q.add(message(i, payloadBytes));
        QCOMPARE(q.takeDropped(), qint64(10 - kept.size()));
        QCOMPARE(q.takeDropped(), qint64(0));
        QCOMPARE(drain(q), kept);
        QCOMPARE(q.bytes(), qsizetype(0));
    }

    // A payload larger than the message bound is refused before anything is
    // copied, and reported apart from the drops: how many, the last topic and size.
    void oversizedMessagesAreRefused() {
        ReceiveQueue q;
        q.setLimits({100, 1 << 20, 1000});
        QVERIFY(q.admit("Q/R", 1000));
        QVERIFY(!q.takeRefused());
        QVERIFY(!q.admit("Q/R", 1001));
        QVERIFY(!q.admit("Q/\xc3\xa9", qsizetype(100) << 20));
        const auto refused = q.takeRefused();
        QVERIFY(refused);
        QCOMPARE(refused->count, qint64(2));
        QCOMPARE(refused->lastTopic, QStringLiteral("Q/\u00e9"));
        QCOMPARE(refused->lastBytes, qsizetype(100) << 20);
        QVERIFY(!q.takeRefused());
        QCOMPARE(q.takeDropped(), qint64(0));
        QCOMPARE(q.size(), qsizetype(0));
    }

    // The GUI thread is woken once per burst: again only after it found the
    // queue empty. Clearing drops without counting.
    void oneWakeUpPerBurst() {
        ReceiveQueue q;
        QVERIFY(q.add(message(1)));
        QVERIFY(!q.add(message(2)));
        ReceivedMessage m;
        QVERIFY(q.take(&m));
        QVERIFY(!q.add(message(3)));
        QCOMPARE(drain(q), (QList<int>{2, 3}));
        QVERIFY(q.add(message(4)));
        q.clear();
        QCOMPARE(q.size(), qsizetype(0));
        QCOMPARE(q.takeDropped(), qint64(0));
        QVERIFY(!q.take(&m));
        QVERIFY(q.add(message(5)));
    }
};

ORVANE_REGISTER_TEST(ReceiveQueueTest)

#include "test_receive_queue.moc"
