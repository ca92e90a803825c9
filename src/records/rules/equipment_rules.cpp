/*
 * Carries the effects of a saved equipment bill over to the assets, plans and monthly statistics
 * it touches. ApplyEquipmentRules builds one Run over the caller's database and bill and picks a
 * single method by record type. The methods take bill values from the field texts, detail rows or
 * stored row, write the asset table directly, and leave plans and statistics to mdlRpt. A VbError
 * from any step skips the rest and comes back as false with its text; statements that already ran
 * are undone only by the caller's transaction.
 */
#include "records/rules/equipment_rules.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "records/ops/equip_amount.h"
#include "records/rules/equipment_plans.h"
#include "records/rules/equipment_stats.h"
#include "users/login_records.h"

namespace mdlRecords {

namespace {

// The columns a scrapped asset keeps in the scrap table.
const QString kScrapColumns = QStringLiteral(
    "Code, BarCode, Name, XHType, Factory, GroupID, OriginValue, BuyDate, UseDepartMent, DepartMent, BGMan, Address, "
    "ProjName, Amount, Price, SumP, UseState, DelReason, DelDate, BillMan, BillDate");

// Holds references to the database and the bill and keeps no other state, so it must not outlive
// the call that created it.
class Run
{
public:
    Run(DbTool &db, const EquipmentBill &bill) : mDb(db), mBill(bill) {}

    // Lower-cases the name because the map's keys are lower-case. An absent field reads as empty
    // text; hasField tells the two apart.
    QString field(const char *name) const { return mBill.Fields.value(QString::fromLatin1(name).toLower()); }
    bool hasField(const char *name) const { return mBill.Fields.contains(QString::fromLatin1(name).toLower()); }
    // Unlike field(), the key must match the column's spelling and case exactly. An absent column
    // or a short row gives empty text.
    QString cell(const QStringList &row, const char *key) const
    {
        const qsizetype col = mBill.DetailKeys.indexOf(QString::fromLatin1(key));
        return col >= 0 ? row.value(col) : QString();
    }
    qint64 asset(const QStringList &row) const { return qint64(vb::Val(cell(row, "ObjID"))); }

    // Turns a failed statement into an exception, so the steps after it do not run on half-written
    // data.
    void exec(const QString &sql, const QVariantList &values)
    {
        if (!mDb.Execute(sql, values))
            throw VbError(VbErr::DbFailure, mDb.LastError());
    }

    QDateTime date(const char *name) const { return vb::CDate(field(name)); }
    // A column of the saved bill's row: what was stored, not what the fields show after the save.
    QString saved(const char *column) const
    {
        const auto table = SqlName::From(mBill.TableName);
        const auto name = SqlName::From(QString::fromLatin1(column));
        // An unsaved bill, a table without the column and a NULL value all read as empty text. A
        // bill table without RelID therefore counts as having no plan, where a plain SELECT would
        // fail.
        if (mBill.ID <= 0 || !table || !name || !mDb.HasColumn(mBill.TableName, name->Text()))
            return {};
        const QVariant v = mDb.Scalar(SqlName::Fill(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?"), {*name, *table}), {mBill.ID});
        return v.isNull() ? QString() : v.toString();
    }

    void repair()
    {
        const qint64 id = mBill.ObjID;
        if (id <= 0)
            return;
        const QDateTime begin = date("WXDate");
        const QDateTime end = date("WXEndDate");
        // Every month the repair touches gets its good days again, across years too; a bill
        // without a start day has no month to count.
        if (begin.isValid()) {
            const QDate last = end.isValid() && end.date() > begin.date() ? end.date() : begin.date();
            // Stepping starts on the first of the month so the last month is not lost. From 20
            // November to 5 January it visits November, December and January; stepping from the
            // 20th would reach 20 January, past the end, and skip that month.
            for (QDate m(begin.date().year(), begin.date().month(), 1); m <= last; m = m.addMonths(1))
                mdlRpt::CalcEquipTJOne(mDb, QStringLiteral("WHDays"), id, m.year(), m.month(), 0);
        }
        const qint64 plan = qint64(vb::Val(saved("RelID")));
        if (plan != 0)
            mdlRpt::UpdatJHAllByID(mDb, QStringLiteral("Equip_WXJH"), end, plan);
        mdlRpt::UpdateEquipMentState(mDb, field("WXState"), id);
        exec(QStringLiteral("UPDATE EquipMent SET WXState = ? WHERE ID = ?"), {field("WXState"), id});
        QString code = saved("BillCode");
        if (code.isEmpty())
            code = field("BillCode");
        // Mode 0 works with the bill code and level passed in, so the level is filled from the
        // bill beforehand.
        QString level = field("BYType");
        if (!code.isEmpty())
            mdlRpt::UpdateEquipMentBYState(mDb, 0, id, code, level, end);
    }
    void inspection()
    {
        const QString state = field("JYState");
        const QDateTime day = date("JYDate");
        for (const QStringList &row : mBill.DetailRows) {
            const qint64 id = asset(row);
            // Each row names its own plan, and 0 means the asset was inspected without one.
            const qint64 plan = qint64(vb::Val(cell(row, "RelID")));
            if (plan != 0)
                mdlRpt::UpdatJHAllByID(mDb, QStringLiteral("Equip_JYJH"), day, plan);
            mdlRpt::UpdateEquipMentState(mDb, state, id);
            exec(QStringLiteral("UPDATE EquipMent SET JYZSCode = ?, JYState = ?, JYResult = ? WHERE ID = ?"),
                 {cell(row, "ZSCode"), state, cell(row, "JYResult"), id});
            // Has to come after the plan was moved on above, because it copies the plan's last and
            // next days to the asset. Called earlier, it would copy the days from before this
            // inspection.
            mdlRpt::UpdateEquipMentJYDate(mDb, id, plan);
        }
    }
    // Here the bill is itself the plan, so its own table and ID are what gets recomputed.
    void plan()
    {
        if (mBill.ID > 0)
            mdlRpt::UndateJHState(mDb, mBill.TableName, mBill.ID);
    }
    void use()
    {
        // The start day picks the month to recount, so a bill without a readable one changes no
        // statistics.
        const QDateTime begin = date("SYBeginDate");
        if (!begin.isValid())
            return;
        for (const QStringList &row : mBill.DetailRows)
            mdlRpt::CalcEquipTJOne(mDb, QStringLiteral("SYDays"), asset(row), begin.date().year(), begin.date().month(), 0);
    }
    void running()
    {
        const QDateTime day = date("DateL");
        if (mBill.ObjID <= 0 || !day.isValid())
            return;
        for (const char *item : {"yzhours", "xclydays"})
            mdlRpt::CalcEquipTJOne(mDb, QString::fromLatin1(item), mBill.ObjID, day.date().year(), day.date().month(), 0);
        // Filled by the call but not used afterwards. Mode 1 finds the bill code itself, hence the
        // empty one passed in.
        QString level;
        mdlRpt::UpdateEquipMentBYState(mDb, 1, mBill.ObjID, {}, level, day);
    }
    void quantities(bool backAtBase)
    {
        for (const QStringList &row : mBill.DetailRows) {
            const qint64 id = asset(row);
            mdlDoc::CalcEquipSBAmount(mDb, id, 0, 0);
            // Set for record type 6073, where each asset also goes back to the base and takes its
            // row's IOState as its state.
            if (backAtBase)
                exec(QStringLiteral("UPDATE EquipMent SET ProjName = '基地', Address = '基地', UseState = ? WHERE ID = ?"),
                     {cell(row, "IOState"), id});
        }
    }
    void transfer()
    {
        const QString state = field("DBState");
        const QVariant group = mBill.ListData.value(QStringLiteral("groupid"));
        // Without a chosen list entry the group becomes -1, and the test below then leaves the
        // asset's group alone.
        const qint64 groupID = group.isValid() ? group.toLongLong() : -1;
        for (const QStringList &row : mBill.DetailRows) {
            const qint64 id = asset(row);
            // Keeper, department and group change once the transfer is completed; the transfer
            // state itself is written on every save. An empty new department leaves the old one in
            // place.
            if (state == QStringLiteral("已完成")) {
                // The keeper is written also when empty.
                if (field("NewDepartMent").isEmpty())
                    exec(QStringLiteral("UPDATE EquipMent SET BGMan = ? WHERE ID = ?"), {field("NewBGMan"), id});
                else
                    exec(QStringLiteral("UPDATE EquipMent SET BGMan = ?, UseDepartMent = ? WHERE ID = ?"),
                         {field("NewBGMan"), field("NewDepartMent"), id});
                if (groupID > 0)
                    exec(QStringLiteral("UPDATE EquipMent SET GroupID = ? WHERE ID = ?"), {groupID, id});
            }
            exec(QStringLiteral("UPDATE EquipMent SET DBState = ? WHERE ID = ?"), {state, id});
        }
    }
    void scrapping()
    {
        // A bill without the field is an error here, so it cannot pass for one that keeps its
        // assets.
        if (!hasField("DelFlag"))
            throw VbError(VbErr::ItemNotFound, QStringLiteral("没有字段 DelFlag"));
        const bool remove = int(vb::Val(field("DelFlag"))) == 1;
        // If the user declined the removal, the bill writes nothing to the assets, not even the
        // reason or state.
        if (remove && !mBill.RemoveScrapped)
            return;
        // Taken once so all rows of the bill, in both tables, get the same scrap time.
        const QDateTime now = vb::Clock::Now();
        for (const QStringList &row : mBill.DetailRows) {
            const qint64 id = asset(row);
            QString state = cell(row, "UseState");
            // An asset in good order becomes one waiting to be scrapped; other states are kept as
            // entered.
            if (state == QStringLiteral("完好"))
                state = QStringLiteral("待报废");
            const QString reason = cell(row, "DelReason");
            // Runs before the copy below, so the scrap table receives the new reason, state and
            // date along with the other columns.
            exec(QStringLiteral("UPDATE EquipMent SET DelReason = ?, UseState = ?, DelDate = ? WHERE ID = ?"),
                 {reason, state, now, id});
            exec(QStringLiteral("UPDATE Equip_BF SET DelReason = ?, UseState = ?, DelDate = ? WHERE ObjID = ?"),
                 {reason, state, now, id});
            if (!remove)
                continue;
            // An asset removed by an earlier save of the bill keeps the copy made then.
            if (!mDb.Scalar(QStringLiteral("SELECT ID FROM EquipMent WHERE ID = ?"), {id}).isValid())
                continue;
            // The scrap table keeps the asset's copy, under the asset's own ID, before it goes.
            exec(QStringLiteral("DELETE FROM Equip_BF WHERE ObjID = ? OR ID = ?"), {id, id});
            // The one argument fills both %1, which keeps target and source columns in the same
            // order. The asset's ID goes in twice, as ID and as ObjID.
            exec(QStringLiteral("INSERT INTO Equip_BF (ID, ObjID, %1) SELECT ID, ID, %1 FROM EquipMent WHERE ID = ?")
                     .arg(kScrapColumns),
                 {id});
            exec(QStringLiteral("DELETE FROM EquipMent WHERE ID = ?"), {id});
            // A log entry that cannot be written fails the save, so no asset is removed without a
            // trace.
            if (!mdlJxc::AddLogInfoEx(cell(row, "Code"), QStringLiteral("报废设备"), QStringLiteral("报废"), 1))
                throw VbError(VbErr::DbFailure, mDb.LastError());
        }
    }

private:
    DbTool &mDb;
    const EquipmentBill &mBill;
};

} // namespace

QString ScrapRemovalQuestion()
{
    return QStringLiteral("以下报废设备将从主设备表中删除，删除后可以在报废查询中查询这些报废的设备,是否从主设备表中移除这些设备？");
}

// A missing flag counts as 0 and gives false, whereas scrapping() throws for it.
bool RemovesScrappedAssets(int gridType, const QHash<QString, QString> &fields)
{
    return gridType == 6074 && int(vb::Val(fields.value(QStringLiteral("delflag")))) == 1;
}

bool ApplyEquipmentRules(DbTool &db, const EquipmentBill &bill, QString &error)
{
    Run run(db, bill);
    try {
        // Record types not listed have no rules and succeed unchanged.
        switch (bill.GridType) {
        case 6003: run.repair(); break;
        case 6021:
        case 6025: run.plan(); break;
        case 6022: run.inspection(); break;
        case 6026: run.use(); break;
        case 6060: run.running(); break;
        case 6027:
        case 6038: run.quantities(false); break;
        case 6073: run.quantities(true); break;
        case 6053:
        case 6082: run.transfer(); break;
        case 6074: run.scrapping(); break;
        default: break;
        }
    } catch (const VbError &e) {
        error = e.Text;
        return false;
    }
    return true;
}

} // namespace mdlRecords
