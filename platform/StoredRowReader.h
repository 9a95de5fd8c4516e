#pragma once
// Reads the current row of a query of ETL.ETL_MQTT_MESSAGE as a stored row.

#include "Database.h"
#include "StoredRow.h"

namespace orvane {

class StoredRowReader {
public:
    // Looks up the five columns once; throws DatabaseError when one is missing.
    explicit StoredRowReader(const Query& rows);
    // The query's current row; throws DatabaseError when it has none.
    StoredRow current() const;

private:
    const Query& rows_;
    int time_, channel_, subtopic_, payload_, flagZ_;
};

}  // namespace orvane
