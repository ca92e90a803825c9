/*
 * Prepares a list grid for approval by tick boxes and turns the ticked rows into workflow actions.
 * After a load, SaveAuthInfoOneEx puts the tick-all row above the data and clears old ticks;
 * SaveAuthInfoAll counts on that row and starts one row below it. For a ticked row it works out
 * the record's type, table, ID and flow, then submits at once through SaveAuthInfoOne, or in
 * approval mode gathers the rows for a single SaveAuthInfoBatch call after the loop. Both routes
 * mark recorded rows in "@IsLock", where the grid has it, and that mark keeps a second run from
 * recording them again.
 */
#include "workflow/list_approval.h"

#include "bills/engine/order_tables.h"
#include "core/error_log.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "records/ops/approval_list.h"
#include "workflow/auth_batch.h"
#include "workflow/auth_step.h"
#include "workflow/flow_reads_kept.h"

#include <QColor>
#include <QHash>

#include <algorithm>

namespace mdlDoc {

namespace {

const QString kFalse = QStringLiteral("False");

bool ticked(const FlexGridModel &grid, int row, int col)
{
    // A missing column reads as unticked, so a grid without "@IsLock" simply has no locked rows.
    if (col < 0)
        return false;
    const QString text = grid.TextMatrix(row, col).trimmed();
    // Most rows of a long list carry the cleared tick a load leaves: no need to parse it.
    if (text.isEmpty() || text == kFalse)
        return false;
    // Text that does not parse as a boolean counts as unticked.
    bool ok = false;
    return vb::CBool(text, &ok) && ok;
}

// A column at index 0 counts as missing, as the list's own key column never carries these.
int column(const FlexGridModel &grid, const char *key)
{
    const int col = grid.ColIndex(QString::fromLatin1(key));
    return col >= 1 ? col : -1;
}

} // namespace

bool GetTableKind(const QString &table)
{
    const QString t = table.toLower();
    return t == QLatin1String("htb") || t == QLatin1String("equipment") || t == QLatin1String("equip_lbsubject");
}

void SaveAuthInfoOneEx(int authMode, FlexGridModel &grid, const QString &navCaption, int &currentRow,
                       const QColor &markColour)
{
    const int fixed = grid.FixedRows();
    if (authMode == 1 || navCaption == QStringLiteral("未提交/未通过")) {
        // AddItem appends at the bottom, so the row is then moved to index `fixed`, which pushes
        // the data rows down by one. With one fixed row, a current row of 4 therefore becomes 5
        // and still points to the same record.
        grid.AddItem(QString());
        grid.SetRowPosition(grid.Rows() - 1, fixed);
        if (currentRow >= fixed)
            ++currentRow;
        // Painting starts at column 1; a grid with column 0 alone would give the reversed range 1
        // to 0.
        if (grid.Cols() > 1)
            grid.SetCell(flex::CellBackColor, fixed, 1, fixed, grid.Cols() - 1, markColour);
        const int submit = grid.ColIndex(u"@AuthSubmit");
        if (submit > 0)
            grid.SetColHidden(submit, false);
    } else {
        const int submit = grid.ColIndex(u"@AuthSubmit");
        if (submit > 0)
            grid.SetColHidden(submit, true);
    }
    // Runs after the insertion, so that the tick-all row is cleared as well.
    for (const char *key : {"@AuthSubmit", "@AuthPass", "@AuthNoPass"}) {
        const int col = grid.ColIndex(QString::fromLatin1(key));
        if (col < 0)
            continue;
        for (int r = fixed; r < grid.Rows(); ++r)
            grid.SetTextMatrix(r, col, kFalse);
    }
}

int BillKindOfObjectType(DbTool &sys, int objectType)
{
    // Several kinds may share one grid type; ordering by ID makes the choice the same on each
    // call.
    return sys.Scalar(QStringLiteral("SELECT OrderType FROM OrderList WHERE GridType = ? ORDER BY ID"), {objectType}).toInt();
}

QString TableOfObjectType(DbTool &sys, int objectType)
{
    QString table = sys.Scalar(QStringLiteral("SELECT tblName FROM DBTblList WHERE ID = ?"), {objectType}).toString().trimmed();
    if (table.isEmpty()) {
        // Reached only when the record type names no table. A kind of 0 leaves the result empty,
        // which SaveAuthInfoAll counts as a failed row.
        const int orderType = BillKindOfObjectType(sys, objectType);
        if (orderType > 0)
            table = mdlJxc::GetOrderTable(orderType);
    }
    return table;
}

QString SaveAuthInfoAll(DbTool &data, DbTool &sys, int mode, const QString &caption, FlexGridModel &grid, int gridType,
                        const QString &table, int chosenFlow, ui::Feedback &say, QList<int> *recordedRows)
{
    QList<int> recordedHere;
    const int captionCol = column(grid, "OrderCaption");
    const int typeCol = column(grid, "DBID");
    const int objCol = grid.ColIndex(u"ObjID");
    const int idCol = grid.ColIndex(u"ID");
    const int makerCol = column(grid, "BillMan");
    const int flowCol = grid.ColIndex(u"FLowID");
    const int stepCol = column(grid, "AuthStepNo");
    const int passCol = grid.ColIndex(u"@AuthPass");
    const int refuseCol = grid.ColIndex(u"@AuthNoPass");
    const int noteCol = grid.ColIndex(u"@AuthNote");
    const int submitCol = grid.ColIndex(u"@AuthSubmit");
    const int lockCol = grid.ColIndex(u"@IsLock");
    int passed = 0, refused = 0, failed = 0, recorded = 0;
    // The flows and the tables of the record types are read once for the whole batch.
    FlowReadsKept flowsKept;
    QHash<int, QString> tables;
    QVector<AuthBatchRow> batch;
    // batchRows.at(i) is the grid row of batch.at(i). Both lists must grow together, as the
    // outcomes are matched by index after the batch is written.
    QList<int> batchRows;
    // Most rows of a long list carry no tick. When the tick columns are check-box columns the grid
    // knows the rows that may carry one; otherwise every row is looked at.
    const int firstRow = grid.FixedRows() + 1;
    // A tick column the grid lacks does not rule out the shortcut, since it cannot hold a tick.
    bool checkBoxes = true;
    for (const int col : mode == 1 ? QList<int>{passCol, refuseCol} : QList<int>{submitCol})
        checkBoxes = checkBoxes && (col < 0 || grid.ColDataType(col) == flex::TypeBoolean);
    QList<int> candidates;
    if (checkBoxes)
        candidates = grid.RowsMaybeTicked(firstRow);
    else
        for (int row = firstRow; row < grid.Rows(); ++row)
            candidates << row;
    for (const int row : std::as_const(candidates)) {
        // A row recorded before, in a run the list has not been reloaded since, is not recorded twice.
        QString result, opinion;
        if (mode == 1) {
            // With both ticks set the refusal wins, though both counters rise; they serve only to
            // tell whether anything was ticked.
            const bool pass = ticked(grid, row, passCol), refuse = ticked(grid, row, refuseCol);
            if ((!pass && !refuse) || ticked(grid, row, lockCol))
                continue;
            passed += pass ? 1 : 0;
            refused += refuse ? 1 : 0;
            result = refuse ? kAuthRefuse : kAuthPass;
            opinion = noteCol >= 0 ? grid.TextMatrix(row, noteCol) : QString();
        } else {
            if (!ticked(grid, row, submitCol) || ticked(grid, row, lockCol))
                continue;
            ++passed;
        }
        // Checked inside the loop so that a run without ticks gets the summary, not a complaint
        // about columns. The columns are the same for each row, so these returns come at the first
        // ticked row, before anything is recorded, and leave `recordedRows` untouched.
        if (makerCol < 0) {
            mdlFile::WriteErrLog(QStringLiteral("mdlDoc"), QStringLiteral("SaveAuthInfoAll"), QStringLiteral("缺少BillMan字段"),
                                 VbErr::ItemNotFound, {});
            return QStringLiteral("缺少申请人【BillMan】字段，不能批量提交,请在显示隐藏列操作中增加BillMan字段！");
        }
        if (flowCol < 0)
            return QStringLiteral("缺少流程ID 【FlowID】字段将无法正确保存,请在显示隐藏列操作中增加FlowID字段！ ");
        const QString rowCaption = captionCol >= 0 ? grid.TextMatrix(row, captionCol) : caption;
        int objectType = gridType;
        QString rowTable = table;
        qint64 recordID = idCol >= 0 ? qint64(vb::Val(grid.TextMatrix(row, idCol))) : 0;
        if (typeCol >= 0) {
            // A to-do row points to a record of its own type, kept in that type's table.
            objectType = int(vb::Val(grid.TextMatrix(row, typeCol)));
            recordID = objCol >= 0 ? qint64(vb::Val(grid.TextMatrix(row, objCol))) : 0;
            // An empty table name is kept too, so an unknown type is looked up once however many
            // rows carry it.
            const auto kept = tables.constFind(objectType);
            rowTable = kept != tables.constEnd() ? kept.value() : *tables.insert(objectType, TableOfObjectType(sys, objectType));
        }
        const QString maker = grid.TextMatrix(row, makerCol);
        // With chosenFlow 7 and 3 in the row, a submission writes 7 into the grid and uses it;
        // with chosenFlow 0 it keeps the 3. An approval takes the row's own flow, as the record is
        // already running in it.
        int flow = chosenFlow;
        if (mode == 0 && chosenFlow > 0)
            grid.SetTextMatrix(row, flowCol, QString::number(chosenFlow));
        else
            flow = int(vb::Val(grid.TextMatrix(row, flowCol)));
        if (flow == 0 && mode != 1) {
            // Asks for the flows of the row's maker, who may differ from the signed-in user.
            const auto flows = FlowReadsKept::Flows(data, maker, objectType);
            flow = flows.isEmpty() ? 0 : flows.first().first;
        }
        // -1 is passed when there is no loaded step to compare with: for submissions, and when
        // "AuthStepNo" is absent.
        const int shown = mode == 1 && stepCol >= 0 ? int(vb::Val(grid.TextMatrix(row, stepCol))) : -1;
        if (mode == 1) {
            // Such a row never enters the batch, so its failure is counted here; rows in the batch
            // are counted later from their own `recorded` flag.
            if (rowTable.isEmpty()) {
                ++failed;
                continue;
            }
            batch.append({rowCaption, flow, objectType, rowTable, recordID, result, opinion, shown});
            batchRows << row;
            continue;
        }
        QString error;
        const bool done = !rowTable.isEmpty()
                          && SaveAuthInfoOne(data, sys, rowCaption, flow, objectType, rowTable, recordID, result, opinion, {},
                                             shown, error, say);
        if (done) {
            ++recorded;
            recordedHere << row;
            if (lockCol >= 0)
                grid.SetTextMatrix(row, lockCol, QStringLiteral("True"));
        } else {
            ++failed;
        }
    }
    // Passes and refusals are written together.
    SaveAuthInfoBatch(data, sys, batch, say);
    for (qsizetype i = 0; i < batch.size(); ++i) {
        if (!batch.at(i).recorded) {
            ++failed;
            continue;
        }
        ++recorded;
        recordedHere << batchRows.at(i);
        if (lockCol >= 0)
            grid.SetTextMatrix(batchRows.at(i), lockCol, QStringLiteral("True"));
    }
    if (recordedRows) {
        // Sorted so that the caller gets ascending rows whatever order the candidates came in.
        std::sort(recordedHere.begin(), recordedHere.end());
        *recordedRows = recordedHere;
    }
    // The sum tells whether anything was ticked, not whether it succeeded. Three ticked rows of
    // which one fails give "已经提交[2]条记录" followed by the line for [1] failed record.
    QString summary = passed + refused > 0
                          ? QStringLiteral("已经提交[%1]条记录").arg(recorded)
                          : QStringLiteral("没有明确审核意见，不能批量提交,请至少选定一条记录进行审核!");
    if (failed > 0)
        summary += QStringLiteral("\r[%1]条记录信息不全不能通过审批!").arg(failed);
    return summary;
}

} // namespace mdlDoc
