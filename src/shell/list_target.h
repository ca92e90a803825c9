#pragma once
// The list window (dlgCustomer) and the pickers made from it. The calls come in the order a
// command needs; Init and InitEx clear an extra condition, so SetSqlCont comes after them.

#include "platform/db/sql_condition.h"

#include <QString>

class QWidget;

class ListTarget
{
public:
    virtual ~ListTarget() = default;
    // On a SoftParm row; `owner` nullptr for an ordinary list, the window to fill for a picker.
    virtual void Init(int listID, QWidget *owner) = 0;
    // On a row of DBTblList (`definitionTable` "DBTblList") or of TypeList ("").
    virtual void InitEx(int definitionID, const QString &definitionTable, QWidget *owner) = 0;
    virtual void SetShowProp(bool show) = 0;
    virtual void SetShowNav(bool show) = 0;
    virtual void SetShowTree(int mode) = 0;
    virtual void SetPropID(int propID) = 0;
    virtual void SetAuthState(int state) = 0;
    virtual void SetAuthAuthBatch(int batch) = 0;
    virtual void SetBrowState(int state) = 0;
    // An extra condition ANDed to the list's query.
    virtual void SetSqlCont(const QString &condition) = 0;
    // The same with "?" placeholders and their values (conditions that carry a user's input).
    virtual void SetSqlCont(const SqlCondition &condition) = 0;
    virtual void SetLoadAll(int all) = 0;
    // 1: the window shows without its top toolbar (a picker).
    virtual void SetHideToolBar(int hide) = 0;
    // 1: a picker hands back every selected row, not only the current one.
    virtual void SetMulInsert(int multi) = 0;
    // The command's caption.
    virtual void SetParm(const QString &caption) = 0;
};
