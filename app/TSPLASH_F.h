#pragma once
// The splash window shown from start-up until the working windows exist: a
// picture without border or title bar, on top of every other window.

#include <QWidget>

class QLabel;
class QFrame;

namespace orvane {

class TSPLASH_F : public QWidget {
    Q_OBJECT
public:
    explicit TSPLASH_F(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* l_load = nullptr;
};

}  // namespace orvane
