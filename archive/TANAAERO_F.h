#pragma once
// The aircraft manager: adds aircraft to ANA.ANAAERO and deletes them.

#include <QDialog>

namespace orvane {

class TPRINCIPALE;

class TANAAERO_F : public QDialog {
    Q_OBJECT
public:
    explicit TANAAERO_F(TPRINCIPALE& main, QWidget* parent = nullptr);

protected:
    TPRINCIPALE& main_;
};

}  // namespace orvane
