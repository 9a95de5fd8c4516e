/*
 * Checks TelemetryStatusBar's three panels by grabbing each panel's pixels. A fresh TelemetryState
 * and bar are built for every test, and the bar keeps a pointer to that state. The colour of the
 * panel text comes from the state's panel colour fields when the panel is painted, not when its
 * text is set.
 */
#include <QTest>

#include "TelemetryStatusBar.h"
#include "ink.h"
#include "tests.h"

using namespace orvane;
using namespace orvane::tests;

class StatusBarTest : public QObject {
    Q_OBJECT

    TelemetryState state_;
    TelemetryStatusBar* bar_ = nullptr;

    // Grabs only this panel's widget and measures the ink in its rectangle; of() gives a count per
    // colour, and minX gives the leftmost inked column.
    Ink panelInk(int panel, QRgb colour = 0) {
        QWidget* w = bar_->panelWidget(panel);
        return inkIn(w->grab().toImage(), w->rect(), colour);
    }

private slots:
    void init() {
        // The state is reset before the bar is built because the bar reads it through a pointer.
        state_ = TelemetryState();
        bar_ = new TelemetryStatusBar(&state_);
        useCrispFont(bar_);
        bar_->resize(800, 30);
        bar_->show();
        // Grabbing before the window is exposed could give blank pixels.
        QVERIFY(QTest::qWaitForWindowExposed(bar_));
    }
    void cleanup() {
        delete bar_;
        bar_ = nullptr;
    }

    void threeEmptyPanelsOf200Pixels() {
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(bar_->panelWidget(i)->width(), 200);
            QVERIFY(bar_->panelText(i).isEmpty());
            QCOMPARE(bar_->panelColour(i), PanelColour::Black);
        }
        // Index 3 is past the last panel and yields nullptr.
        QVERIFY(bar_->panelWidget(3) == nullptr);
    }

    void textDrawnInTheColourVariableAtPaintTime_data() {
        QTest::addColumn<int>("panel");
        QTest::newRow("link") << 0;
        QTest::newRow("box") << 1;
        QTest::newRow("gps fix") << 2;
    }
    void textDrawnInTheColourVariableAtPaintTime() {
        QFETCH(int, panel);
        PanelColour* variable[] = {&state_.linkPanelColour, &state_.boxPanelColour,
                                   &state_.gpsPanelColour};
        *variable[panel] = PanelColour::Green;
        bar_->setPanelText(panel, "Xyz");
        QCOMPARE(bar_->panelText(panel), QString("Xyz"));
        const Ink green = panelInk(panel, kGreen);
        QVERIFY(green.of(kGreen) > 0);
        QCOMPARE(green.of(kRed), 0);
        // Left end 5 pixels in (the X has no left bearing to speak of).
        QVERIFY2(green.minX >= 5 && green.minX <= 7, qPrintable(QString::number(green.minX)));

        // The colour variable alone changes the next drawing.
        *variable[panel] = PanelColour::Red;
        // No setPanelText call happens between the colour change and this grab.
        const Ink red = panelInk(panel);
        QVERIFY(red.of(kRed) > 0);
        QCOMPARE(red.of(kGreen), 0);

        // The other panels draw nothing.
        for (int other = 0; other < 3; ++other) {
            if (other == panel) continue;
            QCOMPARE(panelInk(other).of(kRed) + panelInk(other).of(kGreen), 0);
        }
    }

    void leadingBlanksKept() {
        bar_->setPanelText(1, " ------");
        QCOMPARE(bar_->panelText(1), QString(" ------"));
        // An out-of-range index is ignored, and reading it back gives empty text.
        bar_->setPanelText(7, "ignored");
        QVERIFY(bar_->panelText(7).isEmpty());
    }
};

ORVANE_REGISTER_TEST(StatusBarTest)
#include "test_status_bar.moc"
