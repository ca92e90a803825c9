#pragma once
// The company information window ("单位资料"): the rows of Sys_Info of the open account set,
// whose values reach every printout. Only administrators open it; an edited cell is stored at
// once or refused with the reason.

#include "admin/admin_window.h"
#include "shell/command_target.h"

class FlexGrid;
class QToolBar;

class dlgSysInfo : public AdminWindow, public CommandTarget
{
    Q_OBJECT
public:
    explicit dlgSysInfo(QWidget *parent = nullptr);

    // The command the window runs under; its rights decide editing, adding and deleting.
    void SetMsgID(int msgID) override;
    // False when the user is no administrator (the message is shown and the window closes).
    bool Form_Load() override;
    void LoadSysInfo();

    FlexGrid *grdPage = nullptr;
    QToolBar *tbrTop = nullptr;

public slots:
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_ValidateEdit(int row, int col, bool &cancel);
    // Operation 2 adds a value, 4 deletes the current row.
    void ProcDelCLInfo(int operation);
    void tbrTop_ButtonClick(const QString &key);
    // The grid's pop-up menu at `pos` (grid coordinates): adding and deleting values.
    void ShowPopupMenu(const QPoint &pos);

private:
    int mlngMsgID = 0;
};
