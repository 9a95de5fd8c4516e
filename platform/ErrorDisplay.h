#pragma once
// The application's error display. Every slot and event handler that can meet an
// error runs its work through `guarded`, which shows the error in the error box and
// lets the program go on with the next event. The application object's `notify()`
// does the same for anything that still escapes a handler, as the last net.

#include <QApplication>
#include <exception>

namespace orvane {

class ErrorDisplay : public QApplication {
public:
    ErrorDisplay(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error in the box; errors raised while that box is up are dropped,
    // not stacked.
    static void show(std::exception_ptr error);
    // The text shown for an error: the message it carries.
    static QString describe(std::exception_ptr error);
};

// Runs `work`; an error it throws is shown by the error display and goes no further.
template <typename Work>
void guarded(Work&& work) noexcept {
    try {
        work();
    } catch (...) {
        ErrorDisplay::show(std::current_exception());
    }
}

}  // namespace orvane
