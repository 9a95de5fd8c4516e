#pragma once
// The splash window shown from start-up until the working windows exist: a
// picture without border or title bar, on top of every other window.

#include <QWidget>

class QLabel;
class QFrame;

namespace orvane {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QFrame* frame = nullptr;
    QLabel* pictureLabel = nullptr;
    QLabel* loadingLabel = nullptr;
};

}  // namespace orvane
