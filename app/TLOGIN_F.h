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

class TLOGIN_F : public QDialog {
    Q_OBJECT
public:
    TLOGIN_F(const Settings& settings, LoginValues& login, QWidget* parent = nullptr);

    Database cn_tarvik;
    Query q_main_login;

    QLineEdit* euser = nullptr;
    QLineEdit* epassword = nullptr;
    QPushButton* btnlogin = nullptr;
    QPushButton* btncancel = nullptr;
    QLabel* Label1 = nullptr;

public slots:
    void btnloginClick();
    void btncancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // An error box, then the window stays open for another attempt.
    void refuse(const QString& heading, const QString& text);

    LoginValues& login_;
};

// Shows no busy cursor from now on: the program never sets one, and any left
// over is taken away.
void DISABLE_BUSY_CURSORS();

}  // namespace orvane
