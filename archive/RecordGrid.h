#pragma once
// A read-only list of a query's rows: alternate row colours, titles that break into
// lines at "|" (and a long title at its middle blank), cells that break at a
// carriage return, a column of record numbers, and a filter bar above the titles.
// Every column is as wide as its widest text and title when a list is shown, and the
// operator can widen or narrow it; a cell cut short shows its whole text as a tooltip.
// A selected row keeps the colours of its cells' texts.
//
// The filter of a column is a LIKE pattern ("%" any text, "_" any one character,
// letters in either case) matched against the cell's text in the grid itself: what
// the operator types never reaches the database.

#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

#include "Database.h"

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace orvane {

class RecordGrid : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString field;  // empty: the record number
        QString title;
    };
    // Gives a cell its looks once its text is set: the query stands on the cell's row.
    using CellStyler =
        std::function<void(QTableWidgetItem& item, const Query& query, const QString& field)>;
    // A cell that shows its value otherwise than as text (a check box) keeps the text
    // its filter matches under this role.
    static constexpr int FilterTextRole = Qt::UserRole + 1;

    RecordGrid(const QVector<Column>& columns, QWidget* parent = nullptr);

    void setCellStyler(CellStyler styler) { styler_ = std::move(styler); }
    // How many text lines a row shows.
    void setLinesPerRow(int lines);

    // Shows every row of `query` (an open query; a closed one empties the list) and
    // leaves the query on the first row, with no row selected. The grid keeps the
    // texts it shows; the query follows the current row of the list.
    void showRecords(Query& query);
    // Empties the list; the filters stay.
    void clear();
    // Empties every filter of the bar.
    void clearFilters();

    // Rows that pass the filter, and the query record (counted from 0) of a shown row.
    int visibleRowCount() const;
    // The record of the current row; -1 without a current row.
    int currentRecord() const;
    // Makes the n-th shown row (from 0) current.
    void setCurrentVisibleRow(int row);
    // The text shown for `field` in the n-th shown row.
    QString visibleText(int row, const QString& field) const;

    // The filter of a column by field name ("" for none); also typed in the bar.
    void setFilter(const QString& field, const QString& pattern);
    QString filter(const QString& field) const;

    QTableWidget* table() const { return table_; }

signals:
    // A double-click on a row: the query is on that row.
    void recordActivated(int record);

private:
    void applyFilters();
    void numberRows();
    void fitColumns(const QVector<int>& textWidths);
    void placeFilterEdits();
    int columnOf(const QString& field) const;
    QVector<int> shownRows() const;

    QVector<Column> columns_;
    QTableWidget* table_ = nullptr;
    QWidget* filterBar_ = nullptr;
    QVector<QLineEdit*> filterEdits_;
    Query* query_ = nullptr;
    CellStyler styler_;
    int linesPerRow_ = 1;
};

}  // namespace orvane
