/*
 * Sets the application-wide look in three layers: the Fusion style, then a palette and a font,
 * then a style sheet read from the program's resources.
 */
#include "Style.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace orvane {

void applyStyle(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The palette is set after the style because switching styles in Qt resets the application
    // palette to the style's defaults.
    QPalette p;
    const QColor window(0xE8, 0xEC, 0xF1);
    const QColor text(0x1B, 0x25, 0x31);
    const QColor disabledText(0x8C, 0x96, 0xA3);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xF2, 0xF5, 0xF8));
    p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFD, 0xE7));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0xF4, 0xF6, 0xF9));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xDC, 0xE2, 0xE9));
    p.setColor(QPalette::Mid, QColor(0xB4, 0xBE, 0xCA));
    p.setColor(QPalette::Dark, QColor(0x8F, 0x9A, 0xA8));
    p.setColor(QPalette::Shadow, QColor(0x5A, 0x64, 0x70));
    p.setColor(QPalette::Highlight, QColor(0x23, 0x5E, 0x9E));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x23, 0x5E, 0x9E));
    // In the disabled group the three text roles share the placeholder-text colour, and the button
    // gets its own colour below.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, disabledText);
    }
    p.setColor(QPalette::Disabled, QPalette::Button, QColor(0xEC, 0xEF, 0xF3));
    app.setPalette(p);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9.0);
    app.setFont(font);

    QFile sheet(QStringLiteral(":/orvane/style/orvane.qss"));
    // A resource that cannot be opened leaves no style sheet and raises no error; a loaded style
    // sheet's rules take precedence over the palette for the widgets they match.
    if (sheet.open(QIODevice::ReadOnly)) app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
}

}  // namespace orvane
