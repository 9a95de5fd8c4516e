#pragma once
#include <QList>
#include <QObject>
#include <functional>

namespace orvane::tests {

// Test classes register themselves so one program runs them all.
QList<QObject*> all();
struct Register {
    explicit Register(std::function<QObject*()> make);
};

}  // namespace orvane::tests

#define ORVANE_REGISTER_TEST(Class) \
    static const orvane::tests::Register registered_##Class([] { return new Class; });
