#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace orvane {

namespace {
MessageBox::Recorder& recorder() {
    static MessageBox::Recorder r;
    return r;
}
}  // namespace

void MessageBox::setRecorder(Recorder r) {
    recorder() = std::move(r);
}

void MessageBox::show(BoxKind kind, const QString& heading, const QString& text, QWidget* parent) {
    if (recorder()) {
        recorder()(kind, heading, text);
        return;
    }
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    switch (kind) {
        case BoxKind::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case BoxKind::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case BoxKind::Error:
            box.setIcon(QMessageBox::Critical);
            break;
    }
    box.setWindowTitle(QApplication::applicationName());
    if (heading.isEmpty()) {
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
    } else {
        // Only the heading is bold; both parts are escaped so no text is read as markup.
        box.setTextFormat(Qt::RichText);
        QString body = text.toHtmlEscaped();
        body.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
        body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        // pre-wrap keeps the text's own blanks (some texts start a line with one).
        box.setText(
            QStringLiteral("<b>%1</b><br><br><span style=\"white-space:pre-wrap\">%2</span>")
                .arg(heading.toHtmlEscaped(), body));
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

}  // namespace orvane
