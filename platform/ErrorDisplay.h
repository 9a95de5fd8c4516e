#pragma once
// The application's error display. Every slot and event handler that can meet an
// error runs its work through `guarded`, which shows the error in the error box and
// lets the program go on with the next event. The application object's `notify()`
// does the same for anything that still escapes a handler, as the last net.

#include <QApplication>
#include <exception>

#include "Database.h"

namespace orvane {

class ErrorDisplay : public QApplication {
public:
    ErrorDisplay(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error in the box; errors raised while that box is up are dropped,
    // not stacked. With a `lead`, the operator's words for what failed, the box
    // shows it on the first line and the error's own text on the second.
    static void show(std::exception_ptr error, const QString& lead = QString());
    // The text shown for an error: the message it carries.
    static QString describe(std::exception_ptr error);
    // The kind of a database refusal; Other for every other error.
    static DatabaseFailure failureOf(std::exception_ptr error);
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

// As above; `explain(failure)` gives the operator's words for what failed (a
// QString), shown above the error's own text.
template <typename Work, typename Explain>
void guarded(Work&& work, Explain&& explain) noexcept {
    try {
        work();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        try {
            ErrorDisplay::show(error, explain(ErrorDisplay::failureOf(error)));
        } catch (...) {
            ErrorDisplay::show(error);
        }
    }
}

}  // namespace orvane
