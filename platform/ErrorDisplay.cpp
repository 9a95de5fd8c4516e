#include "ErrorDisplay.h"

#include "Database.h"
#include "MessageBox.h"
#include "Settings.h"

namespace orvane {

ErrorDisplay::ErrorDisplay(int& argc, char** argv) : QApplication(argc, argv) {}

bool ErrorDisplay::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        show(std::current_exception());
    }
    return false;
}

QString ErrorDisplay::describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError& e) {
        return e.message();
    } catch (const SettingsError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}

DatabaseFailure ErrorDisplay::failureOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError& e) {
        return e.failure();
    } catch (...) {
        return DatabaseFailure::Other;
    }
}

void ErrorDisplay::show(std::exception_ptr error, const QString& lead) {
    static bool showing = false;
    // A handler that keeps failing while the box is up (a paint handler, for one)
    // would otherwise open box after box: its errors are dropped until the box
    // closes.
    if (showing) return;
    showing = true;
    try {
        const QString text = describe(error);
        MessageBox::error(lead.isEmpty() ? text : lead + QLatin1Char('\n') + text);
    } catch (...) {
    }
    showing = false;
}

}  // namespace orvane
