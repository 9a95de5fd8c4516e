/*
 * Shows a query's records as a read-only table with a bar of filter edits over the column titles.
 * showRecords() copies every record into items, measures the widest text per column, then runs the
 * filters and sizes the columns to fit texts and titles. A row stays shown only when every
 * non-empty LIKE pattern of a field column matches its cell, and columns without a field number
 * the shown rows. The grid keeps a pointer to the last query shown and moves its current record
 * with the table's current row.
 */
#include "RecordGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>
#include <optional>

#include "LikePattern.h"

namespace orvane {

namespace {

// Room beside a cell's text and a title's, so that neither is cut at its own width.
constexpr int kCellPadding = 12;
constexpr int kTitlePadding = 18;
// The selected row: a light blue under which every text colour stays readable.
const QColor kSelection(0xcc, 0xe0, 0xf5);

// Null gives an empty cell and a date time the fixed form. Each "\r\n" and lone "\r" becomes "\n",
// so "a\r\nb" gives "a\nb" and the width and line counts see one break per line.
QString cellText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text = value.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The width of the widest line of `text`.
int textWidth(const QFontMetrics& metrics, const QString& text) {
    if (!text.contains(QLatin1Char('\n'))) return metrics.horizontalAdvance(text);
    int widest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

// Widths of texts in one font, added up from the advances of the Latin-1 characters
// measured once: a list of thousands of cells is measured in a few milliseconds.
// Other texts are measured whole.
class TextWidths {
public:
    // All 256 Latin-1 advances are taken once when the object is built, so the cost is paid per
    // font, not per cell.
    explicit TextWidths(const QFont& font) : font_(font), metrics_(font) {
        for (int c = 0; c < 256; ++c) advances_[c] = metrics_.horizontalAdvance(QChar(c));
    }

    const QFont& font() const { return font_; }

    // Adds up advances per line and keeps the widest, so "ab\ncde" gives the larger of a+b and
    // c+d+e. The first character beyond Latin-1 hands the whole text to textWidth().
    int of(const QString& text) const {
        int widest = 0;
        int line = 0;
        for (const QChar c : text) {
            if (c == QLatin1Char('\n')) {
                widest = std::max(widest, line);
                line = 0;
            } else if (c.unicode() < 256) {
                line += advances_[c.unicode()];
            } else {
                return textWidth(metrics_, text);
            }
        }
        return std::max(widest, line);
    }

private:
    QFont font_;
    QFontMetrics metrics_;
    std::array<int, 256> advances_{};
};

// A one-line title broken into two lines at the blank nearest its middle.
QString twoLineTitle(const QString& title) {
    // Ties keep the earlier blank. "Take off time" has 13 characters and middle 6, with blanks at
    // 4 and 8, both 2 away, so it becomes "Take\noff time".
    const qsizetype middle = title.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - middle) < qAbs(best - middle)))
            best = i;
    }
    if (best < 0) return title;
    return title.left(best).trimmed() + QLatin1Char('\n') + title.mid(best + 1).trimmed();
}

// Filters compare with FilterTextRole when the item holds it, otherwise with the shown text, so a
// styler can give a cell a text to filter on; a missing item counts as empty.
QString filterText(const QTableWidgetItem* item) {
    if (!item) return {};
    const QVariant kept = item->data(RecordGrid::FilterTextRole);
    return kept.isValid() ? kept.toString() : item->text();
}

// Paints a selected cell in its own text colour on a light selection, and shows the
// whole text of a cell cut short as its tooltip.
class RecordCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        // The option's text has its line breaks turned into line separators.
        const QString text = index.data(Qt::DisplayRole).toString();
        // A tooltip shows only for a cut text; otherwise any shown tooltip is hidden, and true
        // marks the event as handled either way.
        if (!text.isEmpty() && isCut(cell, text, view))
            QToolTip::showText(event->globalPos(), text, view, cell.rect);
        else
            QToolTip::hideText();
        return true;
    }

protected:
    // The highlighted text colour is the cell's own foreground, or the plain text colour when it
    // has none, so coloured cells keep their colour on the light selection.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->palette.setColor(QPalette::Highlight, kSelection);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        option->palette.setBrush(QPalette::HighlightedText,
                                 foreground.isValid() ? foreground.value<QBrush>()
                                                      : option->palette.brush(QPalette::Text));
    }

private:
    static bool isCut(const QStyleOptionViewItem& cell, const QString& text, const QWidget* view) {
        const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
        const QFontMetrics metrics(cell.font);
        // The text is cut when its widest line plus 2 * (focus frame margin + 1) exceeds the text
        // rectangle's width, or when its lines at the font's line spacing exceed its height.
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
        return textWidth(metrics, text) + margin > room.width() ||
               lines * metrics.lineSpacing() > room.height();
    }
};

}  // namespace

RecordGrid::RecordGrid(const QVector<Column>& columns, QWidget* parent)
    : QWidget(parent), columns_(columns) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    filterBar_ = new QWidget(this);
    filterBar_->setObjectName(QStringLiteral("filterBar"));
    layout->addWidget(filterBar_);

    table_ = new QTableWidget(0, columns_.size(), this);
    table_->setObjectName(QStringLiteral("records"));
    table_->setItemDelegate(new RecordCellDelegate(table_));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAlternatingRowColors(true);
    table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // A cell breaks into lines only where its text does.
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->hide();
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setMinimumSectionSize(16);
    // Titles are measured in the bold face they are shown in.
    QFont titleFont = header->font();
    titleFont.setBold(true);
    header->setFont(titleFont);
    layout->addWidget(table_);

    QStringList titles;
    for (const Column& c : columns_) {
        QString title = c.title;
        title.replace(QLatin1Char('|'), QLatin1Char('\n'));
        titles << title;
    }
    table_->setHorizontalHeaderLabels(titles);

    for (int i = 0; i < columns_.size(); ++i) {
        auto* edit = new QLineEdit(filterBar_);
        // An edit is named after its field, or "#" for a column without one; those edits stay
        // disabled, as such columns hold row numbers.
        edit->setObjectName(QStringLiteral("filter_") + (columns_[i].field.isEmpty()
                                                             ? QStringLiteral("#")
                                                             : columns_[i].field));
        edit->setPlaceholderText(QStringLiteral("%"));
        edit->setEnabled(!columns_[i].field.isEmpty());
        connect(edit, &QLineEdit::textChanged, this, [this] { applyFilters(); });
        filterEdits_ << edit;
    }
    filterBar_->setFixedHeight(filterEdits_.isEmpty() ? 0 : filterEdits_[0]->sizeHint().height());

    // These three signals re-place the edits whenever a section resizes, the header's geometry
    // changes or the table scrolls sideways, keeping each edit over its column.
    connect(header, &QHeaderView::sectionResized, this, [this] { placeFilterEdits(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeFilterEdits(); });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeFilterEdits(); });
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Table row r is record r + 1 of the query, so selecting a row makes it the query's
        // current record; a closed or dropped query is left alone.
        if (query_ && query_->isOpen() && row >= 0) query_->setRecNo(row + 1);
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // Hidden rows and dropped queries are ignored. The query is moved to the row before
        // recordActivated(), so a receiver can read that record from it. The emitted row is the
        // table row.
        if (!query_ || !query_->isOpen() || row < 0 || table_->isRowHidden(row)) return;
        query_->setRecNo(row + 1);
        emit recordActivated(row);
    });
    fitColumns(QVector<int>(columns_.size(), 0));
}

void RecordGrid::setLinesPerRow(int lines) {
    // Row height is the line spacing times the lines plus 6 pixels: a spacing of 16 and 2 lines
    // gives 38.
    linesPerRow_ = std::max(1, lines);
    table_->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(table_->font()).lineSpacing() * linesPerRow_ + 6);
}

void RecordGrid::clear() {
    query_ = nullptr;
    table_->setRowCount(0);
}

void RecordGrid::clearFilters() {
    for (QLineEdit* edit : filterEdits_) {
        const QSignalBlocker quiet(edit);
        edit->clear();
    }
    applyFilters();
}

void RecordGrid::showRecords(Query& query) {
    table_->setUpdatesEnabled(false);
    table_->blockSignals(true);
    table_->clearContents();
    query_ = &query;
    const int rows = query.isOpen() ? query.recordCount() : 0;
    table_->setRowCount(rows);
    QVector<int> fieldColumns;
    for (const Column& c : columns_)
        fieldColumns << (c.field.isEmpty() ? -1 : query.fieldIndex(c.field));
    // The widest text of each column, measured in the font each cell is shown in.
    QVector<int> widths(columns_.size(), 0);
    const TextWidths plain(table_->font());
    // One cached measure per column is rebuilt only when a cell's font differs from the last one
    // measured there; a column alternating two fonts rebuilds at each switch.
    std::vector<std::optional<TextWidths>> styled(columns_.size());
    for (int row = 0; row < rows; ++row) {
        query.setRecNo(row + 1);
        for (int col = 0; col < columns_.size(); ++col) {
            // f is -1 for a column without a field. Its cells first hold the row count, the
            // largest number numberRows() can write, so the measured width fits every later
            // number.
            const int f = fieldColumns[col];
            // The record numbers are written once the filter has run.
            auto* item =
                new QTableWidgetItem(f < 0 ? QString::number(rows) : cellText(query.value(row, f)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (styler_) styler_(*item, query, columns_[col].field);
            const QVariant font = item->data(Qt::FontRole);
            const TextWidths* measure = &plain;
            if (font.isValid()) {
                std::optional<TextWidths>& own = styled[col];
                const QFont f = font.value<QFont>();
                if (!own || own->font() != f) own.emplace(f);
                measure = &*own;
            }
            widths[col] = std::max(widths[col], measure->of(item->text()));
            table_->setItem(row, col, item);
        }
    }
    // The walk leaves the query on its last record; it is put back on the first.
    if (rows > 0) query.first();
    table_->blockSignals(false);
    table_->selectionModel()->clear();
    applyFilters();
    fitColumns(widths);
    table_->setUpdatesEnabled(true);
    placeFilterEdits();
}

void RecordGrid::fitColumns(const QVector<int>& textWidths) {
    QHeaderView* header = table_->horizontalHeader();
    const QFontMetrics titleMetrics(header->font());
    for (int col = 0; col < columns_.size(); ++col) {
        QTableWidgetItem* titleItem = table_->horizontalHeaderItem(col);
        QString title = columns_[col].title;
        title.replace(QLatin1Char('|'), QLatin1Char('\n'));
        int titleWidth = textWidth(titleMetrics, title);
        const int cellWidth = textWidths[col] + kCellPadding;
        // A title wider than its column's texts takes two lines where it can.
        if (!title.contains(QLatin1Char('\n')) && titleWidth + kTitlePadding > cellWidth) {
            const QString broken = twoLineTitle(title);
            const int brokenWidth = textWidth(titleMetrics, broken);
            if (brokenWidth < titleWidth) {
                title = broken;
                titleWidth = brokenWidth;
            }
        }
        if (titleItem && titleItem->text() != title) titleItem->setText(title);
        // Example: texts up to 40 pixels give 52, and an 80-pixel title needs 98, so it is tried
        // on two lines. At 45 pixels the section gets max(52, 63) = 63.
        header->resizeSection(col, std::max(cellWidth, titleWidth + kTitlePadding));
    }
}

void RecordGrid::setFilter(const QString& field, const QString& pattern) {
    // Setting the text fires textChanged, so the filters run at once; an unknown field is ignored.
    const int col = columnOf(field);
    if (col >= 0) filterEdits_[col]->setText(pattern);
}

QString RecordGrid::filter(const QString& field) const {
    const int col = columnOf(field);
    return col >= 0 ? filterEdits_[col]->text() : QString();
}

void RecordGrid::applyFilters() {
    QVector<QPair<int, LikePattern>> active;
    for (int col = 0; col < filterEdits_.size(); ++col) {
        const QString p = filterEdits_[col]->text();
        // Empty edits and columns without a field add no pattern, so with no text at all every row
        // is shown.
        if (!p.isEmpty() && !columns_[col].field.isEmpty()) active.append({col, LikePattern(p)});
    }
    for (int row = 0; row < table_->rowCount(); ++row) {
        bool shown = true;
        for (const auto& [col, pattern] : active) {
            if (!pattern.matches(filterText(table_->item(row, col)))) {
                shown = false;
                break;
            }
        }
        if (table_->isRowHidden(row) == shown) table_->setRowHidden(row, !shown);
    }
    numberRows();
    // A hidden row is no longer current; no other row is made current in its place.
    const int current = table_->currentRow();
    if (current >= 0 && table_->isRowHidden(current)) table_->selectionModel()->clear();
}

// Each column without a field numbers the shown rows 1, 2, 3 in table order. Hidden rows keep
// whatever number they had, and only changed texts are set.
void RecordGrid::numberRows() {
    int n = 0;
    for (int col = 0; col < columns_.size(); ++col) {
        if (!columns_[col].field.isEmpty()) continue;
        n = 0;
        for (int row = 0; row < table_->rowCount(); ++row) {
            if (table_->isRowHidden(row)) continue;
            QTableWidgetItem* item = table_->item(row, col);
            const QString number = QString::number(++n);
            if (item && item->text() != number) item->setText(number);
        }
    }
}

void RecordGrid::placeFilterEdits() {
    const QHeaderView* header = table_->horizontalHeader();
    // Header positions are relative to the viewport, so the table's frame is added.
    // sectionViewportPosition follows the horizontal scroll, so an edit may reach past the bar's
    // edges.
    const int offset = table_->frameWidth();
    for (int col = 0; col < filterEdits_.size(); ++col) {
        QLineEdit* edit = filterEdits_[col];
        edit->setGeometry(offset + header->sectionViewportPosition(col), 0,
                          header->sectionSize(col), filterBar_->height());
    }
}

int RecordGrid::columnOf(const QString& field) const {
    for (int col = 0; col < columns_.size(); ++col) {
        if (columns_[col].field.compare(field, Qt::CaseInsensitive) == 0) return col;
    }
    return -1;
}

QVector<int> RecordGrid::shownRows() const {
    QVector<int> rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (!table_->isRowHidden(row)) rows << row;
    }
    return rows;
}

int RecordGrid::visibleRowCount() const {
    return shownRows().size();
}

// Returns a table row index, not a position among the shown rows; -1 when nothing is current or
// the current row is hidden.
int RecordGrid::currentRecord() const {
    const int row = table_->currentRow();
    return row >= 0 && !table_->isRowHidden(row) ? row : -1;
}

// Takes a position among the shown rows. With shown rows 0, 3 and 7, position 1 makes table row 3
// current, which also moves the query; out of range does nothing.
void RecordGrid::setCurrentVisibleRow(int row) {
    const QVector<int> rows = shownRows();
    if (row < 0 || row >= rows.size()) return;
    table_->setCurrentCell(rows[row], 0);
}

// Positions count shown rows as in setCurrentVisibleRow(). An out-of-range position, an unknown
// field or a missing item gives an empty text.
QString RecordGrid::visibleText(int row, const QString& field) const {
    const QVector<int> rows = shownRows();
    const int col = columnOf(field);
    if (row < 0 || row >= rows.size() || col < 0) return {};
    const QTableWidgetItem* item = table_->item(rows[row], col);
    return item ? item->text() : QString();
}

}  // namespace orvane
