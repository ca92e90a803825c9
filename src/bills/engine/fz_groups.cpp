/*
 * Loads the colour and size groups of an account set into global dictionaries, together with a
 * text list of the groups for each kind. LoadFZGroups runs InitFZGroupDic for each kind, which
 * reads the group rows and has InitColorSizeDicChild fill the members of each group. The size
 * groups are then copied into the grid's own dictionary, so that copy has to come after the size
 * load. Every load clears its targets first, and failures are logged rather than returned.
 */
#include "bills/engine/fz_groups.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "grid/grid_added_cols.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"

#include <optional>

// Both dictionaries are keyed by group ID followed by "K", so group 12 is under "12K".
mdlJxc::FZGroupDic gdicColorGroup;
mdlJxc::FZGroupDic gdicSizeGroupDic;
QString gstrColorGroupList;
QString gstrSizeGroupList;

namespace mdlJxc {

namespace {

// The 32-bit whole number at the start of an ID column's text.
int idOf(Recordset &rs, const QString &column)
{
    return int(vb::Val(rs.Text(column)));
}

// The kind names the tables ("FZ_<kind><suffix>"); only plain names reach the statement.
std::optional<SqlName> kindTable(const QString &kind, const QString &suffix = QString())
{
    // A table name cannot be bound as a parameter, so it is checked here: "Color" with "Rel" gives
    // FZ_ColorRel. Callers leave their results empty when the name is refused.
    return SqlName::From(QStringLiteral("FZ_") + kind + suffix);
}

void fail(const QString &procedure, const QString &what)
{
    mdlFile::WriteErrLog(QStringLiteral("mdlJXC"), procedure, QString(), 0, what);
}

} // namespace

void InitColorSizeDicChild(const QString &kind, int groupID, FZMemberDic &members)
{
    members = FZMemberDic();
    if (gDbData)
        InitColorSizeDicChild(*gDbData, kind, groupID, members);
}

void InitColorSizeDicChild(DbTool &db, const QString &kind, int groupID, FZMemberDic &members)
{
    members = FZMemberDic();
    const std::optional<SqlName> rel = kindTable(kind, QStringLiteral("Rel")), base = kindTable(kind);
    if (!rel || !base)
        return;
    // The inner join drops links whose member no longer has a row in the base table.
    auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT R.ObjID, B.ID, B.OrderNo, B.Code, B.Name FROM %1 AS R "
                                                          "INNER JOIN %2 AS B ON R.ID = B.ID WHERE R.ObjID = ? "
                                                          "ORDER BY B.OrderNo"),
                                             {*rel, *base}),
                               {groupID});
    if (!rs) {
        fail(QStringLiteral("InitColorSizeDicChild"), db.LastError());
        return;
    }
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        clsCalcParm member;
        member.Key = QString::number(idOf(*rs, QStringLiteral("ID"))) + QLatin1Char('K');
        member.Code = rs->Text(QStringLiteral("Code"));
        member.name = rs->Text(QStringLiteral("Name"));
        // The key is copied because the member is moved into the dictionary, while the message
        // below still needs the key.
        const QString key = member.Key;
        if (!members.Add(key, std::move(member))) {
            fail(QStringLiteral("InitColorSizeDicChild"), QStringLiteral("member %1 listed twice").arg(key));
            return;
        }
    }
}

void InitFZGroupDic(const QString &kind, FZGroupDic &groups, QString &list)
{
    groups = FZGroupDic();
    list.clear();
    if (gDbData)
        InitFZGroupDic(*gDbData, kind, groups, list);
}

void InitFZGroupDic(DbTool &db, const QString &kind, FZGroupDic &groups, QString &list)
{
    groups = FZGroupDic();
    list.clear();
    const std::optional<SqlName> group = kindTable(kind, QStringLiteral("Group"));
    if (!group)
        return;
    auto rs = db.OpenRecordset(SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY OrderNo"), {*group}));
    if (!rs) {
        fail(QStringLiteral("InitFZGroupDic"), db.LastError());
        return;
    }
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        const int id = idOf(*rs, QStringLiteral("ID"));
        FZMemberDic members;
        // A failed member read is logged inside the call and does not stop this loop: the group is
        // still added, with the members read so far.
        InitColorSizeDicChild(db, kind, id, members);
        if (!groups.Add(QString::number(id) + QLatin1Char('K'), std::move(members))) {
            fail(QStringLiteral("InitFZGroupDic"), QStringLiteral("group %1 listed twice").arg(id));
            return;
        }
        // Group 3 named A adds "#3;A|"; the separator after the last group is cut off below the
        // loop.
        list += QLatin1Char('#') + QString::number(id) + QLatin1Char(';') + rs->Text(QStringLiteral("Name"))
                + QLatin1Char('|');
    }
    if (list.endsWith(QLatin1Char('|')))
        list.chop(1);
}

void LoadFZGroups()
{
    if (gDbData) {
        LoadFZGroups(*gDbData);
        return;
    }
    // Without an account set there are no groups.
    gdicColorGroup = FZGroupDic();
    gdicSizeGroupDic = FZGroupDic();
    gstrColorGroupList.clear();
    gstrSizeGroupList.clear();
    mdlGridEx::gdicSizeGroup().clear();
}

void LoadFZGroups(DbTool &db)
{
    InitFZGroupDic(db, QStringLiteral("Color"), gdicColorGroup, gstrColorGroupList);
    // The entry for no group, ID 0, goes only into the text and only when groups exist, so an
    // empty list stays empty and the dictionary has no "0K" from here.
    if (!gstrColorGroupList.isEmpty())
        gstrColorGroupList.prepend(QStringLiteral("#0;无颜色组设置|"));
    InitFZGroupDic(db, QStringLiteral("Size"), gdicSizeGroupDic, gstrSizeGroupList);
    if (!gstrSizeGroupList.isEmpty())
        gstrSizeGroupList.prepend(QStringLiteral("#0;无尺寸组设置|"));
    // The size columns of the line grids read the sizes under "K" + group ID.
    auto &sizeColumns = mdlGridEx::gdicSizeGroup();
    sizeColumns.clear();
    for (const auto &group : gdicSizeGroupDic) {
        QList<mdlGridEx::SizeEntry> sizes;
        // The letter moves from the end to the front, for members as for groups: "7K" becomes
        // "K7".
        for (const auto &member : group.value)
            sizes.append({QLatin1Char('K') + member.key.chopped(1), member.value.name});
        sizeColumns.insert(QLatin1Char('K') + group.key.chopped(1), sizes);
    }
}

} // namespace mdlJxc
