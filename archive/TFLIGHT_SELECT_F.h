#pragma once
// Flight selection: the interval of recorded messages to replay or chart, by time
// limits, from the flight history or from an eTL page.

#include <QDialog>

namespace orvane {

class TPRINCIPALE;

class TFLIGHT_SELECT_F : public QDialog {
    Q_OBJECT
public:
    explicit TFLIGHT_SELECT_F(TPRINCIPALE& main, QWidget* parent = nullptr);

protected:
    TPRINCIPALE& main_;
};

}  // namespace orvane
