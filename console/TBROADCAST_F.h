#pragma once
// The broadcast-channel window: one text to several aircraft at once, with their
// acknowledgements. It uses the main window's MQTT client; the main window fills
// its aircraft list `clb_aircraft` and its acknowledgement list `list_ack`.

#include <QDialog>

class QListWidget;
class QTreeWidget;

namespace orvane {

class TPRINCIPALE;

class TBROADCAST_F : public QDialog {
    Q_OBJECT
public:
    explicit TBROADCAST_F(TPRINCIPALE& main, QWidget* parent = nullptr);

    // Registrations: checkable items, enabled while the aircraft's box is linked.
    QListWidget* clb_aircraft = nullptr;
    // One row per aircraft: the registration and its "ACK" column.
    QTreeWidget* list_ack = nullptr;

    // An unchecked, enabled item for `registration` at the end of clb_aircraft.
    void addAircraftItem(const QString& registration);
    // A row for `registration` at the end of list_ack, its "ACK" column empty.
    void ADD_ACK_ROW(const QString& registration);

protected:
    TPRINCIPALE& main_;
};

}  // namespace orvane
