/*
 * Reads the options of Pub_ParmSet into the cache gdicParmSet and converts them from there into
 * globals. A table of codes, conversions and targets drives the conversion. LoadSysParms does this
 * as a whole and first tries to refill an empty table, from the temporary database or else with
 * default rows. GetParm and SetParm work on the cache and the table but do not set the globals, so
 * a changed option reaches its global when LoadSysParms runs again. GetMonthDays stands apart as a
 * plain calendar helper.
 */
#include "core/account_parms.h"
#include "core/hotel_charging.h"

#include "core/globals.h"
#include "core/sys_databases.h"
#include "core/definition_copy.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/sys/ordered_dict.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"

#include <QDate>

namespace mdlSystem {

namespace {

const QString kTable = QStringLiteral("Pub_ParmSet");

// How an option's text becomes its global.
enum class Take {
    Whole,       // converted to a whole number; a text that is no number leaves the global alone
    Leading,     // the leading number, rounded
    LeadingReal, // the leading number as it is
    LeadingText, // the leading number, rounded, held as its text
    Text,        // as stored
    Zero,        // always 0, whatever is stored
};

// The conversion decides which pointer must be set: whole for Whole, Leading and Zero, real for
// LeadingReal, text for LeadingText and Text. applyOption uses that pointer without a test, so a
// new row with the wrong one filled crashes at loading.
struct Option {
    const char *code;
    Take take;
    int *whole = nullptr;
    double *real = nullptr;
    QString *text = nullptr;
    int absent = 0; // the value of a Leading option whose code the table lacks
};

// In the order they are read.
const Option kOptions[] = {
    {"Cess", Take::LeadingReal, nullptr, &gdblCess},
    {"NeedAudit", Take::Whole, &glngNeedAudit},
    {"AuditSame", Take::Whole, &glngAuditSame},
    {"AllowSameMakeOrder", Take::Whole, &glngAllowSameMakeOrder},
    {"OnlySeeMe", Take::Whole, &glngOnlySeeMe},
    {"YYCheck", Take::Whole, &glngYYCheck},
    {"DelState", Take::Whole, &glngDelState},
    {"PrintOne", Take::Whole, &glngPrintOne},
    {"PrintFlagAuth", Take::Whole, &glngPrintFlagAuth},
    {"UseSysUGruopDept", Take::Whole, &glngUseSysUGruopDept},
    {"UseDftDept", Take::Whole, &glngUseDftDept},
    {"OnlySeeDept", Take::Whole, &glngOnlySeeDept},
    {"OnlyOperMe", Take::Whole, &glngOnlyOperMe},
    {"PrintExec", Take::Whole, &glngPrintExec},
    {"AllowZeroKC", Take::Whole, &glngAllowZeroKC},
    {"AllowFKCJZ", Take::Whole, &glngAllowFKCJZ},
    {"THAutoCalcDD", Take::Whole, &glngTHAutoCalcDD},
    {"GoodsPriceCalcType", Take::Leading, &glngGoodsPriceCalcType},
    {"AutoBuildLLD", Take::Leading, &glngAutoBuildLLD},
    {"StrBarCodeMode", Take::Text, nullptr, nullptr, &gstrBarCodeMode},
    {"AmountLen", Take::Leading, &glngAmountLen},
    {"MoneyLen", Take::Leading, &glngMoneyLen},
    {"ZDDays", Take::Leading, &glngZDDays, nullptr, nullptr, 22},
    {"WHDays", Take::Leading, &glngWHDays, nullptr, nullptr, 22},
    {"UseZRDaysLY", Take::Leading, &glngUseZRDaysLY},
    {"UseZRDaysWH", Take::Leading, &glngUseZRDaysWH},
    {"ImgSaveMode", Take::Zero, &glngImgSaveMode},
    {"ServerFTP", Take::Text, nullptr, nullptr, &gstrServerFTP},
    {"ServerHTTP", Take::Text, nullptr, nullptr, &gstrServerHTTP},
    {"FtpUser", Take::Text, nullptr, nullptr, &gstrFtpUser},
    {"FtpPwd", Take::Text, nullptr, nullptr, &gstrFtpPwd},
    {"ImgPath", Take::Whole, &glngImgPath},
    {"ServerSharePath", Take::Text, nullptr, nullptr, &gstrServerSharePath},
    {"SoftVerPath", Take::Text, nullptr, nullptr, &gstrSoftVerPath},
    {"SoftVerDB", Take::Leading, &glngSoftVerDB},
    {"SoftVerUser", Take::Text, nullptr, nullptr, &gstrSoftVerUser},
    {"SoftVerPwd", Take::Text, nullptr, nullptr, &gstrSoftVerPwd},
    {"UseServerShare", Take::LeadingText, nullptr, nullptr, &gstrUseServerShare},
    {"FileSaveToDB", Take::Leading, &glngFileSaveToDB},
    {"UsePermGroup", Take::Leading, &glngUsePermGroup},
};

// The rows a repaired table starts with, all with ParentID 1.
const std::pair<const char *, const char *> kDefaultRows[] = {
    {"NeedAudit", "1"}, {"AllowSameMakeOrder", "1"}, {"AllowZeroKC", "1"},
    {"AllowFKCJZ", "1"}, {"THAutoCalcDD", "1"}, {"GoodsPriceCalcType", "0"},
    {"AutoBuildLLD", "0"}, {"AmountLen", "2"}, {"MoneyLen", "2"},
};

// Takes the number at the start of the text and rounds it: "2.7x" gives 2.7 and then 3.
int leadingWhole(const QString &text)
{
    return int(vb::CLng(vb::Val(text)));
}

// Reads only the cache, so fillCache must have run before.
void applyOption(const Option &o)
{
    const QString code = QString::fromLatin1(o.code);
    // Asked separately, because the text alone does not tell a missing code from one stored empty.
    const bool present = gdicParmSet.Exists(code);
    const QString text = gdicParmSet.value(code);
    switch (o.take) {
    case Take::Whole: {
        // A missing code resets the global to 0, unlike an unreadable text, which leaves the
        // earlier value in place.
        if (!present) {
            *o.whole = 0;
            break;
        }
        bool ok = false;
        // The whole text must be a number: "1.0" gives 1, but "12x" fails here although a Leading
        // option would take 12 from it.
        const double d = text.trimmed().toDouble(&ok);
        if (ok)
            *o.whole = int(vb::CLng(d));
        break;
    }
    case Take::Leading:
        *o.whole = present ? leadingWhole(text) : o.absent;
        break;
    case Take::LeadingReal:
        *o.real = vb::Val(text);
        break;
    case Take::LeadingText:
        *o.text = QString::number(leadingWhole(text));
        break;
    case Take::Text:
        *o.text = text;
        break;
    case Take::Zero:
        *o.whole = 0;
        break;
    }
}

// Fills the cache from the rows in ID order; the first row of a code wins.
void fillCache(Recordset &rs)
{
    // The order of the query decides which row wins when a code occurs twice.
    for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
        const QString code = rs.Text(QStringLiteral("Code"));
        if (!code.isEmpty())
            gdicParmSet.Add(code, rs.Text(QStringLiteral("Value")));
    }
}

} // namespace

// Reads the table up to three times, with a repair after the first and the second empty read. When
// it gives up, the cache is empty, the globals keep their earlier values and the hotel charging is
// not loaded.
void LoadSysParms()
{
    std::unique_ptr<Recordset> rs;
    for (int attempt = 0;; ++attempt) {
        gdicParmSet.Clear();
        // Rows under parent 0 are read too, because SetParm inserts without a parent and the table
        // declared below defaults it to 0. The repair rows stand under parent 1.
        rs = gDbData ? gDbData->OpenRecordset(QStringLiteral(
                           "SELECT * FROM Pub_ParmSet WHERE ParentID = 1 OR ParentID = 0 ORDER BY ID"))
                     : nullptr;
        if (!rs) {
            ui::Tell(QStringLiteral("检测到数据库结构过旧，可能需要升级,请联系开发商升级数据库！"), ui::vbExclamation);
            return;
        }
        if (rs->RecordCount() > 0)
            break;
        // Stops the loop when two repairs have still left no rows.
        if (attempt == 2)
            return;
        if (!gDbTemp)
            OpenDbTemp();
        // Copying from the temporary database comes first; the built-in rows are used only when it
        // cannot be opened or the copy fails.
        const bool copied = gDbTemp && gDbTemp->IsOpen() && DBUpdateTableSysToAdo(*gDbTemp, kTable);
        if (!copied) {
            ui::Tell(QStringLiteral("系统检测到您的配置文件[") + QStringLiteral("tmpqx.sys")
                           + QStringLiteral("]不是最新版本！请联系我们升级最新版本！"),
                       ui::vbExclamation);
            InitParmSet();
        }
    }
    // The cache must be complete before the options are applied, as they take their texts from it
    // and not from the recordset.
    fillCache(*rs);
    for (const Option &o : kOptions)
        applyOption(o);
    mdlHotelCharging::Load();
}

// Looks in the cache only. A missing code is stored with the default, so a plain read can add a
// row to the table. The default is returned even when storing fails, and the next call then tries
// again.
QString GetParm(const QString &code, const QString &dft)
{
    if (const QString *value = gdicParmSet.Item(code))
        return *value;
    SetParm(code, dft);
    return dft;
}

// Updates the row of the code and inserts one when the update touched none. A failed update ends
// the attempt at once and leaves the cache as it was.
bool SetParm(const QString &code, const QString &value)
{
    if (!gDbData)
        return false;
    DbTool &db = *gDbData;
    // Two tries: when the insert fails because another workstation has just added the code,
    // the second try updates that row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        qint64 changed = 0;
        if (!db.Execute(QStringLiteral("UPDATE Pub_ParmSet SET Value = ? WHERE Code = ?"), {value, code}, &changed))
            return false;
        bool stored = changed > 0;
        // Only code and value are given; the other columns take the table's defaults.
        if (!stored)
            stored = db.Execute(QStringLiteral("INSERT INTO Pub_ParmSet (Code, Value) VALUES (?, ?)"), {code, value});
        if (stored) {
            // The cache follows only after the database has taken the value. The old entry is
            // removed first, since adding a code already present keeps its first value.
            gdicParmSet.Remove(code);
            gdicParmSet.Add(code, value);
            return true;
        }
    }
    return false;
}

// Two separate repairs: an existing table gets the default rows, a missing one is created without
// rows and the user is told.
void InitParmSet()
{
    if (!gDbData)
        return;
    DbTool &db = *gDbData;
    if (db.HasTable(kTable)) {
        // The condition is never true, so the recordset has the table's columns but no rows and
        // serves only for adding.
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Pub_ParmSet WHERE 1 = -1"));
        if (!rs)
            return;
        for (const auto &[code, value] : kDefaultRows)
            AddParmRow(*rs, 1, QString::fromLatin1(code), QString::fromLatin1(value));
        return;
    }
    // The table as the account-set template declares it.
    db.Execute(Dialect::SchemaText(db.DBType, QStringLiteral("CREATE TABLE Pub_ParmSet ("
                                                             "ParentID INTEGER DEFAULT 0, "
                                                             "ID INTEGER DEFAULT 0, "
                                                             "Code CITEXT COLLATE zhci NOT NULL PRIMARY KEY, "
                                                             "Name CITEXT COLLATE zhci, "
                                                             "OrderNo INTEGER DEFAULT 0, "
                                                             "Value TEXT DEFAULT '0', "
                                                             "IsSys INTEGER DEFAULT 0)")));
    db.ForgetSchema();
    ui::Tell(QStringLiteral("系统参数表不存在，请联系开发商索取最新版本数据库！"), ui::vbOKOnly | ui::vbExclamation);
}

// The recordset must be open on the parameter table and accept new rows. The caller keeps it and
// can add several rows in turn.
bool AddParmRow(Recordset &rs, int parentID, const QString &code, const QString &value)
{
    rs.AddNew();
    rs.SetValue(QStringLiteral("Code"), code);
    rs.SetValue(QStringLiteral("ParentID"), parentID);
    rs.SetValue(QStringLiteral("Value"), value);
    if (rs.Update())
        return true;
    // Withdraws the refused row so that the next AddNew on the same recordset does not meet it.
    rs.CancelUpdate();
    return false;
}

int GetMonthDays(int year, int month)
{
    // The day before the first of the next month; month 12 rolls into January of the next year.
    const QDate first(year, 1, 1);
    // QDate knows no year 0, so that year gives 0 days.
    if (!first.isValid())
        return 0;
    // For February 2024, 1 January plus 2 months is 1 March, and the day before is the 29th, so
    // leap years come out of the calendar itself.
    return first.addMonths(month).addDays(-1).day();
}

} // namespace mdlSystem
