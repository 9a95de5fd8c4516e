/*
 * The services the decoder reads through are built when decoding starts and kept for the life of
 * the controller: an alarm-limit source over the user database, an elevation table over the
 * central database, and an HTTP getter wrapped in a caching getter. startDecoding must run before
 * decoder() is used. It also records the view, so that pauses in elevation lookups can be logged.
 * stopDecoding drops the decoder and forgets the view but keeps the services until the next
 * startDecoding builds new ones.
 */
#include "TelemetryController.h"

#include <algorithm>

#include "CachingHttpGetter.h"
#include "CurlHttpGetter.h"
#include "Database.h"
#include "Settings.h"
#include "SqlAlarmLimitSource.h"
#include "SqlElevationTable.h"
#include "TelemetryDecoder.h"

namespace orvane {

namespace {

// BASE.BOX_ALARM read over whatever connection the user's database holds when the
// limits load.
class UserDatabaseAlarmLimits : public AlarmLimitSource {
public:
    explicit UserDatabaseAlarmLimits(Database& db) : db_(db) {}
    // A new SqlAlarmLimitSource is made on every call, so it reads over whatever connection the
    // user database holds at that moment, not one captured at start.
    QVector<AlarmLimits> rowsFor(const QString& registration) override {
        return SqlAlarmLimitSource(db_.connection()).rowsFor(registration);
    }

private:
    Database& db_;
};

}  // namespace

TelemetryController::TelemetryController(const Settings& settings, const QLocale& locale,
                                         Database& userDatabase, Database& centralDatabase)
    : settings_(settings),
      locale_(locale),
      userDatabase_(userDatabase),
      centralDatabase_(centralDatabase) {}

TelemetryController::~TelemetryController() = default;

void TelemetryController::startDecoding(TelemetryView& view) {
    // What decoding asks of the databases and the elevation service; the central
    // database's connection is the one its parameters, set by now, chose.
    alarmLimits_ = std::make_unique<UserDatabaseAlarmLimits>(userDatabase_);
    // The table opens the central database only when a lookup needs it, through the opener below.
    // The opener turns a DatabaseError into false, so the table sees a failed open as a plain
    // false result.
    auto elevations = std::make_unique<SqlElevationTable>(centralDatabase_.handle());
    elevations->setOpener([this](QSqlDatabase&) {
        try {
            centralDatabase_.open();
            return true;
        } catch (const DatabaseError&) {
            return false;
        }
    });
    elevationTable_ = std::move(elevations);
    CurlHttpGetter::Options http;
    http.totalTimeoutMs = settings_.elevationTimeoutMs;
    // The connect limit is capped by the total limit. For example, a total of 2000 ms lowers a
    // larger default connect limit to 2000 ms, while a smaller default stays as it is.
    http.connectTimeoutMs = std::min(http.connectTimeoutMs, settings_.elevationTimeoutMs);
    http.slowAnswerMs = settings_.elevationSlowMs;
    http.maxWaitShare = settings_.elevationMaxWaitShare;
    auto curl = std::make_unique<CurlHttpGetter>(http);
    curl->setPauseListener(
        [this](const CurlHttpGetter::Pause& pause) { onElevationLookupsPaused(pause); });
    elevationHttp_ = std::move(curl);
    // The cache holds the raw getter by reference. Members are destroyed in reverse order of
    // declaration, so decoder_ goes first, then elevationReplies_, then elevationHttp_, and the
    // cache never outlives its getter.
    elevationReplies_ = std::make_unique<CachingHttpGetter>(*elevationHttp_);

    view_ = &view;
    TelemetryDecoder::Services services;
    services.alarms = alarmLimits_.get();
    services.elevationTable = elevationTable_.get();
    services.http = elevationReplies_.get();
    decoder_ = std::make_unique<TelemetryDecoder>(state_, view, locale_, services);
    decoder_->setElevationService(settings_.elevationHost, Settings::kElevationPort);
}

void TelemetryController::stopDecoding() {
    decoder_.reset();
    view_ = nullptr;
}

void TelemetryController::onElevationLookupsPaused(const CurlHttpGetter::Pause& pause) {
    // Converts milliseconds to seconds with one decimal; for example, 2500 gives "2.5".
    auto seconds = [](int ms) { return QString::number(ms / 1000.0, 'f', 1); };
    QString why;
    switch (pause.reason) {
        case CurlHttpGetter::PauseReason::Timeout:
            why = QStringLiteral("it did not answer within %1 s").arg(seconds(pause.tookMs));
            break;
        case CurlHttpGetter::PauseReason::SlowAnswer:
            why = QStringLiteral("it took %1 s to answer").arg(seconds(pause.tookMs));
            break;
        case CurlHttpGetter::PauseReason::WaitShare:
            why = QStringLiteral("waiting for it held the window %1 s of the last %2 s")
                      .arg(seconds(pause.waitedMs))
                      .arg(pause.windowMs / 1000);
            break;
    }
    // With no view, before startDecoding or after stopDecoding, the pause note is dropped.
    if (view_)
        view_->appendLog(QStringLiteral("Elevation service: lookups paused for %1 s, %2; new "
                                        "cells meanwhile get no ground elevation.")
                             .arg(pause.pauseMs / 1000)
                             .arg(why),
                         PanelColour::Red);
}

}  // namespace orvane
