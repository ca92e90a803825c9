#pragma once
// The advanced search "高级查询": condition fields built from the query columns of the caller's
// grid kind; OK hands back one bound condition (mstrSqlCont) made of what the user entered.

#include "platform/db/sql_condition.h"

#include <QDialog>

class ControlItem;
class ControlItems;
class QCheckBox;
class Recordset;

class dlgAdvSql : public QDialog
{
    Q_OBJECT
public:
    explicit dlgAdvSql(QWidget *parent = nullptr);
    ~dlgAdvSql() override;

    // Keeps the grid kind, the command id, the caller's row (its column types) and group table.
    void Init(int lngGridType, int lngMsgID, const Recordset *rs, const QString &strTableGroup);
    int GetMsgID() const { return mlngMsgID; }

    int mRet = 2;
    SqlCondition mstrSqlCont;
    ControlItems *mCtrlItems = nullptr;
    QCheckBox *chkSelType = nullptr;
    QWidget *FrameParent = nullptr;

public slots:
    void tbrTop_ButtonClick(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Form_Load();
    // A period chooser (a combo box whose tag names its date range) offers the presets once it
    // gets the focus, and a chosen preset sets the range's two dates.
    void periodFocus(ControlItem *item);
    void periodClick(ControlItem *item);

    int mlngGridType = 0;
    int mlngMsgID = 0;
    const Recordset *mAdoRs = nullptr;
    QString mstrTableGroup;
    int mlngSelType = 0;
    bool mLoaded = false;
};
