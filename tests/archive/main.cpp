#include "ErrorDisplay.h"
#include "TestMain.h"

// The program's own application object, with its default error display.
int main(int argc, char** argv) {
    using namespace orvane::tests;
    return runTestMain<orvane::ErrorDisplay>(argc, argv, {false, true, false});
}
