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
    // A picker hands its choice back: it becomes the text of the condition opened last.
    void SetControlText(const QString &sText, int lID);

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
    // A condition's drop-down list is filled when the condition first takes the focus.
    void mCtrlItems_GotFocus(ControlItem *item);
    // A date-range preset sets both dates; another list runs the shared click reaction.
    void mCtrlItems_Click(ControlItem *item);

    int mlngGridType = 0;
    int mlngMsgID = 0;
    const Recordset *mAdoRs = nullptr;
    QString mstrTableGroup;
    int mlngSelType = 0;
    bool mLoaded = false;
    bool mLaidOut = false; // the conditions are built: their clicks count from now on
    QString mstrSelField;
};
