#pragma once
// The statement of the login window on the central database.

#include <QStringList>

namespace orvane {

namespace loginsql {
// The user rows whose e-mail, upper-cased by the database, equals :USER_EMAIL.
QStringList userByEmail();
}  // namespace loginsql

}  // namespace orvane
