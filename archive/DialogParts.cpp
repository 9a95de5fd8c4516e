#include "DialogParts.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>

namespace orvane {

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

}  // namespace orvane
