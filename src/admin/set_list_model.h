#pragma once
// The rows behind the account-set list: a small table of texts addressed the way the windows
// address grids, with one header row (row 0) and one fixed column (column 0, the running number,
// shown as the row header). Grid row r >= 1 is model row r - 1; grid column c >= 1 is model
// column c - 1. A check-box column holds the texts "True" and "False".

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVector>

class SetListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString Key;
        QString Caption;
        int Width = 0;      // pixels
        bool Check = false; // a check-box column
        bool Hidden = false;
    };

    explicit SetListModel(QObject *parent = nullptr);

    // Replaces the data columns (grid columns 1 and on) and drops every data row.
    void SetColumns(const QVector<Column> &columns);
    const QVector<Column> &Columns() const { return mColumns; }

    // Grid geometry: header row and fixed column included.
    int Rows() const { return int(mRows.size()) + 1; }
    int Cols() const { return int(mColumns.size()) + 1; }
    // Cuts the data rows back, or appends empty ones, so that the grid has `rows` rows (at least 1).
    void SetRows(int rows);
    // Inserts an empty data row at grid row `row` (1 … Rows()); the running numbers follow.
    void InsertRow(int row);
    void RemoveRow(int row);

    // Grid cell text; row 0 gives the captions, column 0 the running number. "" outside the grid.
    QString TextMatrix(int row, int col) const;
    // Writes a data cell (row >= 1, col >= 1); a check-box cell keeps "True" or "False".
    void SetTextMatrix(int row, int col, const QString &text);

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // A user edit of a cell is about to happen (grid coordinates); setting *cancel refuses it.
    void BeforeEdit(int row, int col, bool *cancel);
    // A user edit was stored in the cell.
    void AfterEdit(int row, int col);

private:
    QVector<Column> mColumns;
    QVector<QStringList> mRows; // one text per data column
};
