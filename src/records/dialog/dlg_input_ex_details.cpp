// The detail grid of the record dialog (loading, deleting, lines from goods, source rows and
// picked objects, totals) and the answers of the pickers the dialog opens.

#include "export/grid_export.h"
#include "platform/db/sql_name.h"
#include "records/dialog/dlg_input_ex.h"

#include "bills/model/cls_mtl.h"
#include "bills/linegrid/line_grid.h"
#include "bills/engine/row_lookups.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "grid/grid_delete.h"
#include "grid/grid_loading.h"
#include "grid/grid_row_helpers.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"
#include "records/dialog/detail_rows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The object table of an "objid"/"objname" pick by record type: customers own 2001-2998,
// members 3001-3998, contracts 4001-4998, assets 6001-6998 (and 4261), employees 7001-7998.
QString objectTable(int gridType)
{
    // 4261 also lies inside the contract range below, so it has to be tested first; otherwise it
    // would be looked up in HTB.
    if (gridType == 4261 || (gridType >= 6001 && gridType <= 6998))
        return QStringLiteral("EquipMent");
    if (gridType >= 2001 && gridType <= 2998)
        return QStringLiteral("Pub_Customer");
    if (gridType >= 3001 && gridType <= 3998)
        return QStringLiteral("Member");
    // 4262 is the one type in this range with a table of its own. For example, 4100 gives HTB and
    // 4262 gives HT_SB.
    if (gridType >= 4001 && gridType <= 4998)
        return gridType == 4262 ? QStringLiteral("HT_SB") : QStringLiteral("HTB");
    if (gridType >= 7001 && gridType <= 7998)
        return QStringLiteral("RS_Employee");
    // Numbers between the ranges, such as 2999 or 3000, have no table. SetControlText stops on the
    // empty name before any lookup.
    return {};
}

// Adds `name` to a list of names separated by ","; a name already listed is not added again.
QString addName(const QString &list, const QString &name)
{
    if (name.isEmpty())
        return list;
    // Empty parts are skipped, and each listed name is trimmed and compared without regard to
    // case. Adding "BOB" to "Ann, bob" returns the list unchanged, while adding "Carl" gives "Ann,
    // bob,Carl".
    const QStringList names = list.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &n : names)
        if (n.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return list;
    return list.isEmpty() ? name : list + QStringLiteral(",") + name;
}

// The open quantity of an asset for a movement kind.
double openQuantity(const Recordset &rs, const QString &ioType)
{
    // For the first two kinds the quantity already moved is taken off: Amount 10 with AmountIn 4
    // leaves 6 to bring in. The third kind takes AmountKC as it stands, and an unknown or empty
    // kind gets the full Amount.
    const double amount = rs.Number(QStringLiteral("Amount"));
    if (ioType == QStringLiteral("入库"))
        return amount - rs.Number(QStringLiteral("AmountIn"));
    if (ioType == QStringLiteral("直接领用"))
        return amount - rs.Number(QStringLiteral("AmountOut"));
    if (ioType == QStringLiteral("出库"))
        return rs.Number(QStringLiteral("AmountKC"));
    return amount;
}

} // namespace

// Column 0 holds the line number and a missing key gives no positive index, so both read as empty
// text. Callers can ask for columns that a particular grid definition does not have.
QString dlgInputEx::cell(int row, const QString &key) const
{
    const int col = grdPage->ColIndex(key);
    return col > 0 ? grdPage->TextMatrix(row, col) : QString();
}

// Writes by key and silently skips a column the grid lacks. The insert methods rely on this to
// offer the same set of values to differently defined grids.
void dlgInputEx::setCell(int row, const QString &key, const QString &text)
{
    const int col = grdPage->ColIndex(key);
    if (col > 0)
        grdPage->SetTextMatrix(row, col, text);
}

// Fixed rows are left out, so headings do not enter the sum. A missing column sums to 0, which
// lets CalcPropTotal ask for columns that only some grids have.
double dlgInputEx::columnSum(const QString &key) const
{
    const int col = grdPage->ColIndex(key);
    if (col <= 0)
        return 0;
    double sum = 0;
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
        sum += vb::Val(grdPage->TextMatrix(r, col));
    return sum;
}

// Loads the detail rows that belong to the current row of mAdoRs. It leaves the grid untouched
// when there is no current row or the ID is not positive, since such a record has no stored
// details to find.
void dlgInputEx::LoadProp()
{
    try {
        if (!mAdoRs || mAdoRs->IsEOF())
            return;
        mlngID = qint64(vb::Val(mAdoRs->Text(QStringLiteral("ID"))));
        if (mlngID <= 0)
            return;
        if (mstrTableSubView.isEmpty())
            mstrTableSubView = mstrTableSub;
        SqlName::Checked(mstrTableSubView); // a bad name is refused before it is looked up
        const SqlName relField = SqlName::Checked(mstrRelField);
        // A view named by the definition that the account set lacks falls back to the table.
        if (!dataDb().HasTable(mstrTableSubView) && !dataDb().ViewExists(mstrTableSubView))
            mstrTableSubView = mstrTableSub;
        // Table and column names cannot be bound as parameters, so they go through
        // SqlName::Checked, and the ID is written from an integer. The table name is checked again
        // here because the fallback above may have just changed it.
        mdlGridEx::LoadGridBySQL(*grdPage, dataDb(),
                                 SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE %2 = "), {SqlName::Checked(mstrTableSubView), relField}) +
                                     QString::number(mlngID) + QStringLiteral(" ORDER BY ID"),
                                 true, 0, true);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("LoadProp"), {}, e.Number, e.Text);
    }
}

// Copies the grid into parallel lists: entry i of Cells, IDs and GridRows describes the same row,
// and each cell follows the order of Keys. Columns with an empty key are included too, so that the
// positions match. A grid without an ID column reports 0 for each row.
void dlgInputEx::takeDetailRows(mdlRecords::DetailRows &out) const
{
    if (mlngGridTypeC <= 0)
        return;
    for (int c = grdPage->FixedCols(); c < grdPage->Cols(); ++c)
        out.Keys.append(grdPage->ColKey(c));
    const int idCol = grdPage->ColIndex(u"ID");
    for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
        QStringList cells;
        for (int c = grdPage->FixedCols(); c < grdPage->Cols(); ++c)
            cells.append(grdPage->TextMatrix(r, c));
        out.Cells.append(cells);
        out.IDs.append(idCol > 0 ? qint64(vb::Val(grdPage->TextMatrix(r, idCol))) : 0);
        out.GridRows.append(r);
    }
}

// Writes IDs back by position, using the row numbers noted by takeDetailRows, so no row may be
// inserted, removed or moved between the two calls. With GridRows {1, 2} and ids {0, 57}, row 1
// keeps its ID and row 2 gets 57. The shorter list sets the limit.
void dlgInputEx::applyDetailIDs(const mdlRecords::DetailRows &rows, const QVector<qint64> &ids)
{
    const int idCol = grdPage->ColIndex(u"ID");
    if (idCol <= 0)
        return;
    for (int i = 0; i < rows.GridRows.size() && i < ids.size(); ++i)
        if (ids.at(i) > 0)
            grdPage->SetTextMatrix(rows.GridRows.at(i), idCol, QString::number(ids.at(i)));
}

void dlgInputEx::DelProp()
{
    try {
        mdlGridEx::GridDelFromDB(*grdPage, dataDb(), mstrTableSub, false, false, 0);
        // The totals come from the rows left in the grid, so they are worked out after the
        // deletion. If that throws, this line is skipped and the totals stay as they were.
        CalcPropTotal();
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("DelProp"), {}, e.Number, e.Text);
    }
}

// Sums the detail columns into the header fields. It reads the whole grid afresh instead of
// adjusting old totals, so it can be called after any change to the rows.
void dlgInputEx::CalcPropTotal()
{
    if (!mCtrlItems)
        return;
    const double sumP = columnSum(QStringLiteral("SumP"));
    const double sumP1 = columnSum(QStringLiteral("SumP1"));
    const double sumP2 = columnSum(QStringLiteral("SumP2"));
    SetFieldText(QStringLiteral("TotalPrice"), vb::NumText(sumP));
    SetFieldText(QStringLiteral("TotalAmount"), vb::NumText(columnSum(QStringLiteral("Amount"))));
    SetFieldText(QStringLiteral("TotalPriceEx"), vb::NumText(columnSum(QStringLiteral("SumPrice"))));
    SetFieldText(QStringLiteral("TotalAmountEx"), vb::NumText(columnSum(QStringLiteral("AmountEx"))));
    SetFieldText(QStringLiteral("TotalPriceBJ"), vb::NumText(columnSum(QStringLiteral("BJMoney"))));
    // The split totals are emptied first because the branches below fill only some of them.
    // Without this, a change of JFFrom would leave the amount standing under the former source as
    // well.
    for (const char *name : {"TotalPrice1", "TotalPrice2", "TotalPrice11", "TotalPrice12", "TotalPrice21", "TotalPrice22"})
        SetFieldText(QString::fromLatin1(name), QString());
    if (!Field(QStringLiteral("JFFrom"))) {
        SetFieldText(QStringLiteral("TotalPrice1"), vb::NumText(sumP1));
        SetFieldText(QStringLiteral("TotalPrice2"), vb::NumText(sumP2));
    } else {
        // The whole SumP total goes to one source and one subdivision of it. With a sum of 500,
        // 上级调拨 and 供应部队, TotalPrice1 and TotalPrice11 become 500 and the other four stay empty. An
        // unlisted source leaves all six empty.
        const QString from = FieldText(QStringLiteral("JFFrom"));
        const bool troops = FieldText(QStringLiteral("LYType")) == QStringLiteral("供应部队");
        if (from == QStringLiteral("上级调拨")) {
            SetFieldText(QStringLiteral("TotalPrice1"), vb::NumText(sumP));
            SetFieldText(troops ? QStringLiteral("TotalPrice11") : QStringLiteral("TotalPrice12"), vb::NumText(sumP));
        } else if (from == QStringLiteral("本级自筹")) {
            SetFieldText(QStringLiteral("TotalPrice2"), vb::NumText(sumP));
            SetFieldText(troops ? QStringLiteral("TotalPrice21") : QStringLiteral("TotalPrice22"), vb::NumText(sumP));
        }
    }
    if (mlngGridTypeC == 6051 && grdPage->ColIndex(u"SumP") > 0) {
        // Both figures start from their own columns, then each row's SumP goes to labour when
        // MtlType is 1 and to material otherwise. With SumP1 100, SumP2 20, a type 1 row of 50 and
        // a type 2 row of 30, labour is 150 and material 50.
        double labour = sumP1, material = sumP2;
        for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r) {
            const double money = vb::Val(cell(r, QStringLiteral("SumP")));
            if (vb::Val(cell(r, QStringLiteral("MtlType"))) == 1)
                labour += money;
            else
                material += money;
        }
        SetFieldText(QStringLiteral("WXRGF"), vb::NumText(labour));
        SetFieldText(QStringLiteral("WXCLF"), vb::NumText(material));
        SetFieldText(QStringLiteral("BYRGF"), vb::NumText(labour));
        SetFieldText(QStringLiteral("BYCLF"), vb::NumText(material));
    }
}

void dlgInputEx::InsertMtl(const clsMtl &tMtl, bool bAddRow)
{
    try {
        // The line is a copy, so setting its origin price and amount below does not alter the
        // caller's object.
        auto line = std::make_shared<clsMtl>(tMtl);
        line->SetOriginPrice(line->CostPrice);
        const int codeCol = grdPage->ColIndex(u"CLCode");
        if (codeCol > 0) {
            // Goods already listed are not added twice; the codes are compared without regard to
            // case and the call returns without a message. An empty code matches a row whose code
            // cell is empty too.
            for (int r = grdPage->FixedRows(); r < grdPage->Rows(); ++r)
                if (grdPage->TextMatrix(r, codeCol).compare(line->Code, Qt::CaseInsensitive) == 0)
                    return;
        }
        const int row = mdlSystem::GridInsertRow(grdPage, bAddRow);
        // A line that comes without a quantity starts at 1; a quantity already set is kept.
        if (line->Amount() == 0)
            line->SetAmount(1);
        mdlMtl::UpdateMtlToGrid(grdPage->Model(), line, row, false);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(this, QStringLiteral("InsertMtl"), {}, e.Number, e.Text);
    }
}

// Appends the selected source rows as new detail lines. It returns false when nothing is selected
// or a source ID cannot be read as a whole number, and true after reporting the count.
bool dlgInputEx::InsertRelOrderInfo(FlexGrid &grdSrc)
{
    const int n = grdSrc.SelectedRows();
    if (n <= 0)
        return false;
    QList<int> rows;
    for (int i = 0; i < n; ++i)
        rows.append(grdSrc.SelectedRow(i));
    const int srcID = grdSrc.ColIndex(u"ID");
    // The selection is walked from its end, so the last selected row becomes the first new line.
    for (int i = rows.size() - 1; i >= 0; --i) {
        const int src = rows.at(i);
        grdPage->SetRows(grdPage->Rows() + 1);
        const int row = grdPage->Rows() - 1;
        // Column 0 carries the running line number counted without the fixed rows: with one fixed
        // row, grid row 5 is numbered 5.
        grdPage->SetTextMatrix(row, 0, QString::number(row - grdPage->FixedRows() + 1));
        // Values are matched by column key, not by position, so the two grids may order their
        // columns differently. Source columns with no counterpart are dropped by setCell.
        for (int c = grdSrc.FixedCols(); c < grdSrc.Cols(); ++c) {
            const QString key = grdSrc.ColKey(c);
            if (!key.isEmpty())
                setCell(row, key, grdSrc.TextMatrix(src, c));
        }
        bool ok = false;
        const qint64 id = srcID >= 0 ? grdSrc.TextMatrix(src, srcID).trimmed().toLongLong(&ok) : 0;
        // A missing ID column ends here as well as unreadable text. The error is logged and the
        // import stops, while the lines appended up to this point remain in the grid.
        if (!ok) {
            mdlFile::WriteErrLog(this, QStringLiteral("InsertRelOrderInfo"), {}, 13, QStringLiteral("Type mismatch"));
            return false;
        }
        // This must follow the column copy, which may have put the source row's ID into the new
        // line. The line gets 0, since it is not a stored detail yet, and RelID keeps the link to
        // its source.
        setCell(row, QStringLiteral("ID"), QStringLiteral("0"));
        setCell(row, QStringLiteral("RelID"), QString::number(id));
    }
    ui::MsgBox(QStringLiteral("成功导入") + QString::number(n) + QStringLiteral("条记录!"), ui::vbInformation);
    return true;
}

void dlgInputEx::InsertRelObjByID(const QString &sCode, const QString &, qint64 lID)
{
    const int codeCol = grdPage->ColIndex(u"Code");
    // An object already listed is turned away by its code before the database is read.
    if (codeCol > 0 && grdPage->FindRow(sCode, grdPage->FixedRows(), codeCol, false, true) >= 0)
        return;
    try {
        DbTool *db = &dataDb();
        auto rs = mdlJxc::GetTableRsByID(int(lID), db, mstrTableRel);
        if (rs) {
            double amount = 0;
            InsertRelObjByRs(*rs, amount);
        }
    } catch (const VbError &) {
    }
}

// Adds one detail row from the record at the cursor, or from the first record if the cursor is off
// either end. The amount is both input and output: most types replace it, while type 5036 uses the
// caller's value unchanged.
void dlgInputEx::InsertRelObjByRs(Recordset &rs, double &amount)
{
    QString ioType = FieldText(QStringLiteral("ZCIOType"));
    if (rs.RecordCount() == 0)
        return;
    if (rs.IsEOF() || rs.IsBOF())
        rs.MoveFirst();
    const QString code = rs.Text(QStringLiteral("Code"));
    const qint64 id = qint64(vb::Val(rs.Text(QStringLiteral("ID"))));
    const int codeCol = grdPage->ColIndex(u"Code");
    // The code is tested here as well because this method can be handed a recordset directly,
    // without the check in InsertRelObjByID.
    if (codeCol > 0 && grdPage->FindRow(code, grdPage->FixedRows(), codeCol, false, true) >= 0)
        return;
    if (mlngGridType == 4051 && rs.Text(QStringLiteral("UseState")) == QStringLiteral("已报废")) {
        ui::MsgBox(QStringLiteral("该设备处于[") + rs.Text(QStringLiteral("UseState"))
                       + QStringLiteral("]状态，不能做设备需求引用计划！"),
                   ui::vbExclamation);
        return;
    }
    const int row = mdlSystem::GridInsertRow(grdPage, true);
    // These columns describe the new line and not the picked object, so a field of the same name
    // in the source must not fill them. Most are set further down; the memo is left out of the
    // copy.
    static const QStringList own{QStringLiteral("objid"), QStringLiteral("amountex"), QStringLiteral("memo"),
                                 QStringLiteral("iostate"), QStringLiteral("sumprice")};
    for (int c = grdPage->FixedCols(); c < grdPage->Cols(); ++c) {
        const QString key = grdPage->ColKey(c);
        if (key.isEmpty() || own.contains(key.toLower()) || !rs.HasField(key))
            continue;
        grdPage->SetTextMatrix(row, c, rs.Text(key));
    }
    if (mlngGridType == 5106) {
        // For this type the movement kind comes from the picked record and replaces the one read
        // from the dialog's field.
        ioType = rs.Text(QStringLiteral("ZCIOType"));
        double made = 0;
        try {
            // If this sum cannot be read, made stays 0 and the row is still added, with nothing
            // taken off for earlier entries.
            made = mdlJxc::GetSumByObjID(QStringLiteral("Equip_FS"), int(id), QStringLiteral("AmountEx"), {});
        } catch (const VbError &) {
        }
        // What was already made and AmountCZ are taken off the starting quantity. With AmountOut
        // 10, made 3 and AmountCZ 2, the new line gets 5. A kind other than these two keeps the
        // amount passed in.
        if (ioType == QStringLiteral("入库"))
            amount = rs.Number(QStringLiteral("AmountOut")) - made - rs.Number(QStringLiteral("AmountCZ"));
        else if (ioType == QStringLiteral("直接领用"))
            amount = rs.Number(QStringLiteral("AmountDJ")) - made - rs.Number(QStringLiteral("AmountCZ"));
        setCell(row, QStringLiteral("Amount"), vb::NumText(amount));
        setCell(row, QStringLiteral("BillDate"), vb::DateText(vb::Clock::Today()));
    } else if (mlngGridType != 5036) {
        amount = openQuantity(rs, ioType);
    }
    setCell(row, QStringLiteral("ObjID"), QString::number(id));
    setCell(row, QStringLiteral("AmountEx"), vb::NumText(amount));
    setCell(row, QStringLiteral("AmountDiff"), vb::NumText(amount));
    setCell(row, QStringLiteral("IOState"), QStringLiteral("完好"));
    setCell(row, QStringLiteral("OutDepartMent"), rs.Text(QStringLiteral("NewDepartMent")));
    grdPage->SetRowData(row, QString::number(id));
    // The row's difference follows its quantities.
    if (grdPage->ColIndex(u"AmountDiff") > 0)
        setCell(row, QStringLiteral("AmountDiff"),
                vb::NumText(vb::Val(cell(row, QStringLiteral("AmountEx"))) - vb::Val(cell(row, QStringLiteral("Amount")))));
    // The in and out quantities and the money of the new row are filled at once, not at its first
    // edit; a grid without the quantity and price columns has none to fill.
    if (grdPage->ColIndex(u"AmountEx") > 0 && grdPage->ColIndex(u"Amount") > 0 && grdPage->ColIndex(u"Price") > 0)
        CalcEquipAmount(row);
    // The totals come last because CalcEquipAmount fills the money of the new row first.
    CalcPropTotal();
}

void dlgInputEx::AddUserToList(int mode, const QString &, const QString &sText)
{
    // Mode 2 adds to the next approvers' box and needs neither a field nor a grid row; mode 1 goes
    // on to the cell below.
    if (mode == 2) {
        txtNextAuthManList->setText(addName(txtNextAuthManList->text(), sText));
        return;
    }
    // From the detail grid: into the user-list cell of the current row.
    if (mode != 1 || (mstrSelField != u"userlistsee" && mstrSelField != u"authmanlist"))
        return;
    const int row = grdPage->Row();
    int col = -1;
    for (int c = 0; c < grdPage->Cols() && col < 0; ++c)
        if (grdPage->ColKey(c).compare(mstrSelField, Qt::CaseInsensitive) == 0)
            col = c;
    // The current row may be a heading or lie outside the grid, for instance when there are no
    // detail rows; then nothing is written and the dialog is not marked as changed.
    if (col < 0 || row < grdPage->FixedRows() || row >= grdPage->Rows())
        return;
    grdPage->SetTextMatrix(row, col, addName(grdPage->TextMatrix(row, col), sText));
    mblnChanged = true;
}

// Receives the answer of a picker and decides where it goes: a user list, a new detail row, or the
// field named by mstrSelField. That field must be set, or cleared, before the picker opens.
void dlgInputEx::SetControlText(const QString &sCode, const QString &sText, qint64 lID)
{
    if (mlngSelUserMode > 0)
        AddUserToList(mlngSelUserMode, sCode, sText);
    // A user picked for the next approvers is no detail row, nor one picked into a grid cell.
    if ((mlngSelUserMode == 2 && mstrSelField.isEmpty()) || mlngSelUserMode == 1)
        return;
    if (mstrSelField.isEmpty()) {
        InsertRelObjByID(sCode, sText, lID);
        return;
    }
    try {
        DbTool *db = &dataDb();
        // With mlngObjID at -3 the pick replaces the dialog's own record instead of filling a
        // field. If the row is not found, the former record stays.
        if (mlngObjID == -3) {
            auto rs = mdlJxc::GetTableRsByID(int(lID), db, mstrTableName);
            if (rs && rs->RecordCount() > 0) {
                rs->MoveFirst();
                mAdoRs = std::move(rs);
            }
            return;
        }
        const QString field = mstrSelField.toLower();
        if (field == QLatin1String("objid") || field == QLatin1String("objname")) {
            mlngObjID = int(lID);
            const QString table = objectTable(mlngGridType);
            if (table.isEmpty())
                return;
            auto rs = mdlJxc::GetTableRsByID(int(lID), db, table);
            if (!rs || rs->RecordCount() == 0)
                return;
            rs->MoveFirst();
            if (table == QLatin1String("EquipMent")) {
                // An asset's present values are copied into the form's fields for the old state,
                // each only where the form has such a field.
                const std::pair<const char *, const char *> olds[] = {
                    {"oldprojname", "ProjName"}, {"olddepartment", "UseDepartMent"}, {"oldaddress", "Address"},
                    {"oldbgman", "BGMan"},       {"oldteam", "UseTeam"},             {"PriceED", "PriceED"},
                    {"YHED", "YHED"}};
                for (const auto &[fieldName, column] : olds)
                    if (Field(QString::fromLatin1(fieldName)))
                        SetFieldText(QString::fromLatin1(fieldName), rs->Text(QString::fromLatin1(column)));
            }
            SetFieldText(QStringLiteral("objid"), QString::number(lID));
            SetFieldText(QStringLiteral("objname"), rs->Text(QStringLiteral("Name")));
            txtDetail->setProperty("Tag", QString::number(lID));
            txtDetail->setPlainText(rs->Text(QStringLiteral("Code")) + QStringLiteral(" ") + rs->Text(QStringLiteral("Name")));
            // The recordset is moved into mrsParent last, because rs is empty afterwards and the
            // lines above still read from it.
            mrsParent = std::move(rs);
            return;
        }
        if (field == QLatin1String("yzname") || field == QLatin1String("yzcode")) {
            auto rs = mdlJxc::GetTableRsByID(int(lID), db, QStringLiteral("HT_YZB"));
            if (!rs || rs->RecordCount() == 0)
                return;
            rs->MoveFirst();
            // A seal is accepted only if its state is normal and no project name is entered on it.
            // Both tests come before the fields are written, so a refused seal leaves the former
            // choice in place.
            if (rs->Text(QStringLiteral("YZState")) != QStringLiteral("正常")) {
                ui::MsgBox(QStringLiteral("印章【") + sCode + QStringLiteral("】不是正常状态,请选择完好状态印章！"),
                           ui::vbExclamation);
                return;
            }
            if (!rs->Text(QStringLiteral("ProjName")).isEmpty()) {
                ui::MsgBox(QStringLiteral("印章【") + sCode + QStringLiteral("】已经借出工程【")
                               + rs->Text(QStringLiteral("ProjName")) + QStringLiteral("】了,请选择还未使用的工程！"),
                           ui::vbExclamation);
                return;
            }
            SetFieldText(QStringLiteral("yzcode"), sCode);
            SetFieldText(QStringLiteral("yzname"), sText);
            return;
        }
        if (field == QLatin1String("authmanlist") || field == QLatin1String("userlistsee")
            || field == QLatin1String("userlistperm")) {
            // These fields hold several names, so the pick is added to the list instead of
            // replacing it.
            SetFieldText(mstrSelField, addName(FieldText(mstrSelField), sText));
            return;
        }
        if (field == QLatin1String("groupid") || field == QLatin1String("usedepartment")) {
            ControlItem *item = Field(mstrSelField);
            if (!item)
                return;
            if (item->cmbBox) {
                // The text is set first and the ID then decides: if the box has an entry with this
                // ID, that entry is selected, even when another carries the same text.
                item->cmbBox->setCurrentText(sText);
                const int i = item->cmbBox->findData(QVariant::fromValue(int(lID)));
                if (i >= 0)
                    item->cmbBox->setCurrentIndex(i);
            } else {
                item->SetText(sText);
                item->SetTag(QString::number(lID));
            }
            return;
        }
        if (field == QLatin1String("empman")) {
            SetFieldText(mstrSelField, sText);
            // The employee's department follows the chosen name. If several employees share the
            // name, the first row returned is used; if none is found, the department fields keep
            // their values.
            auto rs = db->OpenRecordset(
                QStringLiteral("SELECT NewDepartMent, Tel, MobileTel FROM RS_Employee WHERE Name = ?"), {sText});
            if (rs && rs->RecordCount() > 0) {
                rs->MoveFirst();
                SetFieldText(QStringLiteral("DepartMent"), rs->Text(QStringLiteral("NewDepartMent")));
                SetFieldText(QStringLiteral("NewDepartMent"), rs->Text(QStringLiteral("NewDepartMent")));
            }
            return;
        }
        SetFieldText(mstrSelField, sText);
    } catch (const VbError &) {
    }
}

// Takes a picked group. Unlike SetControlText, it goes on to the field even after AddUserToList
// has run, and for usedepartment it writes the name read from sTable, not the text passed in.
void dlgInputEx::SetSelGroup(qint64 lID, const QString &sText, const QString &sTable)
{
    if (mlngSelUserMode > 0)
        AddUserToList(mlngSelUserMode, {}, sText);
    const QString field = mstrSelField.toLower();
    try {
        if (field == QLatin1String("usedepartment")) {
            DbTool *db = &dataDb();
            auto rs = mdlJxc::GetTableRsByID(int(lID), db, sTable);
            if (rs && rs->RecordCount() > 0) {
                rs->MoveFirst();
                SetFieldText(mstrSelField, rs->Text(QStringLiteral("Name")));
            }
        } else if (field == QLatin1String("authmanlist") || field == QLatin1String("userlistsee")
                   || field == QLatin1String("userlistperm")) {
            SetFieldText(mstrSelField, addName(FieldText(mstrSelField), sText));
        } else if (!mstrSelField.isEmpty()) {
            SetFieldText(mstrSelField, sText);
        }
    } catch (const VbError &) {
    }
}

// Runs the detail toolbar's commands, matching the key without regard to case; an unknown key does
// nothing beyond clearing the field. The clearing matters because SetControlText inserts a detail
// row only when mstrSelField is empty.
void dlgInputEx::tbrProp_ButtonClick(const QString &key)
{
    // Whatever the button, what a picker opened from here chooses becomes detail rows, not a
    // field's value.
    mstrSelField.clear();
    const QString k = key.toLower();
    if (k == QLatin1String("add"))
        InsertMtl(clsMtl(), true);
    else if (k == QLatin1String("delete"))
        DelProp();
    else if (k == QLatin1String("sel"))
        PickDetails();
    else if (k == QLatin1String("addnew"))
        ProcProp(2);
    else if (k == QLatin1String("print"))
        PrintDetails();
    else if (k == QLatin1String("export"))
        mdlIO::ProcExport(this, *grdPage, windowTitle());
}
