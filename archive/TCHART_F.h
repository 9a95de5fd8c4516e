#pragma once
// The chart window: the seven series of a chart preparation.

#include <QDialog>

namespace orvane {

class TPRINCIPALE;

class TCHART_F : public QDialog {
    Q_OBJECT
public:
    explicit TCHART_F(TPRINCIPALE& main, QWidget* parent = nullptr);

protected:
    TPRINCIPALE& main_;
};

}  // namespace orvane
