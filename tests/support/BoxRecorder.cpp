/*
 * Installs a callback for the recorder's lifetime that appends each box's kind, heading and text
 * to boxes; the destructor clears it.
 */
#include "BoxRecorder.h"

#include "MessageBox.h"

namespace orvane::tests {

BoxRecorder::BoxRecorder() {
    MessageBox::setRecorder([this](BoxKind kind, const QString& heading, const QString& text) {
        boxes.append({kind, heading, text});
    });
}

BoxRecorder::~BoxRecorder() {
    MessageBox::setRecorder({});
}

}  // namespace orvane::tests
