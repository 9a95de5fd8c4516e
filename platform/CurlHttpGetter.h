#pragma once
// Plain HTTP GET over libcurl's easy interface, for the elevation service.
//
// The request blocks the calling thread and processes no window messages; the
// connect and total time-outs bound how long a dead or slow service can hold the
// console. After a request that timed out, or one answered slower than the slow
// bound, further requests fail at once for a short pause, so a service that has
// stopped answering, or answers just under the time-out, costs the operator one
// wait per pause rather than one per GPS fix. A listener hears when a pause starts.
// Time-outs longer than kMaxTimeoutMs are cut to it.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>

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
        // A successful answer slower than this starts the pause too (0: never).
        int slowAnswerMs = 0;
        // After a time-out, requests fail at once for this long (0: never pause).
        int pauseAfterTimeoutMs = 30000;
        // Replies larger than this are refused (the service answers a few hundred bytes).
        qsizetype maxBodyBytes = 1 << 20;
    };

    enum class Failure { None, Connect, Timeout, Status, Paused, Other };

    // The longest connect or total time-out a request may have.
    static constexpr int kMaxTimeoutMs = 5000;

    // Told when a pause starts: whether the request timed out (false: it was
    // answered, slowly), how long it took and how long the pause lasts.
    using PauseListener = std::function<void(bool timedOut, int tookMs, int pauseMs)>;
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
    void startPause(bool timedOut, int tookMs);

    Options options_;
    CURL* curl_ = nullptr;
    Failure lastFailure_ = Failure::None;
    QString lastError_;
    long lastStatus_ = 0;
    std::chrono::steady_clock::time_point pausedUntil_{};
    PauseListener pauseListener_;
};

}  // namespace orvane
