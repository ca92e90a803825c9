#pragma once
// Where the command handlers find the working windows and the services of the subsystems above
// the shell.
//
// Each subsystem registers, at start-up, a factory for every working window it builds, under the
// window's class name ("dlgOrder", "dlgCustomer", "frmReport", ...). The handlers make windows
// through it and set them up through the small interfaces a window implements beside its QWidget
// base, one per thing it is told (CommandTarget, ListTarget, ReportTarget, ...), found with As.
// A command whose window is not registered is shown unavailable, so it never opens a window that
// does nothing.
//
// A window class is used either as one shared instance (made on first use, re-initialised and
// shown again by every later command for it) or as a new instance per command. All of them are
// owned by the main window.

#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>

class DbTool;
class FlexGrid;
class Recordset;

namespace mdlNav {

// Makes one window of its class, owned by `owner` (the main window); nullptr when it cannot.
using WindowFactory = std::function<QWidget *(QWidget *owner)>;

// Registers (or replaces) the factory of `className`.
void RegisterWindow(const QString &className, WindowFactory make);
// Forgets the factory of `className`; a shared window already made stays open.
void UnregisterWindow(const QString &className);
// Forgets every factory and shared window (tests).
void ClearRegistry();
bool IsRegistered(const QString &className);

// A new window of the class, owned by `owner` as a window of its own; nullptr when the class is
// not registered or its factory gives none. The window's name (objectName) is its class name.
QWidget *NewWindow(const QString &className, QWidget *owner);
// The class's shared window: the one made before while it is still loaded (and not being
// unloaded), otherwise a new one that becomes the shared window.
QWidget *SharedWindow(const QString &className, QWidget *owner);
// The shared window while it is loaded, without making one.
QWidget *LoadedSharedWindow(const QString &className);

// The window's interface `T` (CommandTarget, ListTarget, ...); nullptr for a window that does not
// offer it, or no window.
template<class T>
T *As(QWidget *window)
{
    return dynamic_cast<T *>(window);
}

namespace detail {
template<class F>
struct TargetOf;
template<class T>
struct TargetOf<std::function<void(T &)>> {
    using type = T;
};
} // namespace detail

// The interface a set-up call takes: `void(ListTarget &)` gives ListTarget.
template<class F>
using TargetOf = typename detail::TargetOf<decltype(std::function{std::declval<F>()})>::type;

// Calls `call` with the window's interface of the type it takes; false (and no call) when the
// window does not offer it.
template<class F>
bool With(QWidget *window, F &&call)
{
    auto *target = As<TargetOf<std::remove_cvref_t<F>>>(window);
    if (!target)
        return false;
    call(*target);
    return true;
}

// Shows a window owned by the main window: modeless, or modal (a dialog waits until it closes).
void ShowWindow(QWidget *window, bool modal = false);

// ---- services of the subsystems above the shell ----

// The arguments of mdlDoc.ObjectAddEdit: the record dialog of one object type, to add (2), copy
// (8), edit (3) or approve (5) a record.
struct ObjectAddArgs {
    int OperType = 2; // 2 = add
    // The caller's grid: its current row is the selected record, the saved row is written into it.
    FlexGrid *Grid = nullptr;
    int ParentID = 0;
    int GridKind = 0;
    QString Table;
    QString Detail;
    QString TableGroup;
    int PermID = 0; // the command whose rights are tested; 0 takes the record type's own
    int ParentIDFlag = 0;
    int RelatedID = 0;
    int NeedAuth = 0;
    int RecordID = 0;  // above 0: the record to open, instead of the grid's current row
    int AddChild = 0;  // 1: the new record becomes a child of the selected row
    DbTool *Db = nullptr;                // the connection to use; nullptr for the account set
    const Recordset *ParentRs = nullptr; // the owning record's row
    bool WriteLog = true;                // false: a save writes no operation-log row
};

// Each member stays empty until its subsystem registers it; commands that need an empty one are
// unavailable.
struct Services {
    // mdlRpt.ShowReport: the shared report window on report `reportID`, its tree shown or not.
    std::function<void(int reportID, bool showNav)> ShowReport;
    // mdlRpt.ShowRemind: the reminder reports, when the setting "ShowRemind" + edition is 1.
    std::function<void()> ShowRemind;
    // mdlRpt.UpdatJHAll: recomputes the plan states of "Equip_WXJH" or "Equip_JYJH".
    std::function<void(const QString &planTable)> UpdatJHAll;
    // mdlDoc.ObjectAddEdit: adds or edits one record through the record dialog; the dialog's
    // result (1 saved, 2 closed without saving), 0 when no dialog was shown.
    std::function<int(const ObjectAddArgs &args)> ObjectAddEdit;
    // mdlSystem.GetCmbListCode: the Pub_TypeList code of the dictionary that serves a field.
    std::function<int(const QString &fieldName)> GetCmbListCode;
    // Whether a list definition ("SoftParm", "TypeList" or "DBTblList" row `id`) names a table
    // of the open set, so that a list window on it has something to show.
    std::function<bool(const QString &source, int id)> ListDefined;
    // Whether record type `gridKind` has the fields of its entry form, so that a record command
    // opens a form rather than the note that nothing is configured.
    std::function<bool(int gridKind)> RecordTypeDefined;
    // mdlGridEx.ShowPopEditor: the pop-up editor at the grid's current cell of column `col` (mode
    // 2 the goods chooser); true with the chosen value in `value`, false leaves it alone.
    std::function<bool(FlexGrid &grid, int col, const QString &title, QString &value, int mode)> ShowPopEditor;
    // Whether TypeList row `typeID` exists and names a group table and an item table that both
    // exist on `db` (nullptr: the account set), so that the type editor has something to show.
    std::function<bool(int typeID, DbTool *db)> TypeKindDefined;
};

// Registers services; members left empty keep what was registered before, so each subsystem
// registers its own.
void SetServices(const Services &services);
// Forgets every service (tests).
void ClearServices();
const Services &GetServices();

} // namespace mdlNav
