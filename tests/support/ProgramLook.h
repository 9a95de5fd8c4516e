#pragma once
// The program's own look (style, palette, font and style sheet) for one test, and the
// look the test program had before it once the test is done.

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include "Style.h"

namespace orvane::tests {

class ProgramLook {
public:
    ProgramLook() : style_(qApp->style()->name()), palette_(qApp->palette()), font_(qApp->font()) {
        applyStyle(*qApp);
    }
    ~ProgramLook() {
        qApp->setStyleSheet(QString());
        qApp->setStyle(QStyleFactory::create(style_));
        qApp->setPalette(palette_);
        qApp->setFont(font_);
    }
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;

private:
    QString style_;
    QPalette palette_;
    QFont font_;
};

}  // namespace orvane::tests
