#pragma once
// The replay controls: rewind, play/pause, stop and forward, the speed bar that
// sets the pace (1 slowest, 9 fastest) and the progress bar of the rows played.
// They act on the replay controller, which the running replay's loop reads
// between rows.

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include "ReplayWindows.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace orvane {

class ReplayController;

class ReplayControls : public QDialog, public ReplayPanel {
    Q_OBJECT
public:
    explicit ReplayControls(ReplayController& replay, QWidget* parent = nullptr);

    // ReplayPanel.
    void showPanel() override;
    void closePanel() override;
    bool panelShown() const override;
    void resetSpeed() override;
    void setProgressMaximum(int rows) override;
    // The bar follows at most once per display frame; the last position always
    // shows once window events run.
    void setProgress(int record) override;

    int speedPosition() const;

    // Escape does nothing, nor does the window system's close: the replay and the
    // main window's "Show/Hide Replay Ctrl" alone hide this window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void onRewindClicked();
    void onPlayPauseClicked();
    void onStopClicked();
    void onForwardClicked();
    void onSpeedChanged();

private:
    void showPendingProgress();

    ReplayController& replay_;
    QGroupBox* controlsGroup_ = nullptr;
    QPushButton* rewindButton_ = nullptr;
    QPushButton* playPauseButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QLabel* speedLabel_ = nullptr;
    QSlider* speedSlider_ = nullptr;
    QProgressBar* replayProgress_ = nullptr;
    int pendingProgress_ = 0;
    QElapsedTimer progressClock_;
    QTimer progressTimer_;
};

}  // namespace orvane
