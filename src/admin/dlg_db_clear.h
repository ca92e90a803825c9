#pragma once
// The data clearing dialog ("数据清除"): the groups of business tables the edition lists in
// SoftParm.TableList, ticked and emptied after a question. Only administrators use it.

#include "admin/admin_window.h"
#include "admin/table_groups.h"
#include "shell/db_clear_target.h"

class DbTool;
class QListWidget;
class QPushButton;

class dlgDBClear : public AdminWindow, public DbClearTarget
{
    Q_OBJECT
public:
    explicit dlgDBClear(QWidget *parent = nullptr);

    // The connection whose tables are emptied; loading reads the groups itself.
    void Init(DbTool *db, QObject *dicTable) override;
    // False when the user is no administrator (the message is shown and the dialog closes).
    bool Form_Load() override;

    QListWidget *lstTable = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    vb::OrderedDict<clsCalcParm> mdicTable;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    DbTool *mDbData = nullptr;
};
