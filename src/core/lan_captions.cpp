/*
 * Stores window captions in the language database and reads their translations back. SerialLan
 * finds or makes an object's FrmList row and passes its ID to the registered walker;
 * SetLanCtrlCaption and LoadLanDict then write and read the FrmDetail rows under that ID. Each of
 * these three gets its connection from LanDb and returns without effect when that is null.
 */
#include "core/lan_captions.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"

#include <QObject>

namespace mdlReg {

namespace {

// Built on first use, so a walker can be registered at any point of the start-up.
LanWalker &Walker()
{
    static LanWalker walker;
    return walker;
}

// The language database, opened again when it has dropped; null when it was never set up (the
// second language is off or its file is missing).
DbTool *LanDb()
{
    if (!gDbLan)
        return nullptr;
    if (gDbLan->IsOpen())
        return gDbLan.get();
    // A dropped connection is reopened only while gvarLanMul is 1; one that is still open is used
    // whatever that flag says.
    if (gvarLanMul != 1 || !gDbLan->Open())
        return nullptr;
    return gDbLan.get();
}

// Bill windows are told apart by their class, whatever their variant code.
bool IsBillWindow(const QObject *target)
{
    return target->inherits("dlgOrder") || target->objectName() == QLatin1String("dlgOrder");
}

void LogFailure(const QString &proc, const QString &context, const DbTool &db)
{
    mdlFile::WriteErrLog(QStringLiteral("mdlSystem"), proc, context, 0, db.LastError());
}

// The FrmList ID of `code`, made with `name` when missing and `make` is set; 0 when there is none.
int ObjectID(DbTool &db, const QObject *target, const QString &code, const QString &name, bool make)
{
    const QString select = QStringLiteral("SELECT * FROM FrmList WHERE Code = ?");
    auto rs = db.OpenRecordset(select, {code});
    if (!rs) {
        LogFailure(QStringLiteral("SerialLan"), QString(), db);
        return 0;
    }
    if (rs->RecordCount() > 0) {
        const int id = int(rs->Number(QStringLiteral("ID")));
        // The stored name is compared first, so an unchanged one costs no write. A failed rename
        // is logged but the row's ID is still returned, since the row itself is usable.
        if (make && gvarLanDebug == 1 && IsBillWindow(target) && rs->Text(QStringLiteral("Name")) != name) {
            if (!db.Execute(QStringLiteral("UPDATE FrmList SET Name = ? WHERE ID = ?"), {name, id}))
                LogFailure(QStringLiteral("SerialLan"), QString(), db);
        }
        return id;
    }
    if (!make)
        return 0;
    // Begun before the ID is drawn: on PostgreSQL GetNewID locks the table's numbering only inside
    // a transaction, and holds it until the commit.
    Transaction trans(db);
    const int id = mdlIndex::GetNewID(db, QStringLiteral("FrmList"), QStringLiteral("ID"));
    if (!db.Execute(QStringLiteral("INSERT INTO FrmList (ID, OrderNo, Code, Name) VALUES (?, ?, ?, ?)"),
                    {id, id, code, name})
        || !trans.Commit()) {
        LogFailure(QStringLiteral("SerialLan"), QString(), db);
        return 0;
    }
    return id;
}

} // namespace

void SetLanWalker(LanWalker walker)
{
    Walker() = std::move(walker);
}

void SerialLan(QObject *target, const QString &code, const QString &name, bool load)
{
    if (!target)
        return;
    DbTool *db = LanDb();
    if (!db)
        return;
    // Collecting (load false) becomes make true, so applying never adds a row. An ID of 0 covers
    // both a missing row and a failed statement, and either way the walker is not called.
    const int objID = ObjectID(*db, target, code, name, !load);
    if (objID == 0 || !Walker())
        return;
    Walker()(target, objID, load);
}

void SetLanCtrlCaption(int objID, const QString &code, const QString &name, const QString &title)
{
    DbTool *db = LanDb();
    if (!db)
        return;
    // Used only as context for the error log; the statements below bind their values instead.
    const QString context = QStringLiteral("Select * From FrmDetail Where Code='") + code
                            + QStringLiteral("' And ObjID=") + QString::number(objID);
    Transaction trans(*db);
    const QVariant found = db->Scalar(QStringLiteral("SELECT count(*) FROM FrmDetail WHERE Code = ? AND ObjID = ?"),
                                      {code, objID});
    // count(*) gives a row even when nothing matches, so an invalid value means that the query
    // failed, not that the caption is new.
    if (!found.isValid()) {
        LogFailure(QStringLiteral("SetLanCtrlCaption"), context, *db);
        return;
    }
    if (found.toLongLong() > 0)
        return;
    const int id = mdlIndex::GetNewID(*db, QStringLiteral("FrmDetail"), QStringLiteral("ID"));
    // A new row takes name for both Name and Caption, and its ID also serves as OrderNo.
    if (!db->Execute(QStringLiteral("INSERT INTO FrmDetail (ID, OrderNo, ObjID, Code, Name, Caption, Title) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {id, id, objID, code, name, name, title})
        || !trans.Commit())
        LogFailure(QStringLiteral("SetLanCtrlCaption"), context, *db);
}

vb::OrderedDict<QString> LoadLanDict(int objID)
{
    vb::OrderedDict<QString> dict;
    DbTool *db = LanDb();
    if (!db)
        return dict;
    // The rows in the order they were made, so the first one made decides between duplicates.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Code, Title FROM FrmDetail WHERE ObjID = ? ORDER BY ID"), {objID});
    if (!rs)
        return dict;
    for (; !rs->IsEOF(); rs->MoveNext())
        dict.Add(rs->Text(QStringLiteral("Code")), rs->Text(QStringLiteral("Title")));
    return dict;
}

} // namespace mdlReg
