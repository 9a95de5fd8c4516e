/*
 * Builds a fixed-size login dialog with two fields and two buttons, and checks the typed user
 * against the central database when Login is clicked or Enter is pressed with both fields filled.
 * logIn looks up the user row by its trimmed, upper-cased e-mail, compares the stored password and
 * requires a non-zero FLAG_MASTER. On success it copies the connection details into the caller's
 * LoginValues and accepts. A refused check goes through refuse, which reports, re-enables the
 * buttons and closes the query for the next attempt; a database error on opening the query rejects
 * the dialog instead. The LoginValues reference is shared with the caller and must outlive the
 * dialog.
 */
#include "LoginDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Connections.h"
#include "ErrorDisplay.h"
#include "LoginQueries.h"
#include "MessageBox.h"
#include "PasswordCheck.h"

namespace orvane {

namespace {

// Blanks and control characters removed at both ends.
QString trimBlanks(const QString& text) {
    // Any code point at or below 32 counts as blank, so space, tab, CR, LF and the other C0
    // controls go. For example, "  ab\t" stops with begin 2 and end 4 and gives "ab". An all-blank
    // text ends with begin equal to end and gives an empty string.
    int begin = 0;
    int end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32) ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32) --end;
    return text.mid(begin, end - begin);
}

}  // namespace

// Override cursors stack and each restore pops one, so looping until overrideCursor() returns null
// removes them all, however many were set.
void disableBusyCursors() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// loginQuery_ is built on centralDatabase_ in the initializer list, which relies on
// centralDatabase_ being declared before loginQuery_ in the class. Its connection parameters are
// set only later in the body.
LoginDialog::LoginDialog(const Settings& settings, LoginValues& login, QWidget* parent)
    : QDialog(parent),
      centralDatabase_(QStringLiteral("centralDatabase")),
      loginQuery_(centralDatabase_, loginsql::userByEmail()),
      login_(login) {
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(QStringLiteral("Orvane - Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    setFixedSize(594, 282);
    // Only the parameters are set here; nothing opens a connection until logIn opens the query.
    centralDatabase_.setParams(centralDatabaseParams(settings));

    QFont field = font();
    // Field text is 1.5 points larger than the dialog font.
    field.setPointSizeF(field.pointSizeF() + 1.5);
    auto* userLabel = new QLabel(QStringLiteral("Username:"), this);
    userLabel->setGeometry(129, 10, 264, 18);
    userEdit_ = new QLineEdit(this);
    userEdit_->setObjectName(QStringLiteral("userEdit"));
    userEdit_->setGeometry(129, 30, 264, 26);
    userEdit_->setFont(field);
    auto* passwordLabel = new QLabel(QStringLiteral("Password:"), this);
    passwordLabel->setGeometry(129, 66, 264, 18);
    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit_->setGeometry(129, 86, 264, 26);
    passwordEdit_->setFont(field);
    passwordEdit_->setEchoMode(QLineEdit::Password);
    // Every typed character shows as a black square (U+25A0), whatever the style's own mask.
    passwordEdit_->setStyleSheet(QStringLiteral("lineedit-password-character: 9632;"));
    passwordEdit_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                       Qt::ImhNoPredictiveText);
    userLabel->setBuddy(userEdit_);
    passwordLabel->setBuddy(passwordEdit_);

    loginButton_ = new QPushButton(QStringLiteral("&Login"), this);
    loginButton_->setObjectName(QStringLiteral("loginButton"));
    loginButton_->setGeometry(129, 134, 112, 33);
    // Neither button is auto-default, so Enter presses no button by itself; the event filter alone
    // decides what Enter does in the fields.
    loginButton_->setAutoDefault(false);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(273, 134, 120, 33);
    cancelButton_->setAutoDefault(false);

    footerLabel_ = new QLabel(QStringLiteral("Farlinked Base Unit   by Kelvane Srl - Italy"), this);
    footerLabel_->setObjectName(QStringLiteral("footerLabel"));
    // The footer fills the last 18 pixels of the 282-pixel-high dialog: its top is 282 - 18 = 264.
    footerLabel_->setGeometry(0, 282 - 18, 594, 18);
    footerLabel_->setAutoFillBackground(true);

    // Login is enabled only while the user field is non-empty; the password field does not affect
    // it. Until the first change the button keeps its default enabled state.
    connect(userEdit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { loginButton_->setEnabled(!text.isEmpty()); });
    connect(loginButton_, &QPushButton::clicked, this, &LoginDialog::onLoginClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &LoginDialog::onCancelClicked);
    // Enter is looked at in both fields before they handle it.
    userEdit_->installEventFilter(this);
    passwordEdit_->installEventFilter(this);

    prepare();
}

void LoginDialog::prepare() {
    disableBusyCursors();
}

bool LoginDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter with either field empty is swallowed without trying a login. For example, a filled
    // user and an empty password do nothing.
    if ((watched == userEdit_ || watched == passwordEdit_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!userEdit_->text().isEmpty() && !passwordEdit_->text().isEmpty()) onLoginClicked();
            // Enter never reaches the dialog's default handling (which would close it).
            return true;
        }
    }
    // Every other event, and every key but Return and Enter, gets the base handling unchanged.
    return QDialog::eventFilter(watched, event);
}

// The box comes first, while the buttons are still disabled from logIn. Closing the query last
// lets the next attempt set its parameter again.
void LoginDialog::refuse(const QString& heading, const QString& text) {
    MessageBox::show(BoxKind::Error, heading, text, this);
    login_.accepted = false;
    loginButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
    loginQuery_.close();
}

void LoginDialog::onLoginClicked() {
    guarded([this] { logIn(); });
}

void LoginDialog::logIn() {
    // Both buttons stay disabled during the lookup, so a second click or Cancel cannot run in
    // between. refuse enables them again, while accept and reject end the dialog with them
    // disabled.
    loginButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    // A query left open by an earlier attempt is closed before its parameter changes.
    loginQuery_.close();
    // Trimmed and upper-cased to match the statement's UPPER(USER_EMAIL); for example, " Pilot1 "
    // is searched as "PILOT1".
    loginQuery_.setParam(QStringLiteral("USER_EMAIL"), trimBlanks(userEdit_->text()).toUpper());
    try {
        loginQuery_.open();
    } catch (const DatabaseError& e) {
        // A database error is not retried: accepted stays false and the dialog is rejected, which
        // makes the start-up end the program.
        login_.accepted = false;
        MessageBox::show(BoxKind::Error, QStringLiteral("Database Login Error"),
                         QStringLiteral("Database has returned ") + e.message() +
                             QStringLiteral("\r\n Program will be closed!"),
                         this);
        reject();
        return;
    }
    // With no matching row the user is told and the dialog stays open.
    if (loginQuery_.recordCount() == 0) {
        refuse(QStringLiteral("Database Login Error"), QStringLiteral("No user found!"));
        return;
    }
    // Several rows can match when stored e-mails differ only by case; only the first row is
    // checked.
    loginQuery_.first();
    // The stored value may be a password hash or, in older rows, the password;
    // a row without a password matches nothing.
    const QVariant stored = loginQuery_.field(QStringLiteral("USER_PASSWORD"));
    if (stored.isNull() ||
        !password::matches(stored.toString(), trimBlanks(passwordEdit_->text()))) {
        refuse(QStringLiteral("Database Login Error"), QStringLiteral("Incorrect login!"));
        return;
    }
    const QVariant flag = loginQuery_.field(QStringLiteral("FLAG_MASTER"));
    // FLAG_MASTER is read as a number. NULL or 0 refuses. 1 takes the user from CODCF, and any
    // other non-zero value, for example 2, takes the typed user text.
    if (flag.isNull() || flag.toDouble() == 0) {
        refuse(QStringLiteral("Application Error"),
               QStringLiteral("This login is not entitled to use the app!"));
        return;
    }
    login_.accepted = true;
    login_.user = flag.toDouble() == 1 ? loginQuery_.field(QStringLiteral("CODCF")).toString()
                                       : userEdit_->text();
    // Stored as typed, without trimming.
    login_.password = passwordEdit_->text();
    login_.host = loginQuery_.field(QStringLiteral("USER_HOST")).toString();
    login_.port = loginQuery_.field(QStringLiteral("USER_PORT")).toString();
    // Only the database name is trimmed; host and port are kept as the database returns them.
    login_.database = trimBlanks(loginQuery_.field(QStringLiteral("USER_DB_NAME")).toString());
    accept();
}

// Both fields are cleared before the dialog is rejected, and the caller sees accepted false.
void LoginDialog::onCancelClicked() {
    login_.accepted = false;
    userEdit_->clear();
    passwordEdit_->clear();
    reject();
}

}  // namespace orvane
