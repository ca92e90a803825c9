#pragma once
// The record operations of the list window: deleting the selected records with all that hangs on
// them, deleting the records without a name, and re-coding. They run the right test, the guard
// over every selected row and the confirmation, hand the records to the routines of records/ops
// (one transaction each) and show their messages; on a failure the grid keeps its rows.

#include <QString>

#include <functional>

class ListWindow;
class FlexGrid;

namespace mdlDoc {

// Deletes the selected records of the list's main grid (command 1137).
void ObjectDel(ListWindow &list);
// Deletes the records of the list whose Name is empty (command 1138).
void ObjectDelNull(ListWindow &list);
// Re-codes the records of the list by the options of the re-code dialog (command 1159).
void ObjectReCode(ListWindow &list);
// The same on any grid of records of `table` (the goods window's list). With the dialog's export
// option, `exportGrid` runs while the grid shows the old codes ("旧编码") beside the new ones.
void ObjectReCodeGrid(FlexGrid &grid, const QString &table, const std::function<void()> &exportGrid = {});

} // namespace mdlDoc

// Registers the operations with the list window.
void RegisterRecordListOps();
