#pragma once
// Keeps the elevation service's successful replies for the run, keyed by the
// request address, so a cell that ETL.ELEV lacks is asked for only once. The
// terrain does not change during a run, so the decoder sees the same reply it
// would have got; failures are not kept and are asked again next time.

#include <QByteArray>
#include <QHash>
#include <QString>

#include "TelemetryServices.h"

namespace orvane {

class CachingHttpGetter : public HttpGetter {
public:
    // At most maxEntries replies are kept; when full the cache starts afresh.
    explicit CachingHttpGetter(HttpGetter& inner, int maxEntries = 100000);

    bool get(const QString& url, const QByteArray& contentType, QByteArray* body) override;

    int size() const { return int(replies_.size()); }
    long long hits() const { return hits_; }

private:
    HttpGetter& inner_;
    int maxEntries_;
    QHash<QString, QByteArray> replies_;
    long long hits_ = 0;
};

}  // namespace orvane
