/*
 * Runs the registered database tests under a QCoreApplication.
 */
#include <QCoreApplication>

#include "TestMain.h"

int main(int argc, char** argv) {
    return orvane::tests::runTestMain<QCoreApplication>(argc, argv);
}
