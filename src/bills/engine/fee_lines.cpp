#include "bills/engine/fee_lines.h"

#include "bills/engine/engine_run.h"
#include "bills/engine/rel_order_exec.h"
#include "bills/engine/row_lookups.h"
#include "bills/model/cls_fee.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/row_ids.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <memory>
#include <vector>

namespace mdlJxc {

namespace {

const QString kContext = QStringLiteral("cOrder");

void check(DbTool &db, bool ok)
{
    if (!ok)
        throw VbError(VbErr::DbFailure, db.LastError());
}

// The table of the lines; a name that could change the statement is refused.
SqlName checkTable(const QString &table)
{
    const auto name = SqlName::From(table);
    if (!name)
        throw VbError(VbErr::DbFailure, QStringLiteral("无效的明细表名：") + table);
    return *name;
}

// The bill's stored lines go; an empty row set of the table to append to.
std::unique_ptr<Recordset> clearLines(DbTool &db, const QString &table, const QString &code)
{
    check(db, db.Execute(SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE BillCode = ?"), {checkTable(table)}), {code}));
    auto rs = OpenEmptyRows(db, table);
    check(db, rs != nullptr);
    return rs;
}

// The values of one line into the new row, each by its key: numbers by their leading number
// (12.5元 gives 12.5, 1,200 gives 1), dates when the text is one and today otherwise, anything
// else as it stands. Keys naming no column are passed over.
void valuesIntoRow(const KeyedLine &line, Recordset &rs)
{
    for (const KeyedLine::Value &value : line.Values()) {
        const QString key = value.Key.trimmed();
        const int index = key.isEmpty() ? -1 : rs.FieldIndex(key);
        if (index < 0)
            continue;
        const int type = rs.FieldType(index);
        if (AdoType::IsNumeric(type))
            rs.SetValue(index, vb::Val(value.Text));
        else if (AdoType::IsDate(type))
            rs.SetValue(index, vb::IsDate(value.Text) ? QVariant(vb::CDate(value.Text)) : QVariant(vb::Clock::Today()));
        else
            rs.SetValue(index, value.Text);
    }
}

void setIfPresent(Recordset &rs, const QString &column, const QVariant &value)
{
    if (rs.HasField(column))
        rs.SetValue(column, value);
}

// Stores the lines (all of them, or those that hold a fee line or a value); `each` sees every
// stored line's fee line (null for voucher lines) after the values and before the row is written.
template <class Each>
void storeLines(DbTool &db, const QString &code, std::span<const KeyedLine> lines, const QString &table,
                bool feeLines, Each &&each)
{
    auto rs = clearLines(db, table, code);
    std::vector<const KeyedLine *> stored;
    for (const KeyedLine &line : lines)
        if (!feeLines || line.Fee || !line.IsBlank())
            stored.push_back(&line);
    if (stored.empty())
        return;
    // The lines of one bill take consecutive IDs; on a file set the engine numbers them so.
    const bool engineKeys = RowIds::EngineNumbers(db, table);
    int id = engineKeys ? 0 : mdlIndex::ClaimNewIDs(db, table, int(stored.size()));
    for (const KeyedLine *line : stored) {
        std::shared_ptr<clsFee> fee;
        if (feeLines)
            fee = line->Fee ? line->Fee : std::make_shared<clsFee>();
        rs->AddNew();
        valuesIntoRow(*line, *rs);
        if (fee) {
            setIfPresent(*rs, QStringLiteral("FeeType"), fee->FeeType);
            setIfPresent(*rs, QStringLiteral("FeeName"), fee->FeeName);
            setIfPresent(*rs, QStringLiteral("RelOrderType"), fee->RelOrderType);
        }
        rs->SetValue(QStringLiteral("BillCode"), code);
        rs->SetValue(QStringLiteral("ID"), engineKeys ? QVariant() : QVariant(id++));
        check(db, rs->Update());
        each(fee);
    }
}

} // namespace

bool SaveFee(const QString &code, std::span<const KeyedLine> lines, int type, const QString &table)
{
    return OnAccountSet(QStringLiteral("SaveFee"), kContext,
                        [&](DbTool &db) { return SaveFee(db, code, lines, type, table); });
}

bool SaveFee(DbTool &db, const QString &code, std::span<const KeyedLine> lines, int type, const QString &table)
{
    return RunInTransaction(db, QStringLiteral("SaveFee"), kContext, [&](DbTool &) {
        // What the lines settle is recounted once all of them are stored.
        std::vector<std::shared_ptr<clsFee>> settling;
        storeLines(db, code, lines, table, true, [&](const std::shared_ptr<clsFee> &fee) {
            fee->BillCode = code;
            if (!fee->RelBillCode.isEmpty())
                settling.push_back(fee);
        });
        for (const auto &fee : settling)
            if (!UpdateRelOrderByFee(db, fee->RelBillCode, type, fee->RelOrderType, fee->Remark))
                throw AlreadyLogged();
    });
}

bool SaveCWDetail(const QString &code, std::span<const KeyedLine> lines, int type, const QString &table)
{
    return OnAccountSet(QStringLiteral("SaveCWDetail"), kContext,
                        [&](DbTool &db) { return SaveCWDetail(db, code, lines, type, table); });
}

bool SaveCWDetail(DbTool &db, const QString &code, std::span<const KeyedLine> lines, int, const QString &table)
{
    return RunInTransaction(db, QStringLiteral("SaveCWDetail"), kContext, [&](DbTool &) {
        storeLines(db, code, lines, table, false, [](const std::shared_ptr<clsFee> &) {});
    });
}

bool AddFee(const QString &code, clsFee &fee, int type, const QString &table)
{
    return OnAccountSet(QStringLiteral("AddFee"), kContext,
                        [&](DbTool &db) { return AddFee(db, code, fee, type, table); });
}

bool AddFee(DbTool &db, const QString &code, clsFee &fee, int, const QString &table)
{
    return RunInTransaction(db, QStringLiteral("AddFee"), kContext, [&](DbTool &) {
        auto rs = clearLines(db, table, code);
        fee.BillCode = code;
        const bool engineKey = RowIds::EngineNumbers(db, table);
        fee.ID = engineKey ? 0 : mdlIndex::ClaimNewIDs(db, table, 1);
        rs->AddNew();
        fee.Serial(false, *rs);
        if (engineKey)
            rs->SetValue(QStringLiteral("ID"), QVariant());
        check(db, rs->Update());
        if (engineKey)
            fee.ID = int(RowIds::LastInserted(db));
    });
}

} // namespace mdlJxc
