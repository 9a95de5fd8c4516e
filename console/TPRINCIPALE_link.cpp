// The live MQTT link of the main window: Connect, Disconnect and Send.
// The link itself arrives with the MQTT client; until then these do nothing.

#include "TPRINCIPALE.h"

namespace orvane {

void TPRINCIPALE::bt_connectClick() {}

void TPRINCIPALE::bt_disconnectClick() {}

void TPRINCIPALE::bt_sendClick() {}

}  // namespace orvane
