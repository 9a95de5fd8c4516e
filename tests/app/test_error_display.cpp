// The application's error display: an error met in an event handler is shown in one
// error box and the program handles the next event.

#include <QPushButton>
#include <QTest>
#include <stdexcept>

#include "Database.h"
#include "ErrorDisplay.h"
#include "Fixture.h"
#include "MessageBox.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

class ErrorDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void errorsInHandlersAreShown() {
        BoxRecorder boxes;
        QPushButton button(QStringLiteral("Insert"));
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            if (clicks == 1)
                throw DatabaseError(QStringLiteral("UNIQUE constraint failed: ANAAERO.MARCHE"));
            throw std::runtime_error("publish refused: not connected");
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(boxes.boxes.size(), 2);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("UNIQUE constraint failed: ANAAERO.MARCHE"));
        QCOMPARE(boxes.boxes[1].text, QStringLiteral("publish refused: not connected"));
        // The button is usable afterwards.
        QVERIFY(button.isEnabled());
        QVERIFY(!button.isDown());
    }

    // A handler's work run through guarded(): its error is shown where it is met
    // and goes no further.
    void guardedWorkShowsItsError() {
        BoxRecorder boxes;
        bool carriedOn = false;
        guarded([] { throw DatabaseError(QStringLiteral("[QSQLITE] unable to open database")); });
        carriedOn = true;
        guarded([] {});
        QVERIFY(carriedOn);
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes[0].kind, BoxKind::Error);
        QCOMPARE(boxes.boxes[0].text, QStringLiteral("[QSQLITE] unable to open database"));
    }

    // Errors met while the error box is up (a repaint behind it failing again) open
    // no second box; once it is closed the next error shows.
    void errorsWhileTheBoxIsUpOpenNoOther() {
        QStringList shown;
        MessageBox::setRecorder([&](BoxKind, const QString&, const QString& text) {
            shown << text;
            if (shown.size() == 1)
                for (int i = 0; i < 3; ++i)
                    guarded([] { throw std::runtime_error("paint failed again"); });
        });
        guarded([] { throw std::runtime_error("paint failed"); });
        QCOMPARE(shown, QStringList{"paint failed"});
        guarded([] { throw std::runtime_error("publish refused"); });
        QCOMPARE(shown, (QStringList{"paint failed", "publish refused"}));
        MessageBox::setRecorder({});
    }
};

ORVANE_REGISTER_TEST(ErrorDisplayTest)
#include "test_error_display.moc"
