/*
 * Fills the lists kept in memory for the program: drop-down dictionaries from the database passed
 * in, and units, currencies and the base currency from the open account set. InitSysComboList is
 * the wider load and ends by calling InitSysParms, which can also run by itself. Failed reads are
 * logged and not reported to the caller, so a dictionary may be left empty. GetRsByCode stands
 * apart: it looks up one record's ID and changes none of the shared lists.
 */
#include "fields/sys_combo_lists.h"

#include "core/account_parms.h"
#include "core/error_log.h"
#include "core/globals.h"
#include "core/sys_databases.h"
#include "fields/units_currencies.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"

#include <optional>

vb::OrderedDict<clsCalcParm> gdicTypeList;

namespace mdlSystem {

namespace {

const QString kModule = QStringLiteral("mdlSystem");

void logError(const QString &proc, const QString &text)
{
    mdlFile::WriteErrLog(kModule, proc, QString(), 0, text);
}

// Reads one conversion table into dict; returns the BaseUnit of the last row read.
QString loadUnits(const QString &table, vb::OrderedDict<clsUnit> &dict)
{
    static const QString proc = QStringLiteral("InitSysParms");
    // Cleared before the first check, so a load that fails leaves the dictionary empty and not
    // with the rows of an earlier load.
    dict.Clear();
    QString lastBase;
    if (!gDbData) {
        logError(proc, QStringLiteral("no account set is open"));
        return lastBase;
    }
    const std::optional<SqlName> name = SqlName::From(table);
    // A refused name and a failed statement both leave rs null; the check below covers both and
    // picks the text to log.
    auto rs = name ? gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Order By OrderNo"), {*name})) : nullptr;
    if (!rs) {
        logError(proc, name ? gDbData->LastError() : QStringLiteral("无效的表名或字段名：") + table);
        return lastBase;
    }
    // A missing column is logged once, ahead of the rows, and does not stop the load.
    for (const char *col : {"Name", "BaseUnit", "XS"}) {
        if (!rs->HasField(QLatin1String(col)))
            logError(proc, QStringLiteral("%1.%2 missing").arg(table, QLatin1String(col)));
    }
    for (; !rs->IsEOF(); rs->MoveNext()) {
        clsUnit u;
        u.BaseUnit = rs->Text(QStringLiteral("BaseUnit"));
        u.name = rs->Text(QStringLiteral("Name"));
        u.dXS = rs->Number(QStringLiteral("XS"));
        // A name loaded twice keeps its first row (the lower OrderNo).
        if (!dict.Add(QStringLiteral("K") + u.name, u))
            logError(proc, QStringLiteral("%1: %2 listed twice").arg(table, u.name));
        // Also set by a row that was refused as a duplicate: the base follows the table's last
        // row, not the dictionary's last entry.
        lastBase = u.BaseUnit;
    }
    return lastBase;
}

} // namespace

void InitSysComboList(DbTool &db)
{
    static const QString proc = QStringLiteral("InitSysComboList");
    if (gDbData)
        GetDBVer(*gDbData);
    gdicTypeList = vb::OrderedDict<clsCalcParm>();

    if (auto rs = db.OpenRecordset(QStringLiteral("Select * From Pub_TypeList Order By ID"))) {
        // Older databases lack some columns: they read as empty, which is what a missing
        // column means here.
        const bool readNotDropDown = glngDBVer > 12 && rs->HasField(QStringLiteral("NotDropDown"));
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString code = rs->Text(QStringLiteral("Code"));
            QString dataField = rs->Text(QStringLiteral("DataField"));
            if (dataField.isEmpty())
                dataField = QStringLiteral("ID");
            const QString tblName = rs->Text(QStringLiteral("tblName"));
            // Without the column, or at version 12 and below, the flag counts as 0 and the row is
            // kept.
            const int notDropDown = readNotDropDown ? int(vb::Round(vb::Val(rs->Text(QStringLiteral("NotDropDown"))))) : 0;
            // Skipped before the duplicate test, so such a row does not keep out a later one with
            // the same code.
            if (notDropDown != 0)
                continue;
            // Codes that differ only in case, such as Unit and unit, share one entry.
            const QString key = code.toLower();
            if (gdicTypeList.Exists(key))
                continue; // the row with the lowest ID stays
            gdicTypeList.Add(key, clsCalcParm{tblName, dataField, QStringLiteral("null"), {}, 0});
        }
    } else {
        logError(proc, db.LastError());
    }

    // Runs even when the list could not be read, as it works on gDbData and not on `db`.
    InitSysParms();
    glngSubVer = 6;
}

void InitSysParms()
{
    loadUnits(QStringLiteral("Sys_UnitTran"), gdicUnitTran);
    QString base = loadUnits(QStringLiteral("Sys_MoneyTran"), gdicMoneyTran);
    if (gDbData) {
        // Caught here so that the base currency below is still set when the parameters fail to
        // load.
        try {
            LoadSysParms();
        } catch (const VbError &e) {
            logError(QStringLiteral("InitSysParms"), e.Text);
        }
    }
    // Empty when the currency table could not be read, has no rows, or ends in a row without a
    // base.
    if (base.isEmpty())
        base = QStringLiteral("人民币");
    gstrBaseMoney = base;
}

int GetRsByCode(const QString &code, const QString &table)
{
    if (!gDbData)
        return 0;
    // The table name comes from the caller's code, never from typing; it must still name a table.
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name || !gDbData->HasTable(table))
        return 0;
    auto rs = gDbData->OpenRecordset(SqlName::Fill(QStringLiteral("Select * From %1 Where Code=?"), {*name}), {code});
    // No match gives 0, the same answer as a missing table or a failed statement, so the caller
    // cannot tell these apart.
    if (!rs || rs->IsEOF() || !rs->HasField(QStringLiteral("ID")))
        return 0;
    return int(vb::CLng(rs->Number(QStringLiteral("ID"))));
}

} // namespace mdlSystem
