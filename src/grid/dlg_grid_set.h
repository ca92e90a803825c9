#pragma once
// The column settings "列设置" of one grid kind: its GridDisp rows as a list (key, caption, width,
// format, alignment, data type, shown or not, sort order and direction, query flag) and three
// options of its GridList row (minimum row height, header rows, word wrap). Adding, deleting and
// moving columns write at once; OK and Apply write the list and the options in one transaction
// of the system database, then lay the new layout onto the caller's grid. Only an administrator
// may set the query flag.

#include <QDialog>
#include <QPointer>
#include <QString>

class DbTool;
class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;

class dlgGridSet : public QDialog
{
    Q_OBJECT
public:
    explicit dlgGridSet(QWidget *parent = nullptr);

    // The caller's grid (may be null), the grid kind, the view (0 layout, else sort) and a second
    // grid laid out with the same kind (may be null); then show the dialog.
    void Init(FlexGrid *Grid, int lGridType, int lShowSqlNo, FlexGrid *GridSum);
    // The command whose rights the refreshed layout hides columns by.
    void SetMsgID(int msgID) { mMsgID = msgID; }

    // Whether `sField` is a column of the grid kind's table (always true without a table, and
    // for "GroupName").
    bool IsExistField(const QString &sField) const;

    // Writes the options and, once a cell was edited, every column row.
    void SaveGridSetting();
    void ProcApply();

    bool IsChangeGrid = false;

    QLabel *lblGrid = nullptr;
    QComboBox *cmbGrid = nullptr;
    QToolBar *tbrTop = nullptr;
    FlexGrid *grdCols = nullptr;
    QCheckBox *chkShow = nullptr;
    // Hidden: the sort view of the list ("显示排序设置"), ticked by no one but a caller.
    QCheckBox *chkSqlNo = nullptr;
    QCheckBox *chkWordWrap = nullptr;
    QLineEdit *txtRowHeigh = nullptr;
    QLineEdit *txtFixRows = nullptr;

public slots:
    void tbrTop_ButtonClick(const QString &key);
    void chkShow_Click();
    // Ticked: the sort order and the query flag shown, the layout columns hidden; unticked the
    // reverse.
    void chkSqlNo_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    void InitSetting();
    void cmbGrid_Click();
    void grdCols_BeforeEdit(int row, int col, bool &cancel);
    void grdCols_ValidateEdit(int row, int col, bool &cancel);
    void AddGridRow();
    void DeleteRows();
    void applyView();

    QPointer<FlexGrid> mGrid;
    QPointer<FlexGrid> mGridSum;
    int mGridType = 0;
    int mGridTypeInit = 0;
    int mShowSqlNo = 0;
    int mMsgID = 0;
    QString mTable;
    bool mLoaded = false;
};
