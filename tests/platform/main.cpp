#include <QApplication>

#include "TestMain.h"

// Without a display CTest runs this program on the offscreen platform.
int main(int argc, char** argv) {
    return orvane::tests::runTestMain<QApplication>(argc, argv);
}
