/*
 * A QStatusBar holds kPanels text panels, each a widget that draws its own text and asks the bar
 * for its colour on every paint. Panels 0 to 2 take their colours from the link, box and GPS
 * colour fields of the state the bar points at. Any other panel, and every panel of a bar with no
 * state, draws black. A colour change in the state therefore shows only when a panel repaints,
 * which setPanelText and setState both trigger.
 */
#include "TelemetryStatusBar.h"

#include <QPainter>

#include "ConsoleColours.h"

namespace orvane {

namespace {

// One owner-drawn panel: it paints its text and nothing else.
class StatusPanel : public QWidget {
public:
    StatusPanel(const TelemetryStatusBar* bar, int index, QWidget* parent)
        : QWidget(parent), bar_(bar), index_(index) {
        setFixedWidth(TelemetryStatusBar::kPanelWidth);
    }

    QString text;

    QSize sizeHint() const override {
        return QSize(TelemetryStatusBar::kPanelWidth, fontMetrics().height() + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (text.isEmpty()) return;
        QPainter p(this);
        p.setFont(font());
        p.setPen(consoleColour(bar_->panelColour(index_)));
        // The text's top sits 2 pixels above the panel's top edge.
        const QRect area = rect().adjusted(5, -2, 0, 0);
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }

private:
    const TelemetryStatusBar* bar_;
    int index_;
};

}  // namespace

TelemetryStatusBar::TelemetryStatusBar(const TelemetryState* state, QWidget* parent)
    : QStatusBar(parent), state_(state) {
    for (int i = 0; i < kPanels; ++i) {
        // Each panel is given the bar and its own index, so its paintEvent can ask
        // panelColour(index) for the colour at that moment.
        panels_[i] = new StatusPanel(this, i, this);
        addWidget(panels_[i]);
    }
}

void TelemetryStatusBar::setState(const TelemetryState* state) {
    state_ = state;
    for (QWidget* w : panels_) w->update();
}

void TelemetryStatusBar::setPanelText(int panel, const QString& text) {
    // Out-of-range panel numbers are ignored here, as they are in panelText and panelWidget.
    if (panel < 0 || panel >= kPanels) return;
    auto* p = static_cast<StatusPanel*>(panels_[panel]);
    p->text = text;
    // The colour may have changed even when the text did not.
    p->update();
}

QString TelemetryStatusBar::panelText(int panel) const {
    if (panel < 0 || panel >= kPanels) return QString();
    return static_cast<const StatusPanel*>(panels_[panel])->text;
}

PanelColour TelemetryStatusBar::panelColour(int panel) const {
    if (!state_) return PanelColour::Black;
    switch (panel) {
        case 0:
            return state_->linkPanelColour;
        case 1:
            return state_->boxPanelColour;
        case 2:
            return state_->gpsPanelColour;
        default:
            return PanelColour::Black;
    }
}

// Lets callers repaint a panel, for example to show a new colour, without changing its text. It
// returns null for an out-of-range index.
QWidget* TelemetryStatusBar::panelWidget(int panel) const {
    return panel >= 0 && panel < kPanels ? panels_[panel] : nullptr;
}

}  // namespace orvane
