#pragma once
// Flight search: the latest flights of the picked aircraft or those of a range of
// dates, from ETL.VOLI; a chosen flight becomes the selection's interval.

#include <QDialog>

namespace orvane {

class TPRINCIPALE;

class TSEARCH_FLIGHT_F : public QDialog {
    Q_OBJECT
public:
    explicit TSEARCH_FLIGHT_F(TPRINCIPALE& main, QWidget* parent = nullptr);

protected:
    TPRINCIPALE& main_;
};

}  // namespace orvane
