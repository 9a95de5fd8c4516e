#pragma once
// Received messages waiting for the GUI thread, between the MQTT client's network
// thread (which adds) and the GUI thread (which takes). Bounded by a number of
// messages and a number of bytes: a message that would pass either bound pushes
// the oldest waiting ones out, and those are counted as dropped, so a window
// thread that falls behind costs a bounded amount of memory and loses the oldest
// messages, never the newest. The newest message always stays, however large.
//
// Thread-safe. add() tells the caller when the GUI thread must be woken: only
// for the first message after the queue was found empty, so a burst posts one
// wake-up, not one event per message.

#include <QByteArray>
#include <QString>
#include <deque>
#include <mutex>

namespace orvane {

struct ReceivedMessage {
    quint16 packetId = 0;
    QString topic;
    QByteArray payload;
};

class ReceiveQueue {
public:
    struct Limits {
        qsizetype maxMessages = 10000;
        qsizetype maxBytes = qsizetype(32) << 20;
    };

    void setLimits(const Limits& limits);
    Limits limits() const;

    // Network thread. True when the GUI thread has to be woken to take it.
    bool add(ReceivedMessage message);
    // GUI thread. False when nothing waits; the next add() then asks for a wake-up.
    bool take(ReceivedMessage* message);
    // Messages dropped since the last call.
    qint64 takeDropped();
    // Drops everything waiting without counting it (the link ended).
    void clear();

    qsizetype size() const;
    qsizetype bytes() const;

private:
    static qsizetype weight(const ReceivedMessage& m);

    mutable std::mutex mutex_;
    Limits limits_;
    std::deque<ReceivedMessage> messages_;
    qsizetype bytes_ = 0;
    qint64 dropped_ = 0;
    bool wakePending_ = false;
};

}  // namespace orvane
