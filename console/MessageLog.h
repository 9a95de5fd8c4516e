#pragma once
// The main window's message log: read-only lines with both scroll bars and a
// pop-up menu that finds a text in it (Find..., Find next with F3). It keeps the
// latest display::kMaxLogLines lines; older ones go first.

#include <QPlainTextEdit>

namespace orvane {

class MessageLog : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MessageLog(QWidget* parent = nullptr);

    // Selects the next occurrence of `text` after the cursor, wrapping round once.
    bool findText(const QString& text);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void askAndFind();

    QString lastSearch_;
};

}  // namespace orvane
