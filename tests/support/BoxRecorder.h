#pragma once
// Records every message box the program shows instead of showing it, for as long
// as the recorder lives.

#include <QString>
#include <QVector>

#include "TelemetryView.h"

namespace orvane::tests {

class BoxRecorder {
public:
    struct Box {
        BoxKind kind;
        QString heading;
        QString text;
    };
    BoxRecorder();
    ~BoxRecorder();
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;
    QVector<Box> boxes;
};

}  // namespace orvane::tests
