/*
 * Creates a fixed 544 by 232 frameless, always-on-top splash. A raised panel is filled with the
 * scaled picture, and white bold loading text sits over it. Showing and hiding are left to the
 * caller.
 */
#include "TSPLASH_F.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace orvane {

TSPLASH_F::TSPLASH_F(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SPLASH_F"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(544, 232);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);

    Image1 = new QLabel(Panel1);
    Image1->setPixmap(QPixmap(QStringLiteral(":/orvane/app/splash.png")));
    Image1->setScaledContents(true);
    Image1->setAlignment(Qt::AlignCenter);
    auto* inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(3, 3, 3, 3);
    inner->addWidget(Image1);

    // Parented to the window, not to Panel1, so no layout moves it. Its fixed geometry and raise()
    // keep it drawn above the picture.
    l_load = new QLabel(QStringLiteral("  Loading Module.... Please wait"), this);
    l_load->setGeometry(235, 13, 286, 16);
    l_load->setAttribute(Qt::WA_TranslucentBackground);
    l_load->setStyleSheet(
        QStringLiteral("color: white; font-weight: bold; background: transparent;"));
    l_load->raise();
}

}  // namespace orvane
