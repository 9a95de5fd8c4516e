#include <QApplication>
#include <QTest>

#include "tests.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int status = 0;
    for (QObject* test : orvane::tests::all()) {
        status |= QTest::qExec(test, argc, argv);
        delete test;
    }
    return status;
}
