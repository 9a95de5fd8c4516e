/*
 * Defines the categories the header declares, each under its dotted name.
 */
#include "LogCategories.h"

namespace orvane {

Q_LOGGING_CATEGORY(linkLog, "orvane.link")
Q_LOGGING_CATEGORY(dbLog, "orvane.db")
Q_LOGGING_CATEGORY(elevationLog, "orvane.elevation")
Q_LOGGING_CATEGORY(replayLog, "orvane.replay")

}  // namespace orvane
