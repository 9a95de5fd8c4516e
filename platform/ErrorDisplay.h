#pragma once
// The application object with the program's default error display: an exception
// that leaves an event handler is shown in an error box, and the program goes on
// with the next event.

#include <QApplication>
#include <exception>

namespace orvane {

class ErrorDisplay : public QApplication {
public:
    ErrorDisplay(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the error in the box; errors raised while a box is already up are
    // counted, not stacked.
    static void show(std::exception_ptr error);
    // The text shown for an error: the message it carries.
    static QString describe(std::exception_ptr error);
};

}  // namespace orvane
