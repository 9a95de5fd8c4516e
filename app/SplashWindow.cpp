#include "SplashWindow.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplashWindow"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(544, 232);

    frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    pictureLabel = new QLabel(frame);
    pictureLabel->setPixmap(QPixmap(QStringLiteral(":/orvane/app/splash.png")));
    pictureLabel->setScaledContents(true);
    pictureLabel->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(3, 3, 3, 3);
    inner->addWidget(pictureLabel);

    loadingLabel = new QLabel(QStringLiteral("  Loading Module.... Please wait"), this);
    loadingLabel->setGeometry(235, 13, 286, 16);
    loadingLabel->setAttribute(Qt::WA_TranslucentBackground);
    loadingLabel->setStyleSheet(
        QStringLiteral("color: white; font-weight: bold; background: transparent;"));
    loadingLabel->raise();
}

}  // namespace orvane
