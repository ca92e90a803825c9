#pragma once
// What the list window hands to the other subsystems: adding, editing and deleting records,
// re-coding, import and export live with the record operations and the import and export
// windows, which register themselves here. A command whose service is not registered is
// unavailable: its button and menu item are disabled and it does nothing.

#include <QtGlobal>

#include <functional>

class FlexGrid;
class QString;
class clsProp;
class ListWindow;

namespace mdlListTabs {
struct PropBill;
}

namespace mdlList {

struct ListServices
{
    // Deletes the selected records with their child rows.
    std::function<void(ListWindow &list)> ObjectDel;
    // Deletes the rows whose Name is empty.
    std::function<void(ListWindow &list)> ObjectDelNull;
    // Re-codes the records by the re-coding options.
    std::function<void(ListWindow &list)> ObjectReCode;
    // The export dialog for the main grid: all columns, or the columns the user chooses.
    std::function<void(ListWindow &list, bool chosenColumns)> ProcExport;
    // The import dialog into the list's table.
    std::function<void(ListWindow &list)> ProcImport;
    // Administrators: the list's tables appended from another database file, with its group
    // table ("导入主表信息") or without ("导入数据").
    std::function<void(ListWindow &list, bool withGroup)> ProcImportTable;
    // A record page's rows: adds (2) or edits (3, the page grid's current row) a row of the
    // page's table under main record `objID`; 1 when saved.
    std::function<int(ListWindow &list, int oper, const clsProp &prop, qint64 objID)> PropAddEdit;
    // The bill window on a bill of a bill page (a new bill when its code is empty).
    std::function<void(ListWindow &list, const mdlListTabs::PropBill &bill)> OpenPropBill;
    // The bill window, modal over the list, on stored bill `billID` of bill kind `orderKind` for
    // operation `oper` (3 edit, 5 its approval step), with the list's approval flag `needAuth`;
    // after the open right of the kind. True when the bill was saved or its step recorded.
    std::function<bool(ListWindow &list, int orderKind, qint64 billID, int oper, int needAuth)> OpenBill;
    // A bill of a bill page deleted as the bill window deletes it: refused when it is referenced,
    // audited or executed, else removed with stock, cost and totals recounted. With `checkOnly`
    // only the refusals are tested. False with the reason in `message`.
    std::function<bool(int loadType, const QString &billCode, bool checkOnly, QString &message)> DeletePropBill;
    // The scrapping form (record kind 5010) on asset `id`; 1 when it was saved.
    std::function<int(ListWindow &list, qint64 id)> ScrapForm;
    // The export dialog for a page grid, under the page's caption.
    std::function<void(ListWindow &list, FlexGrid &grid, const QString &caption)> ProcExportGrid;
    // The import dialog into a record page's table for the current record.
    std::function<void(ListWindow &list, const clsProp &prop)> ProcImportProp;
};

ListServices &Services();

} // namespace mdlList
