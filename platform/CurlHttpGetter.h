#pragma once
// Plain HTTP GET over libcurl's easy interface, for the elevation service.
//
// The request blocks the calling thread and processes no window messages; the
// connect and total time-outs bound how long a dead or slow service can hold the
// console. After a request that timed out, one answered slower than the slow
// bound, or one that brings the time spent waiting for the service over a share
// of the last half minute, further requests fail at once for a short pause, so a
// service that has stopped answering, answers just under the time-out or just
// under the slow bound costs the operator a bounded share of the time rather than
// one wait per GPS fix. A listener hears when a pause starts, and the elevation
// log category notes it. Time-outs longer than kMaxTimeoutMs are cut to it.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

#include "TelemetryServices.h"
#include "WaitBudget.h"

typedef void CURL;

namespace orvane {

class CurlHttpGetter : public HttpGetter {
public:
    struct Options {
        // A healthy service on the operator's network answers a single-point
        // query in well under a second; these bound a dead one.
        int connectTimeoutMs = 2000;
        int totalTimeoutMs = 3000;
        // A successful answer slower than this starts the pause too (0: never).
        int slowAnswerMs = 0;
        // Waiting for the service more than this share of any waitWindowMs starts
        // the pause too (0: no such bound).
        double maxWaitShare = 0.1;
        int waitWindowMs = 30000;
        // After a time-out, requests fail at once for this long (0: never pause).
        int pauseAfterTimeoutMs = 30000;
        // Replies larger than this are refused (the service answers a few hundred bytes).
        qsizetype maxBodyBytes = 1 << 20;
    };

    enum class Failure { None, Connect, Timeout, Status, Paused, Other };

    // The longest connect or total time-out a request may have.
    static constexpr int kMaxTimeoutMs = 5000;

    // Why the requests pause.
    enum class PauseReason {
        Timeout,     // the request timed out
        SlowAnswer,  // it was answered, slower than slowAnswerMs
        WaitShare,   // the waits of the last waitWindowMs passed maxWaitShare of it
    };
    struct Pause {
        PauseReason reason;
        int tookMs;    // the request that started the pause
        int waitedMs;  // all waits within the last waitWindowMs, that one included
        int windowMs;
        int pauseMs;  // how long requests fail at once from now
    };
    // Told when a pause starts.
    using PauseListener = std::function<void(const Pause& pause)>;
    void setPauseListener(PauseListener listener) { pauseListener_ = std::move(listener); }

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
    // True while requests fail at once after a time-out or a slow answer.
    bool paused() const;
    QString lastError() const { return lastError_; }
    long lastStatus() const { return lastStatus_; }

private:
    bool fail(Failure failure, const QString& error);
    void startPause(PauseReason reason, int tookMs, std::chrono::steady_clock::time_point end);

    Options options_;
    CURL* curl_ = nullptr;
    Failure lastFailure_ = Failure::None;
    QString lastError_;
    long lastStatus_ = 0;
    std::chrono::steady_clock::time_point pausedUntil_{};
    PauseListener pauseListener_;
    WaitBudget waits_;
};

}  // namespace orvane
