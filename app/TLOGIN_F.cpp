/*
 * Builds a fixed-size login dialog whose widgets and query are public members, and checks the
 * typed user against the central database's MAIN.LOGIN rows. btnloginClick looks the user up by
 * trimmed, upper-cased e-mail, checks the stored password and FLAG_MASTER, and on success fills
 * the caller's LoginValues and accepts. Refusals go through refuse, which keeps the dialog open
 * for another try. A database error on opening rejects it instead. Enter in either field is
 * handled by the event filter, never by the dialog's default button handling.
 */
#include "TLOGIN_F.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Connections.h"
#include "MessageBox.h"
#include "PasswordCheck.h"

namespace orvane {

namespace {

// Blanks and control characters removed at both ends.
QString trimBlanks(const QString& text) {
    // Code points up to 32 count as blanks; "\r x \n" gives "x", and an all-blank text gives an
    // empty string.
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32) ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

// Each restore pops one stacked override cursor, so the loop ends only when none is left.
void DISABLE_BUSY_CURSORS() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// q_main_login is bound to cn_tarvik in the initializer list, which needs cn_tarvik declared first
// in the class, as it is.
TLOGIN_F::TLOGIN_F(const Settings& settings, LoginValues& login, QWidget* parent)
    : QDialog(parent),
      cn_tarvik(QStringLiteral("cn_tarvik")),
      q_main_login(cn_tarvik, {QStringLiteral("SELECT *"), QStringLiteral("FROM MAIN.LOGIN"),
                               QStringLiteral("WHERE UPPER(USER_EMAIL)=:USER_EMAIL")}),
      login_(login) {
    setObjectName(QStringLiteral("LOGIN_F"));
    setWindowTitle(QStringLiteral("Orvane - Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    setFixedSize(594, 282);
    // The connection parameters come from the settings; the query opens only on a login attempt.
    cn_tarvik.setParams(centralDatabaseParams(settings));

    QFont field = font();
    field.setPointSizeF(field.pointSizeF() + 1.5);
    auto* userLabel = new QLabel(QStringLiteral("Username:"), this);
    userLabel->setGeometry(129, 10, 264, 18);
    euser = new QLineEdit(this);
    euser->setObjectName(QStringLiteral("euser"));
    euser->setGeometry(129, 30, 264, 26);
    euser->setFont(field);
    auto* passwordLabel = new QLabel(QStringLiteral("Password:"), this);
    passwordLabel->setGeometry(129, 66, 264, 18);
    epassword = new QLineEdit(this);
    epassword->setObjectName(QStringLiteral("epassword"));
    epassword->setGeometry(129, 86, 264, 26);
    epassword->setFont(field);
    epassword->setEchoMode(QLineEdit::Password);
    // Every typed character shows as a black square (U+25A0), whatever the style's own mask.
    epassword->setStyleSheet(QStringLiteral("lineedit-password-character: 9632;"));
    epassword->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                   Qt::ImhNoPredictiveText);
    userLabel->setBuddy(euser);
    passwordLabel->setBuddy(epassword);

    btnlogin = new QPushButton(QStringLiteral("&Login"), this);
    btnlogin->setObjectName(QStringLiteral("btnlogin"));
    btnlogin->setGeometry(129, 134, 112, 33);
    // No auto-default button, so Enter triggers nothing except through the event filter.
    btnlogin->setAutoDefault(false);
    btncancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btncancel->setGeometry(273, 134, 120, 33);
    btncancel->setAutoDefault(false);

    Label1 = new QLabel(QStringLiteral("Farlinked Base Unit   by Kelvane Srl - Italy"), this);
    Label1->setObjectName(QStringLiteral("Label1_login"));
    // The footer's top is 282 - 18 = 264, the last 18 pixels of the dialog.
    Label1->setGeometry(0, 282 - 18, 594, 18);
    Label1->setAutoFillBackground(true);

    // Login is enabled only while the user field is non-empty, whatever the password field holds.
    connect(euser, &QLineEdit::textChanged, this,
            [this](const QString& text) { btnlogin->setEnabled(!text.isEmpty()); });
    connect(btnlogin, &QPushButton::clicked, this, &TLOGIN_F::btnloginClick);
    connect(btncancel, &QPushButton::clicked, this, &TLOGIN_F::btncancelClick);
    // Enter is looked at in both fields before they handle it.
    euser->installEventFilter(this);
    epassword->installEventFilter(this);

    FormCreate();
}

void TLOGIN_F::FormCreate() {
    DISABLE_BUSY_CURSORS();
}

bool TLOGIN_F::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == euser || watched == epassword) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Both fields must be non-empty, or Enter is swallowed without an attempt.
            if (!euser->text().isEmpty() && !epassword->text().isEmpty()) btnloginClick();
            // Enter never reaches the dialog's default handling (which would close it).
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clears LoginAccepted, enables both buttons again and closes the query so the next attempt can
// set its parameter.
void TLOGIN_F::refuse(const QString& heading, const QString& text) {
    MessageBox::show(BoxKind::Error, heading, text, this);
    login_.LoginAccepted = 0;
    btnlogin->setEnabled(true);
    btncancel->setEnabled(true);
    q_main_login.close();
}

void TLOGIN_F::btnloginClick() {
    // Disabling both buttons keeps a second click or Cancel from running during the lookup.
    btnlogin->setEnabled(false);
    btncancel->setEnabled(false);
    q_main_login.close();
    // Trimmed and upper-cased to match UPPER(USER_EMAIL); " Pilot1 " becomes "PILOT1".
    q_main_login.setParam(QStringLiteral("USER_EMAIL"), trimBlanks(euser->text()).toUpper());
    try {
        // A database error here ends the dialog with a rejection, not a retry.
        q_main_login.open();
    } catch (const DatabaseError& e) {
        login_.LoginAccepted = 0;
        MessageBox::show(BoxKind::Error, QStringLiteral("Database Login Error"),
                         QStringLiteral("Database has returned ") + e.message() +
                             QStringLiteral("\r\n Program will be closed!"),
                         this);
        reject();
        return;
    }
    if (q_main_login.recordCount() == 0) {
        refuse(QStringLiteral("Database Login Error"), QStringLiteral("No user found!"));
        return;
    }
    // Only the first row is checked when several e-mails match once upper-cased.
    q_main_login.first();
    // The stored value may be a password hash or, in older rows, the password;
    // a row without a password matches nothing.
    const QVariant stored = q_main_login.field(QStringLiteral("USER_PASSWORD"));
    if (stored.isNull() || !password::matches(stored.toString(), trimBlanks(epassword->text()))) {
        refuse(QStringLiteral("Database Login Error"), QStringLiteral("Incorrect login!"));
        return;
    }
    const QVariant flag = q_main_login.field(QStringLiteral("FLAG_MASTER"));
    // NULL or 0 in FLAG_MASTER refuses. 1 takes the user from CODCF; any other non-zero value
    // takes the typed text.
    if (flag.isNull() || flag.toDouble() == 0) {
        refuse(QStringLiteral("Application Error"),
               QStringLiteral("This login is not entitled to use the app!"));
        return;
    }
    // Acceptance is stored as -1 and refusal as 0.
    login_.LoginAccepted = -1;
    login_.LoginUser = flag.toDouble() == 1 ? q_main_login.field(QStringLiteral("CODCF")).toString()
                                            : euser->text();
    login_.LoginPassword = epassword->text();
    login_.LoginHost = q_main_login.field(QStringLiteral("USER_HOST")).toString();
    login_.LoginPort = q_main_login.field(QStringLiteral("USER_PORT")).toString();
    // Only the database name is trimmed, not host or port.
    login_.LoginDatabase =
        trimBlanks(q_main_login.field(QStringLiteral("USER_DB_NAME")).toString());
    accept();
}

// Clears both fields and rejects, with LoginAccepted 0.
void TLOGIN_F::btncancelClick() {
    login_.LoginAccepted = 0;
    euser->clear();
    epassword->clear();
    reject();
}

}  // namespace orvane
