/*
 * Supplies the login lookup as three SQL lines, comparing the upper-cased stored e-mail with
 * :USER_EMAIL.
 */
#include "LoginQueries.h"

namespace orvane {

namespace loginsql {

QStringList userByEmail() {
    return {QStringLiteral("SELECT *"), QStringLiteral("FROM MAIN.LOGIN"),
            QStringLiteral("WHERE UPPER(USER_EMAIL)=:USER_EMAIL")};
}

}  // namespace loginsql

}  // namespace orvane
