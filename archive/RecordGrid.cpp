#include "RecordGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

QString cellText(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text = value.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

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
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setAlternatingRowColors(true);
    // A cell breaks into lines only where its text does.
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    layout->addWidget(table_);

    QStringList titles;
    int titleLines = 1;
    for (const Column& c : columns_) {
        QString title = c.title;
        title.replace(QLatin1Char('|'), QLatin1Char('\n'));
        titleLines = std::max(titleLines, static_cast<int>(title.count(QLatin1Char('\n'))) + 1);
        titles << title;
    }
    table_->setHorizontalHeaderLabels(titles);

    for (int i = 0; i < columns_.size(); ++i) {
        auto* edit = new QLineEdit(filterBar_);
        edit->setObjectName(QStringLiteral("filter_") + (columns_[i].field.isEmpty()
                                                             ? QStringLiteral("#")
                                                             : columns_[i].field));
        edit->setPlaceholderText(QStringLiteral("%"));
        edit->setEnabled(!columns_[i].field.isEmpty());
        connect(edit, &QLineEdit::textChanged, this, [this] { applyFilters(); });
        filterEdits_ << edit;
    }
    filterBar_->setFixedHeight(filterEdits_.isEmpty() ? 0 : filterEdits_[0]->sizeHint().height());

    connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { placeFilterEdits(); });
    connect(table_->horizontalHeader(), &QHeaderView::geometriesChanged, this,
            [this] { placeFilterEdits(); });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeFilterEdits(); });
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (query_ && query_->isOpen() && row >= 0) query_->setRecNo(row + 1);
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (!query_ || !query_->isOpen() || row < 0 || table_->isRowHidden(row)) return;
        query_->setRecNo(row + 1);
        emit recordActivated(row);
    });
}

void RecordGrid::setLinesPerRow(int lines) {
    linesPerRow_ = std::max(1, lines);
    table_->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(table_->font()).lineSpacing() * linesPerRow_ + 6);
}

void RecordGrid::setNarrowColumns(const QStringList& fields) {
    for (const QString& field : fields) {
        const int col = columnOf(field);
        if (col < 0) continue;
        // Measured by hand: a column sized to its contents by the header would be
        // measured again over every row at each change of a row.
        table_->horizontalHeader()->setSectionResizeMode(col, QHeaderView::Fixed);
        table_->resizeColumnToContents(col);
        narrowColumns_ << col;
    }
}

void RecordGrid::clear() {
    query_ = nullptr;
    table_->setRowCount(0);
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
    for (int row = 0; row < rows; ++row) {
        query.setRecNo(row + 1);
        for (int col = 0; col < columns_.size(); ++col) {
            const int f = fieldColumns[col];
            auto* item = new QTableWidgetItem(f < 0 ? QString() : cellText(query.value(row, f)));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (styler_) styler_(*item, query, columns_[col].field);
            table_->setItem(row, col, item);
        }
    }
    if (rows > 0) query.first();
    table_->blockSignals(false);
    applyFilters();
    for (int col : narrowColumns_) table_->resizeColumnToContents(col);
    table_->setUpdatesEnabled(true);
    placeFilterEdits();
}

void RecordGrid::setFilter(const QString& field, const QString& pattern) {
    const int col = columnOf(field);
    if (col >= 0) filterEdits_[col]->setText(pattern);
}

bool RecordGrid::likeMatches(const QString& pattern, const QString& text) {
    QString expression;
    for (QChar c : pattern) {
        if (c == QLatin1Char('%'))
            expression += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(
        QRegularExpression::anchoredPattern(expression),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(text).hasMatch();
}

void RecordGrid::applyFilters() {
    QVector<QPair<int, QString>> active;
    for (int col = 0; col < filterEdits_.size(); ++col) {
        const QString p = filterEdits_[col]->text();
        if (!p.isEmpty() && !columns_[col].field.isEmpty()) active.append({col, p});
    }
    for (int row = 0; row < table_->rowCount(); ++row) {
        bool shown = true;
        for (const auto& [col, pattern] : active) {
            const QTableWidgetItem* item = table_->item(row, col);
            if (!likeMatches(pattern, item ? item->text() : QString())) {
                shown = false;
                break;
            }
        }
        table_->setRowHidden(row, !shown);
    }
    numberRows();
    const QVector<int> rows = shownRows();
    const int current = table_->currentRow();
    if (rows.isEmpty()) {
        table_->setCurrentCell(-1, -1);
    } else if (current < 0 || table_->isRowHidden(current)) {
        table_->setCurrentCell(rows.first(), 0);
    }
    if (query_ && query_->isOpen() && !rows.isEmpty()) query_->setRecNo(table_->currentRow() + 1);
}

void RecordGrid::numberRows() {
    int n = 0;
    for (int col = 0; col < columns_.size(); ++col) {
        if (!columns_[col].field.isEmpty()) continue;
        n = 0;
        for (int row = 0; row < table_->rowCount(); ++row) {
            if (table_->isRowHidden(row)) continue;
            if (QTableWidgetItem* item = table_->item(row, col))
                item->setText(QString::number(++n));
        }
    }
}

void RecordGrid::placeFilterEdits() {
    const QHeaderView* header = table_->horizontalHeader();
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

int RecordGrid::currentRecord() const {
    const int row = table_->currentRow();
    return row >= 0 && !table_->isRowHidden(row) ? row : -1;
}

void RecordGrid::setCurrentVisibleRow(int row) {
    const QVector<int> rows = shownRows();
    if (row < 0 || row >= rows.size()) return;
    table_->setCurrentCell(rows[row], 0);
}

QString RecordGrid::visibleText(int row, const QString& field) const {
    const QVector<int> rows = shownRows();
    const int col = columnOf(field);
    if (row < 0 || row >= rows.size() || col < 0) return {};
    const QTableWidgetItem* item = table_->item(rows[row], col);
    return item ? item->text() : QString();
}

}  // namespace orvane
