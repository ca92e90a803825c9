/*
 * Reads type definitions, converts grid text to typed values, and updates, deletes or regenerates
 * rows in tables whose names arrive as data. Those names pass through SqlName before they join the
 * SQL text, while the values are bound as parameters. The sys database supplies TypeList and
 * GridDisp; db holds the tables being written. Writers return an empty string on success and a
 * message otherwise, and do their changes in a WriteInTransaction callback. They do not apply the
 * fixed-field and occupied-state tests themselves, so a caller has to ask those first.
 */
#include "designers/type_settings_store.h"

#include "core/new_ids.h"
#include "designers/store_transaction.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid_types.h"
#include "platform/sys/runtime.h"

#include <QStringList>

#include <cmath>

namespace mdlTypeSetEx {

namespace {

QString badName(const QString &name)
{
    return QStringLiteral("无效的表名或列名：") + name;
}

// A malformed name becomes empty, so KindDefined rejects it with the same test as a missing one.
QString plainOrEmpty(const QString &name)
{
    return SqlName::IsValid(name) ? name : QString();
}

// The columns of the payroll sheet that are texts, compared with letter case.
bool isTextColumn(const QString &key)
{
    static const QStringList text{QStringLiteral("ID"),         QStringLiteral("GZDate"),       QStringLiteral("EmpCode"),
                                  QStringLiteral("EmpMan"),     QStringLiteral("IDCard"),       QStringLiteral("HeadShip"),
                                  QStringLiteral("TechPost"),   QStringLiteral("Department"),   QStringLiteral("Func"),
                                  QStringLiteral("GZBankNumber"), QStringLiteral("Signer")};
    return text.contains(key);
}

} // namespace

// Found is set only once a row has been read. Test it before using the other members.
TypeKind ReadTypeKind(DbTool &sys, int typeID)
{
    TypeKind kind;
    const auto rs = sys.OpenRecordset(QStringLiteral("Select * From TypeList Where ID = ?"), {typeID});
    if (!rs || rs->IsEOF())
        return kind;
    kind.Found = true;
    kind.Code = rs->Text(QStringLiteral("Code"));
    kind.Name = rs->Text(QStringLiteral("Name"));
    kind.TableName = plainOrEmpty(rs->Text(QStringLiteral("TableName")).trimmed());
    kind.TableGroup = plainOrEmpty(rs->Text(QStringLiteral("TableGroup")).trimmed());
    // Text without a leading number counts as 0, and fractions are rounded: 2.6 gives 3.
    const auto whole = [&](const char *column) { return int(std::lround(vb::Val(rs->Text(QString::fromLatin1(column))))); };
    kind.GridType = whole("GridType");
    kind.GridTypeG = whole("GridTypeG");
    kind.GridTypeC = whole("GridTypeCmb");
    return kind;
}

// A kind is defined when its row is in sys and both tables it names exist in db. TypeList is
// checked first so that ReadTypeKind does not query a missing table, and empty names are ruled out
// before db is asked about them.
bool KindDefined(DbTool &sys, DbTool &db, int typeID)
{
    if (!sys.HasTable(QStringLiteral("TypeList")))
        return false;
    const TypeKind kind = ReadTypeKind(sys, typeID);
    return kind.Found && !kind.TableName.isEmpty() && !kind.TableGroup.isEmpty() && db.HasTable(kind.TableName)
           && db.HasTable(kind.TableGroup);
}

bool IsPayrollKind(const QString &typeCode)
{
    return typeCode.compare(QLatin1String("ZTSZ"), Qt::CaseInsensitive) == 0;
}

bool IsFixedPayrollField(const QString &code)
{
    // Entries must be written in lower case: the code is lowered before the lookup, so GZDate
    // matches gzdate, but an entry with capitals would never match.
    static const QStringList fixed{QStringLiteral("id"),           QStringLiteral("ztid"),         QStringLiteral("gzdate"),
                                   QStringLiteral("gzyear"),       QStringLiteral("gzmonth"),      QStringLiteral("qqdays"),
                                   QStringLiteral("hstxdays"),     QStringLiteral("gzdays"),       QStringLiteral("cqdays"),
                                   QStringLiteral("curmonqjdays"), QStringLiteral("curmontxdays"), QStringLiteral("empid"),
                                   QStringLiteral("empman"),       QStringLiteral("yfgz"),         QStringLiteral("sum"),
                                   QStringLiteral("sj")};
    return fixed.contains(code.toLower());
}

QString FixedFieldRefusal(const QString &code, const QString &name)
{
    return QStringLiteral("字段[") + code + QLatin1Char(']') + name + QStringLiteral("不能删除！\r如果不想显示，可以取消显示钩钩!");
}

// Text that is not a number counts as occupied, which blocks deletion in doubtful cases. So 0 and
// -1 are free, while 1, abc and an empty text are occupied.
bool IsOccupiedState(const QString &state)
{
    bool ok = false;
    const double value = state.trimmed().toDouble(&ok);
    return !ok || value > 0;
}

QString OccupiedRefusal(const QString &nameCaption)
{
    // Only the first two characters of the caption go into the message: 仓库名称 appears as 仓库.
    return QStringLiteral("该") + nameCaption.left(2) + QStringLiteral("已处于占用状态，无法删除！");
}

// No value means that a numeric cell holds something other than a finite number; NotANumberText
// supplies a message for that. For types not listed here the text is returned as it is, spaces
// included.
std::optional<QVariant> CellValue(const QString &text, int dataType)
{
    switch (dataType) {
    case flex::TypeInteger:
    case flex::TypeLong:
    case flex::TypeSingle:
    case flex::TypeDouble:
    case flex::TypeCurrency: {
        const QString t = text.trimmed();
        // An empty numeric cell becomes 0, not null. The comparison relies on the whole-number
        // types coming before the fractional ones in the constants' order.
        if (t.isEmpty())
            return dataType <= flex::TypeLong ? QVariant(qint64(0)) : QVariant(0.0);
        bool ok = false;
        const double number = t.toDouble(&ok);
        if (!ok || !std::isfinite(number))
            return std::nullopt;
        // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
        if (dataType <= flex::TypeLong)
            return QVariant(qint64(std::llround(number)));
        return QVariant(number);
    }
    case flex::TypeBoolean: {
        const QString t = text.trimmed().toLower();
        // The word true in any letter case or a nonzero number counts as on: -1 gives 1, while 0,
        // yes and an empty text give 0.
        const bool on = t == QLatin1String("true") || vb::Val(t) != 0;
        return QVariant(on ? 1 : 0);
    }
    default: return QVariant(text);
    }
}

QString NotANumberText(const QString &caption)
{
    return QLatin1Char('[') + caption + QStringLiteral("]必须输入数字！");
}

// Updates the given columns of one row in a single statement. Each name is checked before the
// transaction starts, so one bad column means nothing is written. An empty list counts as success.
QString WriteCells(DbTool &db, const QString &table, qint64 id, const QList<QPair<QString, QVariant>> &cells)
{
    const auto tableName = SqlName::From(table);
    if (!tableName)
        return badName(table);
    if (cells.isEmpty())
        return {};
    QStringList sets;
    QVariantList params;
    for (const auto &[column, value] : cells) {
        const auto columnName = SqlName::From(column);
        if (!columnName)
            return badName(column);
        sets << SqlName::Fill(QStringLiteral("%1 = ?"), {*columnName});
        params << value;
    }
    // The ID must come last, because its placeholder follows those of the columns. Setting Code to
    // A and Width to 80 on row 7 binds A, 80, 7.
    params << id;
    const QString sql = SqlName::Fill(QStringLiteral("Update %1 Set "), {*tableName}) + sets.join(QStringLiteral(", "))
                        + QStringLiteral(" Where ID = ?");
    return mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        qint64 changed = 0;
        if (!db.Execute(sql, params, &changed))
            return db.LastError();
        // An update that touches no row would otherwise look like success, so it is reported as a
        // row that no longer exists.
        if (changed == 0)
            return QStringLiteral("该行已经不存在，请刷新后再试！");
        return {};
    });
}

// A table without a ParentID column has no subgroups by definition, and testing for the column
// first keeps the query from naming one that is missing. An invalid table name also gives false.
bool HasSubGroups(DbTool &db, const QString &groupTable, qint64 groupID)
{
    const auto name = SqlName::From(groupTable);
    return name && db.HasColumn(groupTable, QStringLiteral("ParentID"))
           && db.Scalar(SqlName::Fill(QStringLiteral("Select ID From %1 Where ParentID = ?"), {*name}), {groupID}).isValid();
}

QString SubGroupRefusal()
{
    return QStringLiteral("不能删除此目录,请先删除该目录的子目录!");
}

QString DeleteGroupWithItems(DbTool &db, const QString &groupTable, const QString &itemTable, qint64 groupID)
{
    const auto groups = SqlName::From(groupTable);
    if (!groups)
        return badName(groupTable);
    const auto items = SqlName::From(itemTable);
    if (!items)
        return badName(itemTable);
    return mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        // The check runs in the same transaction as the deletes. Removing a group that still has
        // subgroups would leave their ParentID pointing at a missing row.
        if (HasSubGroups(db, groupTable, groupID))
            return SubGroupRefusal();
        // Items are tied to the group through ObjID and go first; if that delete fails, the
        // group's own delete is not attempted.
        if (!db.Execute(SqlName::Fill(QStringLiteral("Delete From %1 Where ObjID = ?"), {*items}), {groupID})
            || !db.Execute(SqlName::Fill(QStringLiteral("Delete From %1 Where ID = ?"), {*groups}), {groupID}))
            return db.LastError();
        return {};
    });
}

// Replaces the items of setID with one row for each GridDisp column of sourceGridType. Definitions
// are read before the transaction, so if they cannot be read the old items stay. A grid type
// without columns leaves the set empty and still succeeds.
QString RegenerateItems(DbTool &db, DbTool &sys, const QString &itemTable, int sourceGridType, qint64 setID, int *count)
{
    if (count)
        *count = 0;
    const auto items = SqlName::From(itemTable);
    if (!items)
        return badName(itemTable);
    const auto columns = sys.OpenRecordset(
        QStringLiteral("Select * From GridDisp Where GridType = ? Order By OrderNo"), {sourceGridType});
    if (!columns)
        return sys.LastError().isEmpty() ? QStringLiteral("读不到工资表的列定义！") : sys.LastError();
    int written = 0;
    const QString why = mdlDesigners::WriteInTransaction(db, [&]() -> QString {
        if (!db.Execute(SqlName::Fill(QStringLiteral("Delete From %1 Where ObjID = ?"), {*items}), {setID}))
            return db.LastError();
        for (; !columns->IsEOF(); columns->MoveNext()) {
            const QString key = columns->Text(QStringLiteral("Key"));
            const bool text = isTextColumn(key);
            QList<SqlName> names;
            for (const char *column : {"ID", "ObjID", "Code", "Name", "OrderNo", "Width", "Alignment", "Format"})
                names << SqlName::Checked(QLatin1String(column));
            // The values must stay in the order of names above. Key EmpCode is a text column and
            // gets alignment 1 with no format; a key outside that list, such as YFGZ, gets 7 and
            // 0.00.
            QVariantList values{mdlIndex::GetNewID(db, itemTable),
                                setID,
                                key,
                                columns->Text(QStringLiteral("Caption")),
                                qint64(vb::Val(columns->Text(QStringLiteral("OrderNo")))),
                                1005,
                                text ? 1 : 7,
                                text ? QString() : QStringLiteral("0.00")};
            // Only non-text columns name DataType, so their insert has nine columns and a text
            // column's has eight. The placeholders are therefore counted from names.
            if (!text) {
                names << SqlName::Checked(QStringLiteral("DataType"));
                values << 5;
            }
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            if (!db.Execute(SqlName::Fill(QStringLiteral("Insert Into %1 ("), {*items}) + SqlName::FillEach(QStringLiteral("%1"), names, QStringLiteral(","))
                                + QStringLiteral(") Values (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                            values))
                return db.LastError();
            ++written;
        }
        return {};
    });
    // The count is handed out only on success; after a failure it stays 0 even if some inserts had
    // already run.
    if (why.isEmpty() && count)
        *count = written;
    return why;
}

} // namespace mdlTypeSetEx
