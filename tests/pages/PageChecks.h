#pragma once
// Comparing what a page reports against a table of expected values.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include "PageHarness.h"

namespace orvane::tests {

// Empty when every entry of expected matches the state (numbers to within 0.01, texts exactly,
// an invalid QVariant meaning null); otherwise a description of the first mismatch.
inline QString mismatch(const QJsonObject& state, const QVariantMap& expected) {
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        const QJsonValue actual = at(state, it.key());
        const QVariant want = it.value();
        bool same = false;
        if (!want.isValid()) {
            same = actual.isNull();
        } else if (want.typeId() == QMetaType::QString) {
            same = actual.isString() && actual.toString() == want.toString();
        } else if (want.typeId() == QMetaType::Bool) {
            same = actual.isBool() && actual.toBool() == want.toBool();
        } else {
            same = actual.isDouble() && qAbs(actual.toDouble() - want.toDouble()) < 0.01;
        }
        if (!same) {
            return QStringLiteral("%1: expected %2, got %3")
                .arg(it.key(), want.isValid() ? want.toString() : QStringLiteral("null"),
                     actual.isString()
                         ? actual.toString()
                         : QString::fromUtf8(
                               QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact)));
        }
    }
    return {};
}

}  // namespace orvane::tests
