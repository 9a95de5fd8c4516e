#pragma once
// The replay controls: play/pause, stop, forward, rewind and the pace of a replay.

#include <QDialog>

namespace orvane {

class MainWindow;

class ReplayControls : public QDialog {
    Q_OBJECT
public:
    explicit ReplayControls(MainWindow& main, QWidget* parent = nullptr);

protected:
    MainWindow& main_;
};

}  // namespace orvane
