/*
 * Merges the calls waiting for one page as they arrive. kindOf looks a function name up in a fixed
 * table. add then uses that kind to empty the list for a reset, to overwrite the arguments of a
 * waiting call of the same name for a state call, or else to append. takeAll hands the merged list
 * to the sender and leaves the queue empty, so each batch starts from nothing.
 */
#include "PageCallQueue.h"

#include <QHash>
#include <utility>

namespace orvane {

PageCallQueue::Kind PageCallQueue::kindOf(const QString& function) {
    // Every function the three pages define (tweb/map/map.js, tweb/sixPack/sixPack.js,
    // tweb/gauge/orvane/gauge.js). latlong both moves the aircraft and adds a point
    // to the map's track, so every position must reach the page.
    static const QHash<QString, Kind> kinds = {
        // map
        {QStringLiteral("reset_map"), Kind::Reset},
        {QStringLiteral("latlong"), Kind::Additive},
        {QStringLiteral("rot_marker"), Kind::State},
        {QStringLiteral("change_color_icon"), Kind::State},
        {QStringLiteral("setSatelliteMarker"), Kind::State},
        // six-pack
        {QStringLiteral("reset_six_pack"), Kind::Reset},
        {QStringLiteral("setIAS"), Kind::State},
        {QStringLiteral("setPitch"), Kind::State},
        {QStringLiteral("setRoll"), Kind::State},
        {QStringLiteral("setAltitude"), Kind::State},
        {QStringLiteral("setTurn"), Kind::State},
        {QStringLiteral("setSlip"), Kind::State},
        {QStringLiteral("setHdg"), Kind::State},
        {QStringLiteral("setVsi"), Kind::State},
        // gauge panel
        {QStringLiteral("reset_gauge"), Kind::Reset},
        {QStringLiteral("GetVcc"), Kind::State},
        {QStringLiteral("GetIa"), Kind::State},
        {QStringLiteral("Getbaro_hpa"), Kind::State},
        {QStringLiteral("GetSignal"), Kind::State},
    };
    // Any name missing from the table falls back to Additive, so it is kept in order and never
    // merged away.
    return kinds.value(function, Kind::Additive);
}

void PageCallQueue::add(PageCall call) {
    switch (kindOf(call.name)) {
        case Kind::Reset:
            // The reset is appended below, so it heads the list, and calls added after it queue
            // behind it.
            waiting_.clear();
            break;
        case Kind::State:
            for (PageCall& w : waiting_) {
                if (w.name == call.name) {
                    // Overwritten in place, so the call keeps the waiting one's position:
                    // setIAS(1), latlong(a), setIAS(2) leaves setIAS(2) ahead of latlong(a).
                    w.arguments = std::move(call.arguments);
                    return;
                }
            }
            break;
        case Kind::Additive:
            break;
    }
    waiting_.append(std::move(call));
}

QVector<PageCall> PageCallQueue::takeAll() {
    // std::exchange moves the list out and leaves an empty vector behind in one step.
    return std::exchange(waiting_, {});
}

}  // namespace orvane
