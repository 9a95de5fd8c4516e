/*
 * Wraps another HttpGetter and remembers each URL's successful body. A hit returns the stored copy
 * and counts it; a miss asks the inner getter and stores only its successes, and when the store is
 * full it is emptied first.
 */
#include "CachingHttpGetter.h"

namespace orvane {

CachingHttpGetter::CachingHttpGetter(HttpGetter& inner, int maxEntries)
    : inner_(inner), maxEntries_(maxEntries > 0 ? maxEntries : 1) {}

bool CachingHttpGetter::get(const QString& url, const QByteArray& contentType, QByteArray* body) {
    const auto it = replies_.constFind(url);
    if (it != replies_.constEnd()) {
        ++hits_;
        *body = *it;
        return true;
    }
    if (!inner_.get(url, contentType, body)) return false;
    if (replies_.size() >= maxEntries_) replies_.clear();
    replies_.insert(url, *body);
    return true;
}

}  // namespace orvane
