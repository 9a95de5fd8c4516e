#pragma once
// The login window: the operator's user name and password are checked against
// MAIN.LOGIN of the central database; an accepted login fills the login values
// with the way to the operator's own database.

#include <QDialog>

#include "Database.h"
#include "LoginValues.h"
#include "Settings.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    LoginDialog(const Settings& settings, LoginValues& login, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onLoginClicked();
    void onCancelClicked();

private:
    void prepare();
    // Checks the typed user and password; fills the login values when accepted.
    void logIn();
    // An error box, then the window stays open for another attempt.
    void refuse(const QString& heading, const QString& text);

    Database centralDatabase_;
    Query loginQuery_;
    LoginValues& login_;

    QLineEdit* userEdit_ = nullptr;
    QLineEdit* passwordEdit_ = nullptr;
    QPushButton* loginButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* footerLabel_ = nullptr;
};

// Shows no busy cursor from now on: the program never sets one, and any left
// over is taken away.
void disableBusyCursors();

}  // namespace orvane
