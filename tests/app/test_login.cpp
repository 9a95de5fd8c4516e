// The login window against a real central database: which rows let an operator
// in, what reaches the login values, and the one box for each refusal.

#include <crypt.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DemoData.h"
#include "Fixture.h"
#include "LoginDialog.h"
#include "PasswordCheck.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

namespace {

// A SHA-512 crypt hash ("$6$") with a fixed salt, so the stored value is the same on every run;
// crypt_r is the reentrant form and needs its crypt_data zeroed first.
QString cryptHash(const char* password) {
    struct crypt_data data {};
    return QString::fromLatin1(crypt_r(password, "$6$fixedsalt$", &data));
}

}  // namespace

class LoginDialogTest : public QObject {
    Q_OBJECT

    DataFolder data_;
    // Taken from the data folder once the central rows exist; the dialogs in every test read it.
    Settings settings_;

private slots:
    // Runs once before every test: a plain stored password, a password::hash value, a crypt hash,
    // FLAG_MASTER 0 and NULL, and a row with no password.
    void initTestCase() {
        Database& central = data_.createCentral();
        auto login = [&](const char* email, const QVariant& password, const QVariant& flag) {
            demo::insertLogin(
                central, QString::fromLatin1(email), password, flag,
                QStringLiteral("CF-%1").arg(QString::fromLatin1(email).section('@', 0, 0)),
                QStringLiteral("db.example"), QStringLiteral("50001"),
                QStringLiteral("  DB_USER "));
        };
        login("pilot@orvane.test", QStringLiteral("secret"), 2);
        login("master@orvane.test", password::hash(QStringLiteral("master-pw")), 1);
        login("crypt@orvane.test", cryptHash("crypt-pw"), 2);
        login("zero@orvane.test", QStringLiteral("pw"), 0);
        login("null@orvane.test", QStringLiteral("pw"), QVariant());
        login("nopw@orvane.test", QVariant(), 2);
        central.close();
        settings_ = data_.settings();
    }

    void attempt_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("box");  // "heading|text", empty when accepted
        QTest::addColumn<QString>("loginUser");

        const QString refused = QStringLiteral("Database Login Error|Incorrect login!");
        const QString notEntitled =
            QStringLiteral("Application Error|This login is not entitled to use the app!");
        const QString unknown = QStringLiteral("Database Login Error|No user found!");
        // The user name is matched regardless of case and surrounding blanks, yet login.user keeps
        // the text exactly as typed.
        QTest::newRow("blanks and case in the user name") << "  PILOT@Orvane.Test "
                                                          << "secret"
                                                          << ""
                                                          << "  PILOT@Orvane.Test ";
        // Surrounding blanks in the password are ignored in the comparison, as is the leading
        // blank of the crypt row, but letter case is not.
        QTest::newRow("trailing blank in the password") << "pilot@orvane.test"
                                                        << "secret "
                                                        << ""
                                                        << "pilot@orvane.test";
        QTest::newRow("password case counts") << "pilot@orvane.test"
                                              << "Secret" << refused << "";
        // FLAG_MASTER 1 makes login.user the row's CODCF; with FLAG_MASTER 2 it stays the typed
        // user name, as in the crypt row.
        QTest::newRow("FLAG_MASTER 1 takes CODCF") << "master@orvane.test"
                                                   << "master-pw"
                                                   << ""
                                                   << "CF-master";
        QTest::newRow("hashed password, wrong") << "master@orvane.test"
                                                << "master-pw2" << refused << "";
        QTest::newRow("crypt hash, FLAG_MASTER 2") << "Crypt@orvane.test"
                                                   << " crypt-pw"
                                                   << ""
                                                   << "Crypt@orvane.test";
        // A correct password still gives the not-entitled box when FLAG_MASTER is 0 or NULL.
        QTest::newRow("FLAG_MASTER 0") << "zero@orvane.test"
                                       << "pw" << notEntitled << "";
        QTest::newRow("FLAG_MASTER NULL") << "null@orvane.test"
                                          << "pw" << notEntitled << "";
        QTest::newRow("no row") << "nobody@orvane.test"
                                << "pw" << unknown << "";
        QTest::newRow("empty user name") << ""
                                         << "" << unknown << "";
        // An empty typed password does not match a row whose stored password is NULL.
        QTest::newRow("no stored password") << "nopw@orvane.test"
                                            << "" << refused << "";
    }

    void attempt() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, box);
        QFETCH(QString, loginUser);

        BoxRecorder boxes;
        LoginValues login;
        LoginDialog window(settings_, login);
        window.show();
        // The button starts enabled, so an empty user name reaches the database and gets the "No
        // user found!" box.
        QVERIFY(ui(window).loginButton->isEnabled());  // enabled although both fields are empty
        QTest::keyClicks(ui(window).userEdit, user);
        QTest::keyClicks(ui(window).passwordEdit, password);
        QTest::mouseClick(ui(window).loginButton, Qt::LeftButton);

        // Accepted: no box, every login value filled from the row, the window hidden and its login
        // button disabled.
        if (box.isEmpty()) {
            QCOMPARE(boxes.boxes.size(), 0);
            QVERIFY(login.accepted);
            QCOMPARE(login.user, loginUser);
            QCOMPARE(login.password, password);  // exactly as typed
            QCOMPARE(login.host, QStringLiteral("db.example"));
            QCOMPARE(login.port, QStringLiteral("50001"));
            QCOMPARE(login.database, QStringLiteral("DB_USER"));
            QVERIFY(!window.isVisible());
            QVERIFY(!ui(window).loginButton->isEnabled());
        } else {
            QCOMPARE(boxes.boxes.size(), 1);
            QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
            QCOMPARE(boxes.boxes[0].heading + '|' + boxes.boxes[0].text, box);
            QVERIFY(!login.accepted);
            QVERIFY(login.password.isEmpty());
            QVERIFY(window.isVisible());
            QVERIFY(ui(window).loginButton->isEnabled());
            QVERIFY(ui(window).cancelButton->isEnabled());
            QCOMPARE(ui(window).userEdit->text(), user);  // the texts stay for another attempt
        }
    }

    // Return in either field does nothing while the password is empty: no box and the window
    // stays; once both fields hold text, Return logs in.
    void enterNeedsBothFields() {
        BoxRecorder boxes;
        LoginValues login;
        LoginDialog window(settings_, login);
        window.show();
        QTest::keyClicks(ui(window).userEdit, QStringLiteral("pilot@orvane.test"));
        QTest::keyClick(ui(window).userEdit, Qt::Key_Return);
        QTest::keyClick(ui(window).passwordEdit, Qt::Key_Return);
        QCOMPARE(boxes.boxes.size(), 0);
        QVERIFY(window.isVisible());
        QTest::keyClicks(ui(window).passwordEdit, QStringLiteral("secret"));
        QTest::keyClick(ui(window).passwordEdit, Qt::Key_Return);
        QVERIFY(login.accepted);
    }

    // The typed text is kept as entered while each character, the blank included, is displayed as
    // a black square.
    void passwordShowsSquares() {
        LoginValues login;
        LoginDialog window(settings_, login);
        window.show();
        QTest::keyClicks(ui(window).passwordEdit, QStringLiteral("s3 cr"));
        QCOMPARE(ui(window).passwordEdit->text(), QStringLiteral("s3 cr"));
        QCOMPARE(ui(window).passwordEdit->displayText(), QString(5, QChar(0x25A0)));
    }

    // Emptying the user name by editing disables the login button, unlike the empty field at the
    // start; typing again enables it.
    void emptiedUserNameDisablesLogin() {
        LoginValues login;
        LoginDialog window(settings_, login);
        window.show();
        QTest::keyClicks(ui(window).userEdit, QStringLiteral("a"));
        QTest::keyClick(ui(window).userEdit, Qt::Key_Backspace);
        QVERIFY(!ui(window).loginButton->isEnabled());
        QTest::keyClicks(ui(window).userEdit, QStringLiteral("b"));
        QVERIFY(ui(window).loginButton->isEnabled());
    }

    // Pointing sqliteFolder at a folder that does not exist makes the central database
    // unreachable: one box whose text starts with the database message and ends with the closing
    // notice, never shows the central password, and the window closes without accepting.
    void centralDatabaseDown() {
        BoxRecorder boxes;
        LoginValues login;
        Settings elsewhere = settings_;
        elsewhere.sqliteFolder = data_.path() + QStringLiteral("/missing");
        LoginDialog window(elsewhere, login);
        window.show();
        QTest::keyClicks(ui(window).userEdit, QStringLiteral("pilot@orvane.test"));
        QTest::keyClicks(ui(window).passwordEdit, QStringLiteral("secret"));
        QTest::mouseClick(ui(window).loginButton, Qt::LeftButton);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].heading, QStringLiteral("Database Login Error"));
        QVERIFY(boxes.boxes[0].text.startsWith(QStringLiteral("Database has returned ")));
        QVERIFY(boxes.boxes[0].text.endsWith(QStringLiteral("\r\n Program will be closed!")));
        QVERIFY(!boxes.boxes[0].text.contains(elsewhere.centralPassword));
        QVERIFY(!login.accepted);
        QVERIFY(!window.isVisible());
    }

    // Cancel empties both fields and hides the window without accepting.
    void cancelEmptiesTheFields() {
        LoginValues login;
        LoginDialog window(settings_, login);
        window.show();
        QTest::keyClicks(ui(window).userEdit, QStringLiteral("pilot@orvane.test"));
        QTest::keyClicks(ui(window).passwordEdit, QStringLiteral("secret"));
        QTest::mouseClick(ui(window).cancelButton, Qt::LeftButton);
        QVERIFY(!login.accepted);
        QVERIFY(ui(window).userEdit->text().isEmpty());
        QVERIFY(ui(window).passwordEdit->text().isEmpty());
        QVERIFY(!window.isVisible());
    }
};

ORVANE_REGISTER_TEST(LoginDialogTest)
#include "test_login.moc"
