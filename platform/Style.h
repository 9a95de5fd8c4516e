#pragma once
// The program's look: Qt's Fusion style with a calm light palette and a style
// sheet kept as a resource of the program. Applied once, before the first window.

class QApplication;

namespace orvane {

void applyStyle(QApplication& app);

}  // namespace orvane
