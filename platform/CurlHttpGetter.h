#pragma once
// Plain HTTP GET over libcurl's easy interface, for the elevation service.
//
// The request blocks the calling thread and processes no window messages; the
// connect and total time-outs bound how long a dead or slow service can hold the
// console. After a request that timed out, further requests fail at once for a
// short pause, so a service that has stopped answering costs the operator one
// time-out per pause rather than one per GPS fix.

#include <QByteArray>
#include <QString>
#include <chrono>

#include "TelemetryServices.h"

typedef void CURL;

namespace orvane {

class CurlHttpGetter : public HttpGetter {
public:
    struct Options {
        // A healthy service on the operator's network answers a single-point
        // query in well under a second; these bound a dead one.
        int connectTimeoutMs = 2000;
        int totalTimeoutMs = 3000;
        // After a time-out, requests fail at once for this long (0: never pause).
        int pauseAfterTimeoutMs = 30000;
        // Replies larger than this are refused (the service answers a few hundred bytes).
        qsizetype maxBodyBytes = 1 << 20;
    };

    enum class Failure { None, Connect, Timeout, Status, Paused, Other };

    CurlHttpGetter();
    explicit CurlHttpGetter(const Options& options);
    ~CurlHttpGetter() override;
    CurlHttpGetter(const CurlHttpGetter&) = delete;
    CurlHttpGetter& operator=(const CurlHttpGetter&) = delete;

    // True with the body of a 2xx reply; false on every failure.
    bool get(const QString& url, const QByteArray& contentType, QByteArray* body) override;

    const Options& options() const { return options_; }
    // What the last get() ran into, and libcurl's or the status line's words for it.
    Failure lastFailure() const { return lastFailure_; }
    QString lastError() const { return lastError_; }
    long lastStatus() const { return lastStatus_; }

private:
    bool fail(Failure failure, const QString& error);

    Options options_;
    CURL* curl_ = nullptr;
    Failure lastFailure_ = Failure::None;
    QString lastError_;
    long lastStatus_ = 0;
    std::chrono::steady_clock::time_point pausedUntil_{};
};

}  // namespace orvane
