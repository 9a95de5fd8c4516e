#pragma once
// Received messages waiting for the GUI thread, between the MQTT client's network
// thread (which adds) and the GUI thread (which takes). Bounded by a number of
// messages and a number of bytes: a message that would pass either bound pushes
// the oldest waiting ones out, and those are counted as dropped, so a window
// thread that falls behind costs a bounded amount of memory and loses the oldest
// messages, never the newest.
//
// A message has a bound of its own (maxMessageBytes of payload): a larger one is
// refused on arrival, before its payload is copied, and counted apart with its
// topic and size (takeRefused). A message heavier than the whole byte bound is
// refused too, so the byte bound always holds.
//
// Thread-safe. add() tells the caller when the GUI thread must be woken: only
// for the first message after the queue was found empty, so a burst posts one
// wake-up, not one event per message.

#include <QByteArray>
#include <QString>
#include <deque>
#include <mutex>
#include <optional>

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
        // Payload bytes of one message.
        qsizetype maxMessageBytes = qsizetype(1) << 20;
    };

    // Messages refused for their size since the last report: how many, and the
    // topic and payload size of the last one.
    struct Refused {
        qint64 count = 0;
        QString lastTopic;
        qsizetype lastBytes = 0;
    };

    void setLimits(const Limits& limits);
    Limits limits() const;

    // Network thread, before anything of the message is copied: true when a payload
    // of `payloadBytes` may be queued; otherwise the message is counted as refused
    // under `topic` (UTF-8, converted only then).
    bool admit(const char* topic, qsizetype payloadBytes);
    // Network thread. True when the GUI thread has to be woken to take it.
    bool add(ReceivedMessage message);
    // GUI thread. False when nothing waits; the next add() then asks for a wake-up.
    bool take(ReceivedMessage* message);
    // Messages dropped since the last call.
    qint64 takeDropped();
    // Messages refused for their size since the last call; nothing when none was.
    std::optional<Refused> takeRefused();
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
    Refused refused_;
    bool wakePending_ = false;
};

}  // namespace orvane
