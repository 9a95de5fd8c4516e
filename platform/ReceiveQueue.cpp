/*
 * Bounded, mutex-guarded hand-off of received messages from the network thread to the GUI thread.
 * The network thread calls admit before copying a payload and add afterwards; add evicts from the
 * front until the new message fits, and take drains from the front. wakePending_ links the two
 * sides: add reports a wake only while it is clear, and take clears it only on finding the queue
 * empty. The GUI thread must therefore keep calling take until it returns false.
 */
#include "ReceiveQueue.h"

#include <algorithm>

namespace orvane {

qsizetype ReceiveQueue::weight(const ReceivedMessage& m) {
    // Topic text counts two bytes per UTF-16 unit: a 100-byte payload on a 10-character topic
    // weighs 120.
    return m.payload.size() + m.topic.size() * qsizetype(sizeof(QChar));
}

void ReceiveQueue::setLimits(const Limits& limits) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The floors of 1 keep at least one message admissible. With maxMessageBytes at 0, only empty
    // payloads pass admit.
    limits_.maxMessages = std::max<qsizetype>(1, limits.maxMessages);
    limits_.maxBytes = std::max<qsizetype>(1, limits.maxBytes);
    limits_.maxMessageBytes = std::max<qsizetype>(0, limits.maxMessageBytes);
}

ReceiveQueue::Limits ReceiveQueue::limits() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return limits_;
}

bool ReceiveQueue::admit(const char* topic, qsizetype payloadBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (payloadBytes <= limits_.maxMessageBytes) return true;
    ++refused_.count;
    refused_.lastTopic = QString::fromUtf8(topic);
    refused_.lastBytes = payloadBytes;
    return false;
}

bool ReceiveQueue::add(ReceivedMessage message) {
    const qsizetype w = weight(message);
    std::lock_guard<std::mutex> lock(mutex_);
    if (w > limits_.maxBytes) {
        // Queued, it would push out everything else and still pass the bound.
        ++dropped_;
        return false;
    }
    // Stops before removing the last message. Because w <= maxBytes already holds, the new message
    // fits once the loop ends.
    while (!messages_.empty() &&
           (qsizetype(messages_.size()) >= limits_.maxMessages || bytes_ + w > limits_.maxBytes)) {
        bytes_ -= weight(messages_.front());
        messages_.pop_front();
        ++dropped_;
    }
    messages_.push_back(std::move(message));
    bytes_ += w;
    // A wake is still owed from an earlier add that take has not yet answered by returning false.
    if (wakePending_) return false;
    wakePending_ = true;
    return true;
}

bool ReceiveQueue::take(ReceivedMessage* message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (messages_.empty()) {
        wakePending_ = false;
        return false;
    }
    *message = std::move(messages_.front());
    messages_.pop_front();
    bytes_ -= weight(*message);
    return true;
}

qint64 ReceiveQueue::takeDropped() {
    std::lock_guard<std::mutex> lock(mutex_);
    const qint64 n = dropped_;
    dropped_ = 0;
    return n;
}

std::optional<ReceiveQueue::Refused> ReceiveQueue::takeRefused() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (refused_.count == 0) return std::nullopt;
    Refused r = std::move(refused_);
    refused_ = Refused();
    return r;
}

void ReceiveQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
    // Asks the deque to give back the memory it grew to during a burst. wakePending_ is left as it
    // is, so a wake already posted still reaches take.
    messages_.shrink_to_fit();
    bytes_ = 0;
}

qsizetype ReceiveQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return qsizetype(messages_.size());
}

qsizetype ReceiveQueue::bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

}  // namespace orvane
