/*
 * Performs blocking HTTP GETs through one reused libcurl easy handle and fails fast for a while
 * after trouble. get() resets the handle and sets every option again. It streams the body into a
 * size-capped buffer through writeBody, times the call and adds that wait to the WaitBudget. A
 * time-out, a slow success or an exceeded wait share calls startPause, which sets pausedUntil_,
 * logs the pause and tells the listener. While paused() is true, get() returns Failure::Paused
 * without touching the network, and every failure path goes through fail() to record what went
 * wrong.
 */
#include "CurlHttpGetter.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "LogCategories.h"

namespace orvane {

namespace {

// call_once makes the process-wide libcurl init run exactly once, even when getters are built on
// several threads.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where writeBody puts the data: the target buffer, the byte cap, and a flag that lets get() tell
// a cap overflow from a network write error.
struct Sink {
    QByteArray* body;
    qsizetype limit;
    bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // Example: with the default 1 MiB cap (1048576) and 1048000 bytes already held, a 1000-byte
    // chunk would reach 1049000, so none of it is appended.
    if (sink->body->size() + qsizetype(n) > sink->limit) {
        sink->tooLarge = true;
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    sink->body->append(data, qsizetype(n));
    return n;
}

}  // namespace

CurlHttpGetter::CurlHttpGetter() : CurlHttpGetter(Options{}) {}

CurlHttpGetter::CurlHttpGetter(const Options& options)
    : options_(options),
      waits_(std::chrono::milliseconds(options.waitWindowMs), options.maxWaitShare) {
    // The time-outs are clamped to 1..kMaxTimeoutMs, because 0 means no limit to libcurl. A
    // requested 10000 ms becomes 5000.
    options_.connectTimeoutMs = std::clamp(options_.connectTimeoutMs, 1, kMaxTimeoutMs);
    options_.totalTimeoutMs = std::clamp(options_.totalTimeoutMs, 1, kMaxTimeoutMs);
    initCurlOnce();
    // curl_ stays null if init fails; get() then fails with Failure::Other instead of using it.
    curl_ = curl_easy_init();
}

CurlHttpGetter::~CurlHttpGetter() {
    if (curl_) curl_easy_cleanup(curl_);
}

bool CurlHttpGetter::paused() const {
    return std::chrono::steady_clock::now() < pausedUntil_;
}

void CurlHttpGetter::startPause(PauseReason reason, int tookMs,
                                std::chrono::steady_clock::time_point end) {
    // With pauseAfterTimeoutMs at 0, no pause starts and the listener is not told, whatever the
    // reason.
    if (options_.pauseAfterTimeoutMs <= 0) return;
    // The waited total is read before the budget is cleared, so the report includes the request
    // that started the pause.
    const Pause pause{reason, tookMs, int(waits_.waitedWithin(end).count()),
                      int(waits_.window().count()), options_.pauseAfterTimeoutMs};
    // The pause outlasts the window: what was waited before it no longer counts.
    waits_.clear();
    // The pause runs from the end of the request, not from now. A request ending at t with a 30000
    // ms pause makes requests fail until t + 30 s.
    pausedUntil_ = end + std::chrono::milliseconds(options_.pauseAfterTimeoutMs);
    const char* why = reason == PauseReason::Timeout      ? "it timed out"
                      : reason == PauseReason::SlowAnswer ? "it answered slowly"
                                                          : "waiting for it took too long in sum";
    qCWarning(elevationLog,
              "lookups paused for %d ms: %s (this request %d ms, %d ms of waiting in the last %d "
              "ms)",
              pause.pauseMs, why, pause.tookMs, pause.waitedMs, pause.windowMs);
    if (pauseListener_) pauseListener_(pause);
}

bool CurlHttpGetter::fail(Failure failure, const QString& error) {
    lastFailure_ = failure;
    lastError_ = error;
    return false;
}

bool CurlHttpGetter::get(const QString& url, const QByteArray& contentType, QByteArray* body) {
    // Reset first, so a failure before any reply, Paused included, reports status 0 and not the
    // previous request's status.
    lastStatus_ = 0;
    if (!curl_) return fail(Failure::Other, QStringLiteral("libcurl did not start"));
    if (paused())
        return fail(
            Failure::Paused,
            QStringLiteral("not asked: the service timed out or answered slowly a moment ago"));

    QByteArray received;
    Sink sink{&received, options_.maxBodyBytes};
    const QByteArray address = url.toUtf8();
    const QByteArray header = QByteArrayLiteral("Content-Type: ") + contentType;
    // No Content-Type header is sent when contentType is empty; when a list is made, it is freed
    // after the request.
    curl_slist* headers =
        contentType.isEmpty() ? nullptr : curl_slist_append(nullptr, header.constData());
    // libcurl writes its detailed message here. The buffer starts zeroed so an empty message can
    // be detected, and the generic text for the code used instead.
    char errorText[CURL_ERROR_SIZE] = {0};

    // The handle keeps its connection cache between requests; every option that
    // matters is set again for each request.
    curl_easy_reset(curl_);
    curl_easy_setopt(curl_, CURLOPT_URL, address.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    // Restricts the transfer to plain HTTP, so a URL with any other scheme fails instead of being
    // fetched.
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http");
#else
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP));
#endif
    curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl_, CURLOPT_USERAGENT, "Orvane");
    curl_easy_setopt(curl_, CURLOPT_PROXY, "");  // the service is reached directly
    // Redirects are not followed: a 3xx reply reaches the status check below and fails there.
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its time-outs, which matters when requests run off the
    // main thread.
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, long(options_.connectTimeoutMs));
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, long(options_.totalTimeoutMs));
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &writeBody);
    // Points at the local sink, which lives only for this call.
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText);

    const auto started = std::chrono::steady_clock::now();
    const CURLcode rc = curl_easy_perform(curl_);
    const auto ended = std::chrono::steady_clock::now();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(ended - started);
    const int tookMs = int(took.count());
    // Every wait counts, answered or not.
    const bool overBudget = waits_.add(ended, took);
    // The header list and the error buffer are about to be freed or go out of scope, so the handle
    // is made to forget them first.
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(nullptr));
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, static_cast<char*>(nullptr));
    curl_slist_free_all(headers);

    if (rc != CURLE_OK) {
        // Prefers libcurl's detailed buffer text and falls back to its generic text for the result
        // code.
        const QString words = QString::fromUtf8(errorText[0] ? errorText : curl_easy_strerror(rc));
        switch (rc) {
            case CURLE_OPERATION_TIMEDOUT:
                // A time-out always pauses, whatever the wait budget says.
                startPause(PauseReason::Timeout, tookMs, ended);
                return fail(Failure::Timeout, words);
            case CURLE_COULDNT_CONNECT:
            case CURLE_COULDNT_RESOLVE_HOST:
                // Failing to connect or resolve is quick, so it pauses only when the summed waits
                // passed the budget.
                if (overBudget) startPause(PauseReason::WaitShare, tookMs, ended);
                return fail(Failure::Connect, words);
            default:
                if (overBudget) startPause(PauseReason::WaitShare, tookMs, ended);
                // A cap overflow surfaces as a write error; the sink flag turns it into a clearer
                // message.
                return fail(Failure::Other,
                            sink.tooLarge ? QStringLiteral("reply too large") : words);
        }
    }
    long status = 0;
    // Reached only when the transfer completed. A 404 reply, for example, fails with "HTTP status
    // 404" and is kept in lastStatus_.
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    lastStatus_ = status;
    if (status < 200 || status > 299) {
        if (overBudget) startPause(PauseReason::WaitShare, tookMs, ended);
        return fail(Failure::Status, QStringLiteral("HTTP status %1").arg(status));
    }

    // A success clears the previous failure, so lastFailure() and lastError() describe only the
    // latest call.
    lastFailure_ = Failure::None;
    lastError_.clear();
    *body = std::move(received);
    // The answer is good, but a service this slow holds the window at every new
    // cell: it is used, and the next requests wait out the pause.
    if (options_.slowAnswerMs > 0 && tookMs > options_.slowAnswerMs)
        startPause(PauseReason::SlowAnswer, tookMs, ended);
    else if (overBudget)
        startPause(PauseReason::WaitShare, tookMs, ended);
    return true;
}

}  // namespace orvane
