#include "core/edit_versions.h"

#include "core/globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/clock.h"
#include "platform/sys/runtime.h"

#include <optional>

namespace mdlVersion {

namespace {

const QString kVersion = QStringLiteral("Version");
const QString kEditMan = QStringLiteral("EditMan");
const QString kEditTime = QStringLiteral("EditTime");
const QString kReopen = QStringLiteral("，请重新打开后再修改！");

QString what(Kind kind)
{
    return kind == Kind::Bill ? QStringLiteral("单据") : QStringLiteral("记录");
}

} // namespace

QString ChangedText(Kind kind, const QString &user, const QVariant &time)
{
    bool ok = false;
    const QDateTime when = time.typeId() == QMetaType::QDateTime ? time.toDateTime() : vb::CDate(time.toString(), &ok);
    const QString at = when.isValid() ? vb::DateTimeText(when) : time.toString();
    return what(kind) + QStringLiteral("已被[") + user + QStringLiteral("]在[") + at + QStringLiteral("]修改") + kReopen;
}

ClaimResult ClaimRow(DbTool &db, const QString &table, qint64 id, qint64 expected, Kind kind)
{
    ClaimResult result;
    const std::optional<SqlName> name = SqlName::From(table);
    if (!name) {
        result.Text = QStringLiteral("无效的表名：") + table;
        return result;
    }
    if (!db.HasColumn(table, kVersion)) {
        result.Outcome = Claim::Done;
        result.Version = expected;
        return result;
    }
    const QDateTime now = vb::Clock::Now();
    qint64 affected = 0;
    if (!db.Execute(SqlName::Fill(QStringLiteral("UPDATE %1 SET Version = COALESCE(Version, 0) + 1, EditMan = ?, EditTime = ? "
                                                 "WHERE ID = ? AND COALESCE(Version, 0) = ?"),
                                  {*name}),
                    {gstrUserName, now, id, expected}, &affected)) {
        result.Text = db.LastError();
        return result;
    }
    if (affected == 1) {
        result.Outcome = Claim::Done;
        result.Version = expected + 1;
        result.Time = now;
        return result;
    }
    // Read only on a refusal: who changed the row, and when.
    result.Outcome = Claim::Stale;
    const auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT EditMan, EditTime FROM %1 WHERE ID = ?"), {*name}), {id});
    if (rs && rs->RecordCount() > 0) {
        rs->MoveFirst();
        result.Text = ChangedText(kind, rs->Text(kEditMan), rs->Value(kEditTime));
    } else {
        result.Text = what(kind) + QStringLiteral("已被删除") + kReopen;
    }
    return result;
}

ClaimResult ClaimRows(DbTool &db, const QString &table, const QVector<ShownRow> &rows, Kind kind)
{
    ClaimResult result;
    result.Outcome = Claim::Done;
    for (const ShownRow &row : rows) {
        result = ClaimRow(db, table, row.ID, row.Version, kind);
        if (result.Outcome != Claim::Done)
            break;
    }
    return result;
}

bool IsRefusal(const QString &text)
{
    return text.endsWith(kReopen);
}

qint64 ReadVersion(const Recordset &rs)
{
    return qint64(vb::Val(rs.Text(kVersion)));
}

void KeepClaim(Recordset &rs, const ClaimResult &claim)
{
    if (claim.Outcome != Claim::Done || !rs.HasField(kVersion))
        return;
    rs.SetValue(kVersion, claim.Version);
    if (rs.HasField(kEditMan))
        rs.SetValue(kEditMan, gstrUserName);
    if (rs.HasField(kEditTime))
        rs.SetValue(kEditTime, claim.Time);
}

} // namespace mdlVersion
