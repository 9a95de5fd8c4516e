/*
 * Builds a fixed 544 by 232 frameless splash window kept on top of other windows. A raised panel
 * is filled by the scaled picture, and white bold loading text is placed over it. Nothing here
 * shows, hides or updates it.
 */
#include "SplashWindow.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(544, 232);

    frame_ = new QFrame(this);
    frame_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame_->setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);

    pictureLabel_ = new QLabel(frame_);
    pictureLabel_->setPixmap(QPixmap(QStringLiteral(":/orvane/app/splash.png")));
    pictureLabel_->setScaledContents(true);
    pictureLabel_->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(frame_);
    inner->setContentsMargins(3, 3, 3, 3);
    inner->addWidget(pictureLabel_);

    // The label is a child of the window, not of the frame, so no layout places it. Its fixed
    // geometry and raise() keep it above the picture, which the inner layout stretches across the
    // panel less 3-pixel margins.
    loadingLabel_ = new QLabel(QStringLiteral("  Loading Module.... Please wait"), this);
    loadingLabel_->setGeometry(235, 13, 286, 16);
    loadingLabel_->setAttribute(Qt::WA_TranslucentBackground);
    loadingLabel_->setStyleSheet(
        QStringLiteral("color: white; font-weight: bold; background: transparent;"));
    loadingLabel_->raise();
}

}  // namespace orvane
