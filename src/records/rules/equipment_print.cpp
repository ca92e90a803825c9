/*
 * Sorts out whether rows picked in a grid can go onto one printed form, and gives rows that have
 * no batch number yet a shared one. The grid kind selects the table to stamp and the view to
 * total. CheckEquipPrint works on the selected cell texts and the template file, without the
 * database. EquipPrintBatch does not repeat those checks and takes the first row's CWCode as the
 * number of the whole selection, so the check has to pass first. Its writes to the data database
 * run in one transaction, while the caption comes from the system database beforehand.
 */
#include "records/rules/equipment_print.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "core/transaction_run.h"
#include "platform/sys/clock.h"
#include "records/ops/equip_amount.h"
#include "platform/db/sql_name.h"
#include "records/rules/rule_statements.h"

#include <QFileInfo>

namespace mdlRpt {

namespace {

using namespace mdlRecords::rulesql;

// Compared with the template's base name in CheckEquipPrint. A template file named differently
// falls under the test for 固定资产 in its name instead.
const QString kDirect = QStringLiteral("库存物资直接领用单");

// The values the batch of a table groups by, with the refusal when selected rows differ in one.
struct Grouping
{
    const char *column;
    const char *refusal;
};
// The order here decides which refusal the user sees when rows differ in several columns. Every
// column EquipPrintBatch groups its totals by has an entry, so a column added to that grouping
// needs one here too.
const Grouping kGroupings[] = {
    {"EquipType", "选定的包含库存物资和固定资产，不能混合在一起打印！"},
    {"DepartMent", "必须是同一个部门才能在一起打印，不同部门的不能混合在一起打印！"},
    {"ZCIOType", "选定的库存物资必须是都是直接领用或者都是入库的，不能混合在一起打印！"},
    {"LBSubject", "选定的库存物资列报经费科目必须一致才能一起打印！"},
    {"AccountType", "选定的库存物资经费管理部门必须一致才能一起打印！"},
    {"EquipAddType", "选定的库存物资资产来源必须一致才能一起打印！"},
    {"LYType", "选定的记录来源类型必须一致才能一起打印！"},
    {"UseDepartMent", "必须是同一个使用部门才能在一起打印，不同使用部门的不能混合在一起打印！"},
    {"OldDepartMent", "必须是同一个原部门才能在一起打印，不同原部门的不能混合在一起打印！"},
    {"OldUseDepartMent", "必须是同一个原使用部门才能在一起打印，不同原使用部门的不能混合在一起打印！"},
};

// Column keys match without regard to case. The -1 for an absent key may go straight into cell(),
// which turns it into empty text.
int column(const EquipPrintSelection &s, const QString &key)
{
    for (int i = 0; i < s.Keys.size(); ++i)
        if (s.Keys.at(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An absent column and a short row both read as empty text. CheckEquipPrint relies on this:
// without an AuthStatus column the approval test refuses, and without a CWCode column the rows
// count as not yet printed.
QString cell(const QStringList &row, int col)
{
    return col >= 0 && col < row.size() ? row.at(col) : QString();
}

QString cell(const EquipPrintSelection &s, const QStringList &row, const char *key)
{
    return cell(row, column(s, QString::fromLatin1(key)));
}

// Transfer rows are the ones whose old department and old using department go into the batch.
bool transfers(const QString &table)
{
    return table.compare(QLatin1String("Equip_ZCBG"), Qt::CaseInsensitive) == 0;
}

} // namespace

// An empty Table is the signal for an unsupported grid kind, and both functions below test it
// before going on.
EquipPrintSource EquipPrintSourceOf(int gridType)
{
    switch (gridType) {
    case 5101:
    case 5106: return {QStringLiteral("EquipMent"), QStringLiteral("v_EquipMentEx")};
    case 5102:
    case 5103: return {QStringLiteral("Equip_ZCIO"), QStringLiteral("v_Equip_ZCIO")};
    case 5105: return {QStringLiteral("Equip_ZCCZ"), QStringLiteral("v_Equip_ZCCZ")};
    case 5107: return {QStringLiteral("Equip_ZCBG"), QStringLiteral("v_Equip_ZCBG")};
    case 6094: return {QStringLiteral("Equip_FS"), QStringLiteral("Equip_FS")};
    default: return {};
    }
}

QString CheckEquipPrint(const EquipPrintSelection &s)
{
    // The template first: no batch is made for a form that cannot be printed.
    if (!QFileInfo::exists(s.TemplatePath))
        return QStringLiteral("报表文件[") + s.TemplatePath + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！");
    if (EquipPrintSourceOf(s.GridType).Table.isEmpty())
        return QStringLiteral("这里的记录不能打印成资产单据！");
    if (s.Rows.isEmpty())
        return QStringLiteral("请先选中要打印的记录！");
    // Eight rows still pass; the ninth is refused.
    if (s.Rows.size() > 8)
        return QStringLiteral("选中超过8条记录，请选中不要超过8条记录!");
    // Drops the folder and the last suffix only, so "a.b.rpt" gives "a.b".
    const QString name = QFileInfo(s.TemplatePath).completeBaseName();
    const bool assets = s.GridType == 5101;
    for (const QStringList &row : s.Rows) {
        // Grid kinds 5107 and 6094 are exempt from the approval test. Elsewhere a single row
        // without the final approval refuses the whole selection.
        if (s.GridType != 5107 && s.GridType != 6094 && cell(s, row, "AuthStatus") != QStringLiteral("办理审结"))
            return QStringLiteral("还未通过最后审批，暂时不能打印！");
        if (!assets)
            continue;
        const QString type = cell(s, row, "EquipType");
        // The template is matched against the rows only if the grid shows the in/out state. The
        // direct-issue form demands that state and refuses fixed assets; another form with 固定资产 in
        // its name refuses stock goods.
        if (column(s, QStringLiteral("ZCIOType")) >= 0) {
            if (name == kDirect) {
                if (cell(s, row, "ZCIOType") != QStringLiteral("直接领用"))
                    return QStringLiteral("资产明细这里只能打印库存物资直接领用单，出入库状态为【直接领用】才能打印！");
                if (type == QStringLiteral("固定资产"))
                    return QStringLiteral("库存物资才能打印库存物资直接领用单，资产类型必须为【固定资产】，请在右上角选择固定资产减少报表！");
            } else if (name.contains(QStringLiteral("固定资产")) && type == QStringLiteral("库存物资")) {
                return QStringLiteral("库存物资只能选择库存物资直接领用单，资产类型必须为【固定资产】，请在右上角选择固定资产减少报表！");
            }
        }
    }
    const QStringList &first = s.Rows.first();
    // Comparing each row with the first is enough, since rows equal to the first are equal to each
    // other. Columns the grid does not show are skipped.
    for (const Grouping &g : kGroupings) {
        const int col = column(s, QString::fromLatin1(g.column));
        // The in/out state is compared on asset grids only.
        if (col < 0 || (!assets && QLatin1String(g.column) == QLatin1String("ZCIOType")))
            continue;
        for (const QStringList &row : s.Rows)
            if (cell(row, col) != cell(first, col))
                return QString::fromUtf8(g.refusal);
    }
    // One look at the first row covers the selection, because the loop above has already refused
    // rows with differing AccountType.
    if (assets && column(s, QStringLiteral("AccountType")) >= 0 && cell(s, first, "AccountType").isEmpty())
        return QStringLiteral("选定的库存物资经费管理部门不能为空，为空则不能打印！");
    const int batch = column(s, QStringLiteral("CWCode"));
    for (const QStringList &row : s.Rows) {
        const QString a = cell(first, batch);
        const QString b = cell(row, batch);
        // With a first row of "120", an empty second row is refused here as a mix of printed and
        // unprinted, while "121" falls to the next test as another batch.
        if (a.isEmpty() != b.isEmpty())
            return QStringLiteral("选定的记录有的已经打印、有的还没有打印，不能混合在一起打印！");
        if (a != b)
            return QStringLiteral("同一个流水码才能一起打印，不同部门的不能混合在一起打印！流水码[") + a + QLatin1Char(',') + b
                   + QLatin1Char(']');
    }
    return {};
}

QString EquipPrintBatch(DbTool &data, DbTool &sys, const EquipPrintSelection &s, QString &error)
{
    error.clear();
    const EquipPrintSource source = EquipPrintSourceOf(s.GridType);
    // The ID column is required because the totals, the batch's ID list and the stamping all work
    // by row ID.
    const int idCol = column(s, QStringLiteral("ID"));
    if (source.Table.isEmpty() || s.Rows.isEmpty() || idCol < 0) {
        error = QStringLiteral("没有可打印的记录！");
        return {};
    }
    // Table and view names become part of the SQL text and cannot be bound as values, so both must
    // pass as SqlName before a statement is built.
    const std::optional<SqlName> sourceTable = SqlName::From(source.Table);
    const std::optional<SqlName> sourceView = SqlName::From(source.View);
    if (!sourceTable || !sourceView) {
        error = QStringLiteral("无效的表名或字段名：") + (sourceTable ? source.View : source.Table);
        return {};
    }
    const QString printed = cell(s, s.Rows.first(), "CWCode");
    QList<qint64> ids;
    QStringList marks;
    for (const QStringList &row : s.Rows) {
        ids << qint64(vb::Val(cell(row, idCol)));
        // One placeholder per row, so three rows give "?,?,?" and match the three bound IDs.
        marks << QStringLiteral("?");
    }
    const int objCol = column(s, QStringLiteral("ObjID"));
    QString caption, tableName;
    // The record definition of the grid kind names the batch; without one both stay empty.
    if (auto def = sys.OpenRecordset(QStringLiteral("SELECT Caption, tblName FROM DBTblList WHERE GridType = ? ORDER BY ID"),
                                     {s.GridType});
        def && def->RecordCount() > 0) {
        def->MoveFirst();
        caption = def->Text(QStringLiteral("Caption"));
        tableName = def->Text(QStringLiteral("tblName"));
    }
    // The lambda changes this by reference when the rows carry no number yet. After a failed run
    // the function returns empty text instead, so a number that was rolled back does not reach the
    // caller.
    QString number = printed;
    mdlJxc::RunFailure failure;
    const bool ok = mdlJxc::RunInTransaction(
        data,
        [&](DbTool &t) {
            QVariantList idValues;
            for (qint64 id : ids)
                idValues << id;
            // A reprint skips the totals, the batch row and the stamping, and goes on to the
            // quantities below.
            if (number.isEmpty()) {
                const bool zcbg = transfers(source.Table);
                QList<SqlName> groupColumns;
                for (const char *c : {"EquipAddType", "LYType", "OldDepartMent", "OldUseDepartMent", "DepartMent", "UseDepartMent",
                                      "AccountType", "LBSubject"})
                    if (zcbg || (qstrcmp(c, "OldDepartMent") != 0 && qstrcmp(c, "OldUseDepartMent") != 0))
                        groupColumns << SqlName::Checked(QLatin1String(c));
                const QString groups = SqlName::FillEach(QStringLiteral("%1"), groupColumns, QStringLiteral(", "));
                const QString table = source.Table.toLower();
                // The asset table counts AmountDJ, the other tables AmountEx.
                const SqlName amount = SqlName::Checked(table == QLatin1String("equipment") ? QStringLiteral("AmountDJ")
                                                                                             : QStringLiteral("AmountEx"));
                // ZCCZ and transfer rows bring their own sum in SumP. For the others a row with
                // amount 3 and Price 20 adds 60.
                const QString value = (table == QLatin1String("equip_zccz") || zcbg)
                                          ? QStringLiteral("SumP")
                                          : SqlName::Fill(QStringLiteral("%1 * Price"), {amount});
                // Rows that agree in all group columns fold into one result row, which is the one
                // read below.
                auto totals = Open(t,
                                   QStringLiteral("SELECT ") + groups + SqlName::Fill(QStringLiteral(", SUM(%1) AS TotalAmount, SUM("), {amount})
                                       + value + SqlName::Fill(QStringLiteral(") AS TotalPrice FROM %1 WHERE ID IN ("), {*sourceView})
                                       + marks.join(QLatin1Char(',')) + QStringLiteral(") GROUP BY ") + groups
                                       + QStringLiteral(" ORDER BY ") + groups,
                                   idValues);
                // No result row means the selected IDs are gone from the view. Throwing ends the
                // run before a batch number is drawn.
                if (totals->RecordCount() == 0)
                    throw VbError(VbErr::DbFailure, QStringLiteral("选中的记录已经不存在！"));
                totals->MoveFirst();
                const auto text = [&](const char *c) { return totals->Text(QString::fromLatin1(c)); };
                const double sum = vb::Val(text("TotalPrice"));
                const QString addType = text("EquipAddType");
                const bool supply = text("LYType") == QStringLiteral("供应部队");
                // The sum is stored again split by origin and source. A sum of 500 from 上级调拨 with
                // a source other than 供应部队 puts 500 into TotalPrice1 and TotalPrice12 and 0 into
                // the other four. With neither 上级调拨 nor 本级自筹 all six stay 0.
                const bool upper = addType == QStringLiteral("上级调拨");
                const bool own = addType == QStringLiteral("本级自筹");
                const qint64 id = mdlIndex::GetNewID(t, QStringLiteral("Equip_LSM"));
                // The batch number is the batch row's own ID.
                number = QString::number(id);
                QStringList idTexts;
                for (qint64 i : ids)
                    idTexts << QString::number(i);
                // The values must follow the column list in order. ObjIDList holds the printed
                // rows' own IDs, not their ObjID values.
                Exec(t,
                     QStringLiteral("INSERT INTO Equip_LSM (ID, CWCode, BillMan, BillDate, DBID, OrderCaption, tblName, ObjIDList, "
                                    "EquipAddType, LYType, DepartMent, UseDepartMent, OldDepartMent, OldUseDepartMent, "
                                    "AccountType, LBSubject, TotalAmount, TotalPrice, TotalPrice1, TotalPrice2, TotalPrice11, "
                                    "TotalPrice12, TotalPrice21, TotalPrice22) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {id, number, gstrUserName, QDateTime(vb::Clock::Today(), QTime(0, 0)), s.GridType, caption, tableName,
                      idTexts.join(QLatin1Char(',')), addType, text("LYType"), text("DepartMent"), text("UseDepartMent"),
                      zcbg ? text("OldDepartMent") : QString(), zcbg ? text("OldUseDepartMent") : QString(),
                      text("AccountType"), text("LBSubject"), vb::Val(text("TotalAmount")), sum, upper ? sum : 0.0,
                      own ? sum : 0.0, upper && supply ? sum : 0.0, upper && !supply ? sum : 0.0, own && supply ? sum : 0.0,
                      own && !supply ? sum : 0.0});
                // The number is bound first because its placeholder stands before the ID list. The
                // table is updated, not the view the totals were read from.
                Exec(t,
                     SqlName::Fill(QStringLiteral("UPDATE %1 SET CWCode = ? WHERE ID IN ("), {*sourceTable}) + marks.join(QLatin1Char(','))
                         + QLatin1Char(')'),
                     QVariantList{number} + idValues);
            }
            // Printed rows count in the asset quantities.
            if (objCol >= 0)
                for (const QStringList &row : s.Rows)
                    if (const qint64 asset = qint64(vb::Val(cell(row, objCol))); asset > 0)
                        mdlDoc::CalcEquipSBAmount(t, asset, s.GridType, 0);
        },
        &failure);
    if (!ok) {
        error = failure.Text;
        return {};
    }
    return number;
}

} // namespace mdlRpt
