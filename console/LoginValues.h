#pragma once
// What the login window hands to the start-up and to the main window's first
// show: whether the login was accepted, and how to reach the user's database.
// The values live until the program ends; the password is wiped then.

#include <QString>
#include <cstdint>

namespace orvane {

struct LoginValues {
    int32_t LoginAccepted = 0;  // -1 accepted, 0 not
    QString LoginUser;
    QString LoginPassword;
    QString LoginHost;
    QString LoginPort;
    QString LoginDatabase;

    LoginValues() = default;
    LoginValues(const LoginValues&) = delete;
    LoginValues& operator=(const LoginValues&) = delete;
    ~LoginValues() { clear(); }

    void clear() {
        LoginAccepted = 0;
        LoginPassword.fill(QChar(0));
        for (QString* s : {&LoginUser, &LoginPassword, &LoginHost, &LoginPort, &LoginDatabase})
            s->clear();
    }
};

}  // namespace orvane
