#pragma once
// Every message the program shows to the user goes through here: a modal box of
// one kind, an optional bold heading above the text, and a single button.
// Tests install a recorder in place of the dialog.

#include <QString>
#include <functional>

#include "TelemetryView.h"  // BoxKind

class QWidget;

namespace orvane {

class MessageBox {
public:
    using Recorder = std::function<void(BoxKind kind, const QString& heading, const QString& text)>;

    static void show(BoxKind kind, const QString& heading, const QString& text,
                     QWidget* parent = nullptr);
    static void information(const QString& text, const QString& heading = QString()) {
        show(BoxKind::Information, heading, text);
    }
    static void warning(const QString& text, const QString& heading = QString()) {
        show(BoxKind::Warning, heading, text);
    }
    static void error(const QString& text, const QString& heading = QString()) {
        show(BoxKind::Error, heading, text);
    }

    // Replaces the dialog with `recorder` (an empty one restores the dialog).
    static void setRecorder(Recorder recorder);
};

}  // namespace orvane
