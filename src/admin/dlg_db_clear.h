#pragma once
// The data clearing dialog ("数据清除"): the groups of business tables the edition lists in
// SoftParm.TableList, ticked and emptied after a question. Only administrators use it.

#include "admin/table_groups.h"
#include "shell/nav_target.h"

#include <QDialog>

class DbTool;
class QListWidget;
class QPushButton;

class dlgDBClear : public QDialog, public NavTarget
{
    Q_OBJECT
public:
    explicit dlgDBClear(QWidget *parent = nullptr);

    // The connection whose tables are emptied; loading reads the groups itself.
    void Init(DbTool *db, QObject *dicTable) override;
    // False when the user is no administrator (the message is shown and the dialog closes).
    bool Form_Load();

    QListWidget *lstTable = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    vb::OrderedDict<clsCalcParm> mdicTable;

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    DbTool *mDbData = nullptr;
    bool mLoaded = false;
    bool mUnloaded = false;
};
