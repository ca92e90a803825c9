#pragma once
// What the list window hands to the subsystems above it: adding, editing and deleting records,
// re-coding, import and export live with the record operations and the import and export
// windows, which register themselves here. A command whose service is not registered is
// unavailable: its button and menu item are disabled and it does nothing.

#include <functional>

class dlgCustomer;

namespace mdlList {

struct ListServices
{
    // Deletes the selected records with their child rows.
    std::function<void(dlgCustomer &list)> ObjectDel;
    // Deletes the rows whose Name is empty.
    std::function<void(dlgCustomer &list)> ObjectDelNull;
    // Re-codes the records by the re-coding options.
    std::function<void(dlgCustomer &list)> ObjectReCode;
    // The export dialog for the main grid: all columns, or the columns the user chooses.
    std::function<void(dlgCustomer &list, bool chosenColumns)> ProcExport;
    // The import dialog into the list's table.
    std::function<void(dlgCustomer &list)> ProcImport;
    // Administrators: the list's tables appended from another database file, with its group
    // table ("导入主表信息") or without ("导入数据").
    std::function<void(dlgCustomer &list, bool withGroup)> ProcImportTable;
};

ListServices &Services();

} // namespace mdlList
