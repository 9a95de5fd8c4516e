/*
 * Runs the registered chart tests in a widgets application with kWidgetsWithPages.
 */
#include <QApplication>

#include "TestMain.h"

int main(int argc, char** argv) {
    using namespace orvane::tests;
    return runTestMain<QApplication>(argc, argv, kWidgetsWithPages);
}
