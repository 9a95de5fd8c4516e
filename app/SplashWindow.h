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

private:
    QFrame* frame_ = nullptr;
    QLabel* pictureLabel_ = nullptr;
    QLabel* loadingLabel_ = nullptr;
};

}  // namespace orvane
