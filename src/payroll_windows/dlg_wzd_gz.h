#pragma once
// The payroll months window: the months of one payroll account set, chosen in the set list.
// Open mode (0) opens, adds and deletes months; opening hands the month back through the public
// members and hides the window, so the opener reads them before it closes the window. Month-end
// mode (1, "月末处理", command 1308) lists the same months with the closing buttons, adding a month
// and making the current month's lines anew ("初始化").
//
// Rights, on 1308: adding a month needs operation 2, making its lines anew 3, deleting months 4. Adding a month writes it
// with its lines in one transaction, so does adding the employees a month lacks when it is opened,
// and deleting months with their lines; a failure stores nothing and is shown. Only the working
// days (QQDays) can be edited in the grid, as a number.

#include "shell/number_target.h"

#include <QDialog>
#include <QHash>
#include <QString>

class FlexGrid;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;

class dlgWzdGZ : public QDialog, public NumberTarget
{
    Q_OBJECT
public:
    explicit dlgWzdGZ(QWidget *parent = nullptr);
    ~dlgWzdGZ() override;

    // Mode 0 open, 1 month-end; before the window is shown.
    void Init(int mode) override;
    // Gives month lGZZTID of set lZTID its lines anew (one transaction), as a new month gets them;
    // false when nothing was stored (the failure is shown).
    bool InitGZZTInfo(qint64 lGZZTID, qint64 lZTID);
    // Pop-up menu 0 of the grid: 1 "显示隐藏列"; 2 "设置为缺省帐套" and 3 "取消缺省帐套" are offered
    // disabled, as this window changes no default month.
    void ShowPopupMenu(int iType);
    void CmdBars_Execute(int id);
    void tbrTop_ButtonClick(const QString &key);
    // Imports a file account set (its toolbar button stays hidden).
    void ProcImportDBFile();

    qint64 mlngZTID = 0;
    qint64 mlngGZZTID = 0;
    int mlngIsJZ = 0;
    QString FileName;
    int ModalResult = 0;

    int Mode() const { return mlngMode; }
    QAction *Button(const QString &key) const { return mButtons.value(key.toLower()); }

    QLabel *lblZT = nullptr;
    QComboBox *cmbZT = nullptr;
    FlexGrid *grdPage = nullptr;
    QToolBar *tbrTop = nullptr;
    // The item totals of the current month, counted in whole fen.
    QLabel *lblTotals = nullptr;

    void grdPage_DblClick();

protected:
    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void cmbZT_Click();
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    void ProcOpenFile();
    void ProcAddDelGZ(int operation);
    // Month-end mode: the current month's lines made anew, after the user has agreed.
    void ProcInitMonth();
    void loadMonths();
    void showTotals();
    QString cell(int row, const QString &key) const;
    void setCell(int row, const QString &key, const QString &text);

    int mlngMode = 0;
    QString mstrTableName = QStringLiteral("GZ_GZZT");
    int mlngGridType = 8001;
    bool mLoaded = false;
    bool mUnloaded = false;
    QHash<QString, QAction *> mButtons;
};
