#pragma once
// The replay controls: play/pause, stop, forward, rewind and the pace of a replay.

#include <QDialog>

namespace orvane {

class TPRINCIPALE;

class TVCR_F : public QDialog {
    Q_OBJECT
public:
    explicit TVCR_F(TPRINCIPALE& main, QWidget* parent = nullptr);

protected:
    TPRINCIPALE& main_;
};

}  // namespace orvane
