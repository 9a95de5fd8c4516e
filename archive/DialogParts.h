#pragma once
// Controls the archive's dialogs build alike.

#include <QString>

class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace orvane {

// A push button that Enter never presses: Enter in a picker confirms the picker,
// never a button of the window.
QPushButton* plainButton(const QString& text, const QString& objectName, QWidget* parent);

// The large centred title line at the top of the fleet dialogs ("titleLabel").
QLabel* dialogTitle(const QString& text);

// A date field whose calendar pops up on its button, tall enough for all six week
// rows of a month in any look ("objectName").
QDateEdit* datePicker(const QString& objectName, QWidget* parent);

}  // namespace orvane
