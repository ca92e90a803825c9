#pragma once
// The pickers that field buttons open: each makes a new list, tree or goods window set up for one
// kind of object, with the calling window as the one that receives the choice (through its
// SetControlText, or SetMtl for goods), shows it modally and lets it go again. The choice never
// comes back through these routines.

#include "platform/db/sql_condition.h"

#include <QString>

class QWidget;

namespace mdlDoc {

void ShowDBTblListPick(QWidget *form);                           // list definition 4018
void ShowDBTblListPick2(QWidget *form);                          // projects, list definition 4139
void ShowCustomerPick6(QWidget *form, int multi, const SqlCondition &condition); // equipment
void ShowCustomerPick7(QWidget *form, int multi);                // employees
void ShowUserPick(QWidget *form, int multi);                     // users, by group when "UseGroup" is 1
void ShowUserPick2(QWidget *form);                               // users with their group tree
// Customers (members in edition 22 once asked), with multi-select and without the property pane.
void ShowCustomerPick(QWidget *form, int multi, const QString &caption);
void ShowVenderPick(QWidget *form, int multi, const QString &caption);
// The goods window as a picker: modal (1) or beside the caller (0).
void ShowGoodsPick(QWidget *form, int showMode);

} // namespace mdlDoc

// Registers the pickers with the entry fields.
void RegisterFieldPickers();
