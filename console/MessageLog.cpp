/*
 * A read-only, unwrapped log that adds text search. The context menu and the Find or Find next
 * keys both lead to askAndFind or findText, and they share lastSearch_ so that Find next repeats
 * the last text searched for.
 */
#include "MessageLog.h"

#include <QContextMenuEvent>
#include <QInputDialog>
#include <QMenu>

#include "DisplayBounds.h"

namespace orvane {

MessageLog::MessageLog(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A console left running for days keeps the latest lines only.
    setMaximumBlockCount(display::kMaxLogLines);
}

// An empty text returns false and leaves lastSearch_ as it was. A match is selected and the cursor
// moves onto it, so the next call continues after it. If the first search fails, the cursor goes
// to the top and one more search runs, so false means the text is nowhere in the log.
bool MessageLog::findText(const QString& text) {
    if (text.isEmpty()) return false;
    lastSearch_ = text;
    if (find(text)) return true;
    // From the top once more.
    QTextCursor start(document());
    setTextCursor(start);
    return find(text);
}

void MessageLog::askAndFind() {
    bool ok = false;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Find in the log:"),
                              QLineEdit::Normal, lastSearch_, &ok);
    // Cancel leaves the last search unchanged. An accepted empty text finds nothing.
    if (ok) findText(text);
}

void MessageLog::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    menu->addSeparator();
    QAction* find = menu->addAction(QStringLiteral("&Find..."));
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, &MessageLog::askAndFind);
    QAction* again = menu->addAction(QStringLiteral("Find &next"));
    again->setShortcut(QKeySequence::FindNext);
    connect(again, &QAction::triggered, this, [this] { findText(lastSearch_); });
    // Find next stays greyed out until some text has been searched for.
    again->setEnabled(!lastSearch_.isEmpty());
    menu->exec(event->globalPos());
    // The menu is built anew for each event, so it is deleted after its modal run.
    delete menu;
}

void MessageLog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Find)) {
        askAndFind();
        return;
    }
    // Find next with no earlier search falls through to the normal key handling.
    if (event->matches(QKeySequence::FindNext) && !lastSearch_.isEmpty()) {
        findText(lastSearch_);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace orvane
