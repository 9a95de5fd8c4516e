#pragma once
// What the login window hands to the start-up and to the main window's first
// show: whether the login was accepted, and how to reach the user's database.
// The values live until the program ends; the password is wiped then.

#include <QString>

namespace orvane {

struct LoginValues {
    bool accepted = false;
    QString user;
    QString password;
    QString host;
    QString port;
    QString database;

    LoginValues() = default;
    LoginValues(const LoginValues&) = delete;
    LoginValues& operator=(const LoginValues&) = delete;
    ~LoginValues() { clear(); }

    void clear() {
        accepted = false;
        password.fill(QChar(0));
        for (QString* s : {&user, &password, &host, &port, &database}) s->clear();
    }
};

}  // namespace orvane
