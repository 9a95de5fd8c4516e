/*
 * Builds the replay control window: four picture buttons, a speed slider and a progress bar, each
 * click or slider move passed through guarded() to the ReplayController. Progress updates are
 * throttled: setProgress stores the newest record and draws it at once when enough time has
 * passed, else a single-shot timer draws whatever record is stored when it fires. Closes from the
 * window system are refused, while the program's own closes pass.
 */
#include "ReplayControls.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

#include "ErrorDisplay.h"
#include "ReplayController.h"

namespace orvane {

namespace {

enum class Picture { Rewind, PlayPause, Stop, Forward };

// The buttons' pictures: plain shapes drawn at the size asked for.
QIcon picture(Picture kind) {
    // Drawn on a 64-pixel square; the buttons show it at 28 by 28, so the icon is scaled down.
    const int size = 64;
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 60, 90));
    // The base runs down the `left` edge from `top` to `bottom` and the tip sits at `right` at
    // middle height, so left greater than right points it leftwards: triangle(34, 8, 14, 50) has
    // its tip at x 8, y 32.
    auto triangle = [&](double left, double right, double top, double bottom) {
        QPainterPath path;
        const double middle = (top + bottom) / 2;
        path.moveTo(left, top);
        path.lineTo(right, middle);
        path.lineTo(left, bottom);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (kind) {
        case Picture::Rewind:
            // Two left-pointing triangles side by side, spanning 8 to 34 and 32 to 58, overlapping
            // by 2 pixels.
            triangle(34, 8, 14, 50);
            triangle(58, 32, 14, 50);
            break;
        case Picture::Forward:
            triangle(6, 32, 14, 50);
            triangle(30, 56, 14, 50);
            break;
        case Picture::PlayPause:
            // A play triangle on the left and two 7-pixel bars at x 40 and 52 for pause.
            triangle(6, 34, 14, 50);
            p.drawRect(QRectF(40, 14, 7, 36));
            p.drawRect(QRectF(52, 14, 7, 36));
            break;
        case Picture::Stop:
            p.drawRoundedRect(QRectF(14, 14, 36, 36), 3, 3);
            break;
    }
    return QIcon(pixmap);
}

QPushButton* pictureButton(const char* objectName, Picture kind, const QString& tip) {
    auto* b = new QPushButton;
    b->setObjectName(QString::fromLatin1(objectName));
    b->setIcon(picture(kind));
    b->setIconSize(QSize(28, 28));
    b->setMinimumSize(56, 40);
    b->setToolTip(tip);
    // Keeps a button from becoming the dialog's default, so Enter does not press it.
    b->setAutoDefault(false);
    return b;
}

// The shortest gap, in milliseconds, between two drawn progress positions.
constexpr qint64 kFrameMs = 16;

}  // namespace

ReplayControls::ReplayControls(ReplayController& replay, QWidget* parent)
    : QDialog(parent), replay_(replay) {
    setObjectName(QStringLiteral("ReplayControls"));
    setWindowTitle(QStringLiteral("Orvane - Flight Replay Controls"));
    // A title bar without buttons: the replay shows and closes this window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);

    controlsGroup_ = new QGroupBox(QStringLiteral("Flight Replay Controls"));
    controlsGroup_->setObjectName(QStringLiteral("controlsGroup"));
    rewindButton_ = pictureButton("rewindButton", Picture::Rewind, QStringLiteral("Rewind"));
    playPauseButton_ =
        pictureButton("playPauseButton", Picture::PlayPause, QStringLiteral("Play / Pause"));
    stopButton_ = pictureButton("stopButton", Picture::Stop, QStringLiteral("Stop"));
    forwardButton_ = pictureButton("forwardButton", Picture::Forward, QStringLiteral("Forward"));
    speedLabel_ = new QLabel(QStringLiteral("Speed configuration"));
    speedLabel_->setObjectName(QStringLiteral("speedLabel"));
    speedSlider_ = new QSlider(Qt::Horizontal);
    speedSlider_->setObjectName(QStringLiteral("speedSlider"));
    speedSlider_->setRange(kSlowestSpeed, kFastestSpeed);
    speedSlider_->setValue(kStartSpeed);
    // A click on the groove moves one speed step, with a tick under each step.
    speedSlider_->setPageStep(1);
    speedSlider_->setTickPosition(QSlider::TicksBelow);
    speedSlider_->setTickInterval(1);
    speedSlider_->setToolTip(QStringLiteral("Speed configuration"));
    replayProgress_ = new QProgressBar;
    replayProgress_->setObjectName(QStringLiteral("replayProgress"));
    // An empty bar until setProgressMaximum; the maximum is kept at 1 or more.
    replayProgress_->setMaximum(1);
    replayProgress_->setValue(0);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {rewindButton_, playPauseButton_, stopButton_, forwardButton_})
        buttons->addWidget(b);
    auto* inner = new QVBoxLayout(controlsGroup_);
    inner->setContentsMargins(8, 8, 8, 6);
    inner->setSpacing(4);
    inner->addLayout(buttons);
    inner->addWidget(speedLabel_);
    inner->addWidget(speedSlider_);
    inner->addWidget(replayProgress_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addWidget(controlsGroup_);

    setFixedSize(300, 172);
    // Centred on the primary screen's free area; with no primary screen the window stays where it
    // is placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    progressTimer_.setSingleShot(true);
    connect(&progressTimer_, &QTimer::timeout, this, &ReplayControls::showPendingProgress);
    connect(rewindButton_, &QPushButton::clicked, this, &ReplayControls::onRewindClicked);
    connect(playPauseButton_, &QPushButton::clicked, this, &ReplayControls::onPlayPauseClicked);
    connect(stopButton_, &QPushButton::clicked, this, &ReplayControls::onStopClicked);
    connect(forwardButton_, &QPushButton::clicked, this, &ReplayControls::onForwardClicked);
    // valueChanged fires at each step of a drag, and each step calls setSpeed.
    connect(speedSlider_, &QSlider::valueChanged, this, &ReplayControls::onSpeedChanged);
}

void ReplayControls::showPanel() {
    // Clears the minimized bit so a minimized panel comes back before it is raised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

void ReplayControls::closePanel() {
    close();
}

bool ReplayControls::panelShown() const {
    // A minimized panel counts as not shown.
    return isVisible() && !isMinimized();
}

// Empty, so Escape neither hides the dialog nor sets its result.
void ReplayControls::reject() {}

void ReplayControls::closeEvent(QCloseEvent* event) {
    // The window system's close (Alt+F4 and the like) is refused. The program's own
    // closes pass: closePanel(), and the round of closes that ends the program.
    if (event->spontaneous())
        event->ignore();
    else
        event->accept();
}

void ReplayControls::resetSpeed() {
    {
        // Blocked so setValue does not reach onSpeedChanged through the signal; the explicit call
        // below then runs exactly once, even when the slider already sat at the start speed and
        // setValue would have emitted nothing.
        const QSignalBlocker quiet(speedSlider_);
        speedSlider_->setValue(kStartSpeed);
    }
    onSpeedChanged();
}

int ReplayControls::speedPosition() const {
    return speedSlider_->value();
}

void ReplayControls::setProgressMaximum(int rows) {
    // A row count of 0 or less gives a maximum of 1, which keeps the bar from becoming a busy
    // indicator, as it does when minimum and maximum are both 0.
    replayProgress_->setMaximum(std::max(rows, 1));
}

void ReplayControls::setProgress(int record) {
    pendingProgress_ = record;
    // Record 0 and the first update are drawn at once, as is any update 16 ms or more after the
    // last one. Otherwise only the first early call starts the timer, and later calls just replace
    // pendingProgress_. For example, calls 5 and 10 ms after a draw start the timer at 5 ms; it
    // fires at 21 ms and draws the record from 10 ms.
    if (record == 0 || !progressClock_.isValid() || progressClock_.elapsed() >= kFrameMs)
        showPendingProgress();
    else if (!progressTimer_.isActive())
        progressTimer_.start(int(kFrameMs));
}

void ReplayControls::showPendingProgress() {
    // Stops a pending timer when this is called directly, so the same record is not drawn twice,
    // and restarts the clock from this draw.
    progressTimer_.stop();
    replayProgress_->setValue(pendingProgress_);
    progressClock_.start();
}

void ReplayControls::onRewindClicked() {
    guarded([this] { replay_.rewind(); });
}

void ReplayControls::onPlayPauseClicked() {
    guarded([this] { replay_.togglePlay(); });
}

void ReplayControls::onStopClicked() {
    guarded([this] { replay_.stop(); });
}

void ReplayControls::onForwardClicked() {
    guarded([this] { replay_.forward(); });
}

void ReplayControls::onSpeedChanged() {
    guarded([this] { replay_.setSpeed(speedSlider_->value()); });
}

}  // namespace orvane
