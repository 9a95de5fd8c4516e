/*
 * Collects test-object factories from static Register objects into one function-local list, built
 * on first use, and creates one object per factory.
 */
#include "tests.h"

namespace orvane::tests {

static QList<std::function<QObject*()>>& makers() {
    static QList<std::function<QObject*()>> list;
    return list;
}

Register::Register(std::function<QObject*()> make) {
    makers().append(std::move(make));
}

QList<QObject*> all() {
    QList<QObject*> out;
    for (const auto& make : makers()) out.append(make());
    return out;
}

}  // namespace orvane::tests
