/*
 * Edits rows of Sys_Info, with each public function running its checks and its one write inside
 * the same transaction. A failed check returns its message at once and leaves the transaction
 * uncommitted; once the write has been tried, finish commits or rolls back and turns the outcome
 * into the returned text.
 */
#include "admin/company_info.h"

#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"

#include <QStringList>

namespace CompanyInfo {

namespace {

// Another row whose code equals `code` in any letter case.
bool codeTaken(DbTool &db, const QString &code, int exceptID)
{
    // The ID condition lets a row keep its own code when it is saved again. AddRow passes 0, which
    // it never gives out as an ID.
    return db.Scalar(QStringLiteral("SELECT count(*) FROM Sys_Info WHERE lower(Code) = lower(?) AND ID <> ?"),
                     {code, exceptID})
               .toInt()
           > 0;
}

QString checkCode(DbTool &db, const QString &code, int exceptID)
{
    if (code.trimmed().isEmpty())
        return QStringLiteral("编码不能为空！");
    if (codeTaken(db, code, exceptID))
        return QStringLiteral("编码[") + code + QStringLiteral("]已经存在！");
    return {};
}

QString finish(DbTool &db, Transaction &trans, bool ok)
{
    if (!ok) {
        // Read before the rollback, which works on the same connection and could replace the error
        // text.
        const QString error = db.LastError();
        trans.Rollback();
        return error;
    }
    return trans.Commit() ? QString() : db.LastError();
}

} // namespace

QString SaveField(DbTool &db, int id, const QString &column, const QString &value)
{
    // A column name cannot be bound as a parameter and becomes part of the SQL text, so only these
    // three names get that far.
    static const QStringList kColumns{QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Cont")};
    if (!kColumns.contains(column))
        return QStringLiteral("该列不能修改");
    Transaction trans(db);
    if (!trans.IsActive())
        return db.LastError();
    if (column == QStringLiteral("Code")) {
        if (QString error = checkCode(db, value, id); !error.isEmpty())
            return error;
    }
    qint64 changed = 0;
    const bool ok = db.Execute(SqlName::Fill(QStringLiteral("UPDATE Sys_Info SET %1 = ? WHERE ID = ?"), {SqlName::Checked(column)}),
                               {value, id}, &changed);
    // An UPDATE that matches no row still succeeds, so the row count is what tells that the row is
    // gone.
    if (ok && changed == 0)
        return QStringLiteral("该参数已经被删除！");
    return finish(db, trans, ok);
}

QString AddRow(DbTool &db, const QString &code, int &newID)
{
    Transaction trans(db);
    if (!trans.IsActive())
        return db.LastError();
    if (QString error = checkCode(db, code, 0); !error.isEmpty())
        return error;
    // An empty table gives 0 + 1 = 1, and a highest ID of 7 gives 8; gaps below the highest are
    // not refilled. A result of 0 skips the INSERT and is reported as a failure.
    newID = db.Scalar(QStringLiteral("SELECT COALESCE(max(ID), 0) + 1 FROM Sys_Info")).toInt();
    const bool ok = newID > 0
                    && db.Execute(QStringLiteral("INSERT INTO Sys_Info (ID, Code, Name, IsOrg, Cont) VALUES (?, ?, ?, 0, '')"),
                                  {newID, code.trimmed(), code.trimmed()});
    return finish(db, trans, ok);
}

QString DeleteRow(DbTool &db, int id)
{
    Transaction trans(db);
    if (!trans.IsActive())
        return db.LastError();
    // A null IsOrg counts as 0, so such a row can be deleted.
    if (db.Scalar(QStringLiteral("SELECT COALESCE(IsOrg, 0) FROM Sys_Info WHERE ID = ?"), {id}).toInt() == 1)
        return QStringLiteral("不能删除系统初始化数据！");
    return finish(db, trans, db.Execute(QStringLiteral("DELETE FROM Sys_Info WHERE ID = ?"), {id}));
}

} // namespace CompanyInfo
