#pragma once
// The list of the account-set chooser: a table view over SetListModel that offers the members
// the chooser uses the way every grid window of the program addresses its grid (header row 0,
// fixed column 0, current row, column keys, cell texts, a check-box column). It stands in for
// the shared grid control until that exists, which can then take its place member for member.

#include "admin/set_list_model.h"

#include <QTableView>

class DbTool;

class SetListGrid : public QTableView
{
    Q_OBJECT
public:
    explicit SetListGrid(QWidget *parent = nullptr);

    SetListModel *Model() const { return mModel; }

    // ---- columns ----
    void SetColumns(const QVector<SetListModel::Column> &columns);
    // Applies the layout of a grid kind (rows of GridDisp in gDbSys-like `sys`, in OrderNo order:
    // key, caption, width in twips, data type 11 = check box, hidden flag). False and nothing
    // changed when the kind has no rows or they cannot be read.
    bool ApplyLayout(DbTool &sys, int gridType);
    // Writes the current widths (twips) back to the kind's GridDisp rows, by column key.
    void SaveColWidths(DbTool &sys, int gridType) const;
    int Cols() const { return mModel->Cols(); }
    int FixedCols() const { return 1; }
    QString ColKey(int col) const;
    // The column with that key (letter case ignored), -1 when there is none.
    int ColIndex(const QString &key) const;

    // ---- rows ----
    int Rows() const { return mModel->Rows(); }
    int FixedRows() const { return 1; }
    void SetRows(int rows) { mModel->SetRows(rows); }
    // The current row: 0 (the header row) when no data row is current.
    int Row() const;
    // Makes a data row current (selected and scrolled into view); 0 or a row outside the data
    // rows leaves none current.
    void SetRow(int row);
    int Col() const;

    // ---- cells ----
    QString TextMatrix(int row, int col) const { return mModel->TextMatrix(row, col); }
    void SetTextMatrix(int row, int col, const QString &text) { mModel->SetTextMatrix(row, col, text); }
    // The cell of a row in the column with that key ("" when there is none).
    QString TextByKey(int row, const QString &key) const;
    void SetTextByKey(int row, const QString &key, const QString &text);

    // Fills the data rows from a query: the existing rows go, then one row per record with every
    // column whose key is a field name (letter case ignored) set to the field's text. A failed
    // query is written to the error log and leaves the list empty.
    bool LoadBySql(DbTool &db, const QString &sql);

    // Inserts an empty row below the current data row (after = true) or at it (false), or at the
    // first data row when there is none; the new row becomes current and its index is returned.
    int InsertRow(bool after);
    void RemoveItem(int row) { mModel->RemoveRow(row); }

    // Asks to remove the current row: "请选定要删除的行！" on the header row; otherwise the
    // question "删除下列行：" (or `title`), two line breaks and the row's text (the whole row, or
    // the column `col` when it is not 0) with Yes and No. Yes removes the row and gives true.
    bool DeleteRowsAsk(const QString &title = {}, int col = 0);

signals:
    void DblClick();
    // A mouse button went down over the list: 1 left, 2 right, 4 middle.
    void MouseDown(int button);
    void BeforeEdit(int row, int col, bool *cancel);
    void AfterEdit(int row, int col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    SetListModel *mModel;
};
