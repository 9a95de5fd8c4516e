#include "ReplayControls.h"

#include "MainWindow.h"

namespace orvane {

ReplayControls::ReplayControls(MainWindow& main, QWidget* parent) : QDialog(parent), main_(main) {
    setObjectName(QStringLiteral("ReplayControls"));
    setWindowTitle(QStringLiteral("Orvane - Flight Replay Controls"));
    resize(300, 172);
    // A title bar without buttons: the replay shows and closes this window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
}

}  // namespace orvane
