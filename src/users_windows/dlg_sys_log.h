#pragma once
// The system-log viewer "系统日志": the rows of Sys_Log of the open account set, newest first,
// after a start moment (exclusive) up to an end moment (inclusive), at most the chosen number of
// rows, optionally only rows whose user, action or operation contain a text. Bounds, count and
// text are bound values. Administrators delete rows and export the list.

#include "shell/number_target.h"

#include <QDialog>
#include <QString>

class FlexGrid;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QToolBar;

class dlgSysLog : public QDialog, public NumberTarget
{
    Q_OBJECT
public:
    explicit dlgSysLog(QWidget *parent = nullptr);

    // The grid kind of the list (110 from every caller); then the window loads.
    void Init(int lGridType) override;

    void LoadLog();
    void ShowPopupMenu(int menuType);
    void CmdBars_Execute(int id);

    QDateTimeEdit *dtpStart = nullptr;
    QDateTimeEdit *dtpEnd = nullptr;
    QComboBox *cmbRsCount = nullptr;
    QLineEdit *txtFind = nullptr;
    QToolBar *tbrTop = nullptr;
    FlexGrid *grdPage = nullptr;

public slots:
    void tbrTop_ButtonClick(const QString &key);

protected:
    void done(int result) override;

private:
    void Form_Load();
    void Form_Unload();
    // Deleting or exporting: both rights, or the refusal naming the user.
    bool allowed(int msgA, int operA, int msgB, int operB, const QString &refusal) const;
    void deleteRows();
    void exportRows();

    int mGridType = 110;
    QString mTable = QStringLiteral("Sys_Log");
    bool mLoaded = false;
};
