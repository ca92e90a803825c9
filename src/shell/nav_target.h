#pragma once
// The set-up calls that the command handlers make on the working windows they open.
//
// A working window (the bill window, the list window, the report window and the others that the
// navigation dispatcher and the main window's commands open) implements NavTarget beside its
// QWidget base and overrides the calls it understands. Every body here ignores the call, so a
// window that lacks one of them simply is not told. The handlers make the calls in the order
// their command needs and then show the window.
//
// The window classes are reached by name through the window registry (nav_registry.h): each
// window's subsystem registers a factory under the window's class name when the program starts.
// Which calls each class receives:
//   dlgOrder      Init(order, kind, modal, permID, message), SetMsgID
//   dlgFindOrder  Init(order, kind), InitEx(billWindow, kind), InitAuth, SetMsgID
//   dlgCustomer   Init(listID, owner), InitEx(definitionID, definitionTable, owner), SetMsgID,
//                 SetShowProp, SetShowNav, SetShowTree, SetPropID, SetAuthState, SetAuthAuthBatch,
//                 SetBrowState, SetSqlCont, SetLoadAll, SetParm(text)
//   dlgTypeSet    Init(key, db, detailTable, showNav), SetMsgID
//   dlgTypeSetEx  Init(typeID, db, mode), SetParm(mode)
//   frmReport     Init(reportType, definitionTable, reportIndex, showNav), SetParm(showDebug),
//                 SetClickSql
//   frmGoods      Init(mode, parent, goods), SetMsgID
//   dlgSysLog     Init(gridKind)          dlgWzdGZ   Init(mode)
//   dlgSysSet     Init(pageKey)           dlgSysInfo SetMsgID
//   dlgDBClear    Init(db, object)        dlgBackRestore Init(db, operation)
//   dlgPerm, frmOption                    no set-up call

#include "platform/db/sql_condition.h"

#include <QString>

class DbTool;
class QObject;
class QWidget;
class clsMtl;
class clsOrder;

class NavTarget
{
public:
    virtual ~NavTarget() = default;

    // ---- opening on a number or a definition ----
    // dlgSysLog (grid kind 110), dlgWzdGZ (mode 1).
    virtual void Init(int /*value*/) {}
    // dlgSysSet: the page to open on ("01K").
    virtual void Init(const QString & /*pageKey*/) {}
    // dlgCustomer on a SoftParm row; owner nullptr for an ordinary list, a window for a picker.
    virtual void Init(int /*listID*/, QWidget * /*owner*/) {}
    // dlgCustomer on a row of DBTblList (definitionTable "DBTblList") or of TypeList ("").
    virtual void InitEx(int /*definitionID*/, const QString & /*definitionTable*/, QWidget * /*owner*/) {}
    // dlgOrder: a new bill of `orderKind` (an OrderList ID) when `order` is nullptr.
    virtual void Init(clsOrder * /*order*/, int /*orderKind*/, int /*modal*/, int /*permID*/,
                      const QString & /*message*/)
    {
    }
    // dlgFindOrder: the bill query on `orderKind`.
    virtual void Init(clsOrder * /*order*/, int /*orderKind*/) {}
    // dlgFindOrder as the picker of a bill window over the goods lines of earlier bills.
    virtual void InitEx(QWidget * /*billWindow*/, int /*orderKind*/) {}
    // dlgFindOrder as the project audit list.
    virtual void InitAuth() {}
    // frmGoods: mode 0 maintenance, 1 picker for `parent`; `goods` the row to fill, or nullptr.
    virtual void Init(int /*mode*/, QWidget * /*parent*/, clsMtl * /*goods*/) {}
    // dlgTypeSet: a dictionary key (a code followed by "K", "Bank", or "" for all), the database,
    // the detail table ("Pub_TypeDetail" or "GZ_GZSZ") and whether its navigation shows.
    virtual void Init(const QString & /*key*/, DbTool * /*db*/, const QString & /*detailTable*/, bool /*showNav*/) {}
    // dlgTypeSetEx: a TypeList row on `db` (nullptr for the account set) in display `mode`.
    virtual void Init(int /*typeID*/, DbTool * /*db*/, int /*mode*/) {}
    // frmReport: report type, "AnlyList" or "AnlyListEx", the report index, whether the report
    // tree shows.
    virtual void Init(int /*reportType*/, const QString & /*definitionTable*/, const QString & /*reportIndex*/,
                      bool /*showNav*/)
    {
    }
    // dlgDBClear (object nullptr) and dlgBackRestore (operation 0 backup, 1 restore) on `db`.
    virtual void Init(DbTool * /*db*/, QObject * /*object*/) {}
    virtual void Init(DbTool * /*db*/, int /*operation*/) {}

    // ---- the command the window runs under ----
    // The id whose rights the window checks its own operations against.
    virtual void SetMsgID(int /*msgID*/) {}

    // ---- list window (dlgCustomer) ----
    virtual void SetShowProp(bool /*show*/) {}
    virtual void SetShowNav(bool /*show*/) {}
    virtual void SetShowTree(int /*mode*/) {}
    virtual void SetPropID(int /*propID*/) {}
    virtual void SetAuthState(int /*state*/) {}
    virtual void SetAuthAuthBatch(int /*batch*/) {}
    virtual void SetBrowState(int /*state*/) {}
    // An extra condition ANDed to the list's query; Init and InitEx clear it, so it comes after.
    virtual void SetSqlCont(const QString & /*condition*/) {}
    // The same with "?" placeholders and their values (conditions that carry a user's input).
    virtual void SetSqlCont(const SqlCondition & /*condition*/) {}
    virtual void SetLoadAll(int /*all*/) {}
    // dlgCustomer: a parameter text (the command's caption).
    virtual void SetParm(const QString & /*parm*/) {}

    // ---- report window and type editor ----
    // frmReport: the show-debug flag (glngShowDebug); dlgTypeSetEx: the display mode.
    virtual void SetParm(int /*value*/) {}
    // frmReport: reports run on a click (the equipment-plan report groups).
    virtual void SetClickSql() {}
    // dlgOrder: 1 shows the bill for viewing only ("[查看模式]", no editing or navigation).
    virtual void SetSeeMode(int /*mode*/) {}
};
