/*
 * Builds each fleet statement as a list of text lines, one QStringList per statement, and leaves
 * every value as a named parameter. The aircraft insert is derived from a single static column
 * list, so its column names and its parameter names come out in the same order and cannot differ.
 * The alarm-limit statements spell their lowercase parameter names out by hand, so each must be
 * edited together with its column list.
 */
#include "FleetQueries.h"

namespace orvane {

namespace fleetsql {

// Only rows whose SIM_SN and GLIDERSN are both 'N' are listed; under SQL comparison a row with
// NULL in either flag fails the test and is left out too.
QStringList listedAircraft() {
    return {QStringLiteral("SELECT MARCHE"), QStringLiteral("FROM ANA.ANAAERO"),
            QStringLiteral("WHERE SIM_SN = 'N' AND GLIDERSN = 'N'"),
            QStringLiteral("ORDER BY MARCHE;")};
}

const QStringList& aircraftInsertColumns() {
    // Built once, on the first call, and returned by reference; insertAircraft walks it twice, so
    // its order is the order of both the column list and the VALUES list (48 names, MARCHE first).
    static const QStringList columns{
        QStringLiteral("MARCHE"),         QStringLiteral("COUNTRY"),
        QStringLiteral("TC_HOLDER"),      QStringLiteral("TYPEDESIGNATOR"),
        QStringLiteral("RATING_NEEDED"),  QStringLiteral("ICAO_ID"),
        QStringLiteral("NUMSERIE"),       QStringLiteral("ANNOCOSTR"),
        QStringLiteral("ANNOIMMA"),       QStringLiteral("HELISN"),
        QStringLiteral("ULMSN"),          QStringLiteral("EXPERIMENTALSN"),
        QStringLiteral("RGSN"),           QStringLiteral("VPSN"),
        QStringLiteral("IFRSN"),          QStringLiteral("BIMOSN"),
        QStringLiteral("MPSN"),           QStringLiteral("TURBINESN"),
        QStringLiteral("ENGINE_TYPE"),    QStringLiteral("CODTIPOFUEL"),
        QStringLiteral("FUEL_UOM"),       QStringLiteral("FUEL_CAPACITY"),
        QStringLiteral("CONSUMO_ORARIO"), QStringLiteral("AUT_IMP"),
        QStringLiteral("CODOWNER"),       QStringLiteral("P_DAL"),
        QStringLiteral("ESERCENZASN"),    QStringLiteral("CODESERCENTE"),
        QStringLiteral("E_DAL"),          QStringLiteral("DESC_MODELLO"),
        QStringLiteral("ORESTART"),       QStringLiteral("MINUTISTART"),
        QStringLiteral("DATASTART"),      QStringLiteral("GGCURRENT"),
        QStringLiteral("MTOW"),           QStringLiteral("NUM_SEAT"),
        QStringLiteral("SOTTOCAMOSN"),    QStringLiteral("PHOTO_AEREO"),
        QStringLiteral("ARC_DATASCAD"),   QStringLiteral("LESR_SCAD"),
        QStringLiteral("ASSI_SCAD"),      QStringLiteral("PDM_SCAD"),
        QStringLiteral("NOTE"),           QStringLiteral("LANDING_TOT"),
        QStringLiteral("CICLI_TOT"),      QStringLiteral("SIM_SN"),
        QStringLiteral("HOBBS_CAMO_SN"),  QStringLiteral("HOBBS_ATO_SN")};
    return columns;
}

QStringList insertAircraft() {
    QStringList parameters;
    // Each column name gets a colon in front, "MARCHE" giving ":MARCHE"; the four lines read
    // "INSERT INTO ANA.ANAAERO", "(MARCHE, COUNTRY, ...)", "VALUES" and "(:MARCHE, :COUNTRY,
    // ...)".
    for (const QString& column : aircraftInsertColumns()) parameters << QLatin1Char(':') + column;
    return {QStringLiteral("INSERT INTO ANA.ANAAERO"),
            QStringLiteral("(") + aircraftInsertColumns().join(QStringLiteral(", ")) +
                QStringLiteral(")"),
            QStringLiteral("VALUES"),
            QStringLiteral("(") + parameters.join(QStringLiteral(", ")) + QStringLiteral(")")};
}

// No other condition: every row carrying the bound registration goes.
QStringList deleteAircraft() {
    return {QStringLiteral("DELETE"), QStringLiteral("FROM ANA.ANAAERO"),
            QStringLiteral("WHERE MARCHE = :MARCHE")};
}

// Nine columns come back: the registration and the eight editable limits; VCC_MAX, ICC_MAX and
// TINT_MAX are not read.
QStringList alarmLimitRows() {
    return {QStringLiteral("SELECT MARCHE, GTOT_MIN, GTOT_MAX, IAS_MAX, VSI_MAX, PITCH_MAX, "
                           "ROLL_MAX, HEIGHT_MIN, ALTITUDE_MAX"),
            QStringLiteral("FROM BASE.BOX_ALARM")};
}

// Twelve parameters: unlike the read and the update, the insert also writes VCC_MAX, ICC_MAX and
// TINT_MAX.
QStringList insertAlarmLimits() {
    return {QStringLiteral("INSERT INTO BASE.BOX_ALARM ( MARCHE, GTOT_MIN, GTOT_MAX, IAS_MAX, "
                           "VSI_MAX, PITCH_MAX, ROLL_MAX, HEIGHT_MIN, ALTITUDE_MAX, VCC_MAX, "
                           "ICC_MAX, TINT_MAX )"),
            QStringLiteral("VALUES ( :marche, :gtot_min, :gtot_max, :ias_max, :vsi_max, "
                           ":pitch_max, :roll_max, :height_min, :altitude_max, :vcc_max, "
                           ":icc_max, :tint_max );")};
}

// Only the eight limits change; VCC_MAX, ICC_MAX and TINT_MAX keep their values in every row
// matching :marche.
QStringList updateAlarmLimits() {
    return {QStringLiteral("UPDATE BASE.BOX_ALARM SET GTOT_MIN = :gtot_min, GTOT_MAX = "
                           ":gtot_max, IAS_MAX = :ias_max, VSI_MAX = :vsi_max, PITCH_MAX = "
                           ":pitch_max, ROLL_MAX = :roll_max, HEIGHT_MIN = :height_min, "
                           "ALTITUDE_MAX = :altitude_max"),
            QStringLiteral("WHERE MARCHE = :marche;")};
}

}  // namespace fleetsql

}  // namespace orvane
