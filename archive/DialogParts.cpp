#include "DialogParts.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace orvane {

namespace {

// The calendar works out its height for a day table without a frame; a style that
// frames the table would cut the last week row by the frame's width. This one asks
// for the frame as well, so its popup holds every row.
class WholeMonthCalendar : public QCalendarWidget {
public:
    QSize minimumSizeHint() const override {
        return withDayTableFrame(QCalendarWidget::minimumSizeHint());
    }
    // The calendar's own size hint is its minimum one; said here so that the frame
    // is counted once.
    QSize sizeHint() const override { return minimumSizeHint(); }

private:
    QSize withDayTableFrame(QSize size) const {
        if (const auto* days = findChild<QTableView*>()) {
            days->ensurePolished();
            const int frame = 2 * days->frameWidth();
            size += QSize(frame, frame);
        }
        return size;
    }
};

}  // namespace

QPushButton* plainButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel* dialogTitle(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("titleLabel"));
    label->setFixedHeight(41);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(21);
    label->setFont(font);
    return label;
}

QDateEdit* datePicker(const QString& objectName, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(objectName);
    edit->setCalendarPopup(true);
    auto* calendar = new WholeMonthCalendar;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);  // as Qt's own popup
    edit->setCalendarWidget(calendar);
    return edit;
}

}  // namespace orvane
