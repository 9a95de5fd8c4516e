#pragma once
#include <QStringList>
namespace orvane {
// A window that shows the listed aircraft; the main window hands every holder the
// registrations it read, in order, after each reload.
class AircraftListHolder {
public:
    virtual ~AircraftListHolder() = default;
    virtual void showAircraftList(const QStringList& registrations) = 0;
};
}  // namespace orvane
