#pragma once
// A read-only list of a query's rows: one row selected at a time, alternate row
// colours, titles that break into lines at "|", cells that break at a carriage
// return, a column of record numbers, and a filter bar above the titles. The
// filter of a column is a LIKE pattern ("%" any text, "_" any one character,
// letters in either case) matched against the cell's text in the grid itself:
// what the operator types never reaches the database.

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

    RecordGrid(const QVector<Column>& columns, QWidget* parent = nullptr);

    void setCellStyler(CellStyler styler) { styler_ = std::move(styler); }
    // How many text lines a row shows.
    void setLinesPerRow(int lines);
    // Columns as wide as their contents (measured once a list is shown); the others
    // share the rest of the width.
    void setNarrowColumns(const QStringList& fields);

    // Shows every row of `query` (an open query; a closed one empties the list) and
    // leaves the query on the first row. The grid keeps the texts it shows; the
    // query follows the current row of the list.
    void showRecords(Query& query);
    void clear();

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

    // True when `text` matches the LIKE `pattern`.
    static bool likeMatches(const QString& pattern, const QString& text);

    QTableWidget* table() const { return table_; }

signals:
    // A double-click on a row: the query is on that row.
    void recordActivated(int record);

private:
    void applyFilters();
    void numberRows();
    void placeFilterEdits();
    int columnOf(const QString& field) const;
    QVector<int> shownRows() const;

    QVector<Column> columns_;
    QTableWidget* table_ = nullptr;
    QWidget* filterBar_ = nullptr;
    QVector<QLineEdit*> filterEdits_;
    QVector<int> narrowColumns_;
    Query* query_ = nullptr;
    CellStyler styler_;
    int linesPerRow_ = 1;
};

}  // namespace orvane
