#pragma once
// The navigation dispatcher: turns a command id into the opening of a working window, a
// companion program or a shared folder. The workbench hands it every command id: its own icons
// (with two empty texts), its reminder labels ("HideNav" and a condition) and, unchanged, the
// ids the main window forwards (no texts).
//
// Every command first passes the right check (operation 1 of the id), except the switch of user
// (1078, 1183), which has no case here either. The windows come from the
// window registry (nav_registry.h) and are set up through the interfaces they implement
// (ListTarget, ReportTarget, ...); each is shown modeless,
// owned by the main window, except user rights (1073), the password (1292) and the dictionary
// editor of 1500, which are modal. A failing set-up call does not stop the later ones; the
// command's first failure is written to the error log once, nothing is shown.

#include <QString>

#include <vector>

class QWidget;

namespace mdlNav {

// Dispatches command `id`. `wParam` carries a flag or a name ("HideProp", "HideNav", a field
// name, a report number), `lParam` an extra list condition (SQL text without a leading "and");
// absent texts count as empty. `caller` is the window that raised the command; the windows opened
// are owned by the main window (by `caller` only while there is none).
void WinCmdMsg(int id, QWidget *caller = nullptr);
void WinCmdMsg(int id, const QString &wParam, const QString &lParam = {}, QWidget *caller = nullptr);

// Whether command `id` would do something now: the running edition offers it, it has a case, and
// the windows and services that case needs are there. Ids without a case, and the reserved ones,
// are not available.
bool IsAvailable(int id);
// Whether `id` has a case (reserved and empty ones included).
bool HasCase(int id);
// Every id with a case, ascending.
std::vector<int> CaseIds();

// A new bill window of `orderKind` (an OrderList ID) under command `id`; nothing when the user
// lacks the right on `id`.
void OpenNewOrder(int orderKind, int id);
// The shared list window on the TypeList definition of command `id`, run under `id`.
void ShowListByID(int id);
// The plan refresh of the maintenance (1203) or inspection (1204) plans, then the plan reports
// (report list 38) on that plan's report. The main window runs it in every edition; as a
// dispatcher case it belongs to the rental and equipment editions.
void OpenEquipmentPlans(int id);
// Commands kept for later use: no action.
void ReservedCmd(int id, const QString &wParam = {}, const QString &lParam = {});
// Commands of other editions: no action.
void EmptyCmd(int softID, const QString &caption);

// The window of the user settings (1073): the permissions window "dlgPerm", or while that is not
// registered the simple user list "dlgUserSet"; empty when neither is.
QString UserSettingsWindow();

} // namespace mdlNav
