/*
 * Gives the fixed lower-case text name of each cockpit page and message-box kind.
 */
#include "TelemetryView.h"

namespace orvane {

const char* pageName(Page page) {
    switch (page) {
        case Page::Map:
            return "map";
        case Page::SixPack:
            return "sixpack";
        case Page::Gauge:
            return "gauge";
    }
    // A value outside the enum falls back to the first member's name, as with "information" below.
    return "map";
}

const char* boxKindName(BoxKind kind) {
    switch (kind) {
        case BoxKind::Information:
            return "information";
        case BoxKind::Warning:
            return "warning";
        case BoxKind::Error:
            return "error";
    }
    return "information";
}

}  // namespace orvane
