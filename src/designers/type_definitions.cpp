/*
 * Stores and edits the definitions of record types and bill kinds: the cells of a type's row, the
 * fields placed on its form grid, and the properties of one field. LoadFieldChoices offers the
 * columns of a grid kind, PlaceField puts a chosen one into a cell, and LoadLayout reads the
 * result back; AutoLayout builds a whole form in one go instead. Functions that take a table name
 * first hold it against a fixed list, since it becomes part of the SQL. Changes that need several
 * statements run in a transaction and leave the tables as they were if one fails.
 */
#include "designers/type_definitions.h"

#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/grid/combo_list.h"
#include "platform/sys/runtime.h"

#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace mdlDesign {

namespace {

// Gives back false, so a check can hand over its reason and return in one line; callers not
// interested in the reason may pass null.
bool refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The definition and field tables the designer works on; anything else is refused.
bool knownTable(const QString &table)
{
    static const QStringList tables{QStringLiteral("DBTblList"), QStringLiteral("OrderList"), QStringLiteral("DBTblField"),
                                    QStringLiteral("OrderField")};
    return tables.contains(table, Qt::CaseInsensitive);
}

bool run(DbTool &db, const QString &sql, const QVariantList &values, QString *error)
{
    if (db.Execute(sql, values))
        return true;
    return refuse(error, db.LastError());
}

// A new row of a field table; a bill's field (`orderType` above 0) carries its kind as OrderType.
bool insertField(DbTool &db, const QString &fieldTable, QString columns, QVariantList values, int orderType, QString *error)
{
    // Column and value are appended together because the placeholders are counted from `values`.
    // Both are copies, so the caller's lists stay unchanged.
    if (orderType > 0) {
        columns += QStringLiteral(", OrderType");
        values << orderType;
    }
    // The first "?" is written out and the rest are repeated, so eleven values give one "?" and
    // ten ", ?"; `values` must hold at least one entry.
    return run(db,
               SqlName::Fill(QStringLiteral("INSERT INTO %1 ("), {SqlName::Checked(fieldTable)}) + columns + QStringLiteral(") VALUES (?")
                   + QStringLiteral(", ?").repeated(values.size() - 1) + QLatin1Char(')'),
               values, error);
}

} // namespace

QString NumberFormatList()
{
    return QStringLiteral("|yyyymmdd|yymmdd|yyyy0000|_yyyymmdd_|yyyymm0000|yyyymm-0000|yyyymmdd-0000|00000|000000|00000000||000000000");
}

// LoadFieldChoices uses this text for its remark entry and PlaceField stores it behind "@" as the
// field name, so changing it would no longer match rows already stored.
QString RemarkCaption()
{
    return QStringLiteral("备注说明行");
}

// Sorts a column by how its cell is checked and stored. "RowHeight" is a number and "tblName" a
// text in any letter case, while a name in none of the lists, such as "ID", is locked. A column
// must therefore be entered here, in lower case, before it can be edited.
TypeColumn KindOfTypeColumn(const QString &column)
{
    static const QStringList texts{QStringLiteral("tblname"),   QStringLiteral("caption"), QStringLiteral("precode"),
                                   QStringLiteral("datefield"), QStringLiteral("format"),  QStringLiteral("parentpath"),
                                   QStringLiteral("rptfilename")};
    static const QStringList numbers{QStringLiteral("gridtype"), QStringLiteral("rows"),          QStringLiteral("cols"),
                                     QStringLiteral("rowheight"), QStringLiteral("colwidth"),     QStringLiteral("lblwidth"),
                                     QStringLiteral("spacecolwidth"), QStringLiteral("spacerowheight")};
    const QString c = column.toLower();
    if (texts.contains(c))
        return TypeColumn::Text;
    if (numbers.contains(c))
        return TypeColumn::Number;
    if (c == QLatin1String("autocode"))
        return TypeColumn::Flag;
    return TypeColumn::Locked;
}

// Checks the column and its table first, then turns the typed text into a value of the column's
// kind, and only then writes. Every refusal comes before the UPDATE, so the stored cell is
// unchanged when the answer is false.
bool WriteTypeCell(DbTool &db, const QString &listTable, qint64 id, const QString &column, const QString &text,
                   QString *error)
{
    const TypeColumn kind = KindOfTypeColumn(column);
    if (kind == TypeColumn::Locked || !knownTable(listTable) || !SqlName::IsValid(column))
        return refuse(error, QStringLiteral("该列不能修改！"));
    // KindOfTypeColumn knows names, not tables, so a column it allows may still be absent from
    // this list table.
    if (!db.HasColumn(listTable, column))
        return refuse(error, QStringLiteral("数据表[") + listTable + QStringLiteral("]中没有字段[") + column + QStringLiteral("]！"));
    QVariant value;
    const QString typed = text.trimmed();
    switch (kind) {
    // The length is measured on the untrimmed text because that is what gets stored; a reported
    // length of 0 or less means no limit is checked.
    case TypeColumn::Text:
        // Refused here in the program's words, before the server would refuse it in its own.
        if (const int most = db.ColumnLength(listTable, column); most > 0 && text.size() > most)
            return refuse(error, QStringLiteral("输入的内容太长，最多%1个字符！").arg(most));
        // An empty table name is let through, so the cell can be cleared.
        if (column.compare(QLatin1String("tblName"), Qt::CaseInsensitive) == 0 && !typed.isEmpty() && !SqlName::IsValid(typed))
            return refuse(error, QStringLiteral("数据表名只能由字母、数字和下划线组成，以字母或下划线开头，最多%1个字符！")
                                     .arg(SqlName::MaxLength));
        value = text;
        break;
    case TypeColumn::Flag: {
        const QString t = typed.toLower();
        // Anything other than 1, "true" or "yes" counts as off: "TRUE" gives 1, while "2" and an
        // empty cell give 0.
        value = (vb::Val(typed) == 1 || t == QLatin1String("true") || t == QLatin1String("yes")) ? 1 : 0;
        break;
    }
    case TypeColumn::Number: {
        bool ok = false;
        // An empty cell is stored as 0. It never reaches the conversion, so `ok` stays false, and
        // the next test must look at the text as well. "12.5" is refused, not rounded.
        const qint64 n = typed.isEmpty() ? 0 : typed.toLongLong(&ok);
        if (!typed.isEmpty() && !ok)
            return refuse(error, QStringLiteral("请输入整数！"));
        value = n;
        break;
    }
    // Locked columns were turned away at the top; the case is here so that the switch names every
    // kind.
    case TypeColumn::Locked: break;
    }
    return run(db, SqlName::Fill(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?"), {SqlName::Checked(listTable), SqlName::Checked(column)}),
               {value, id}, error);
}

// Builds a list with the ID as value and "@" plus caption as text: a choice with ID 5 and caption
// "Name" becomes "|#5;@Name". ByText expects exactly this text and ByID this number.
QString FieldChoices::FieldList() const
{
    QString list;
    for (const FieldChoice &c : Items)
        list += QStringLiteral("|#%1;@").arg(c.GridDispID) + c.Caption;
    return list;
}

// The same choices in the same order, but as bare captions without ID or "@".
QString FieldChoices::TitleList() const
{
    QString list;
    for (const FieldChoice &c : Items)
        list += QLatin1Char('|') + c.Caption;
    return list;
}

// The pointer leads into Items and holds only until that list changes or the FieldChoices object
// goes away; null means no such ID.
const FieldChoice *FieldChoices::ByID(qint64 id) const
{
    const auto it = std::find_if(Items.begin(), Items.end(), [id](const FieldChoice &c) { return c.GridDispID == id; });
    return it == Items.end() ? nullptr : &*it;
}

// The "@" is part of the comparison, so "@Name" finds the caption "Name" but "Name" alone does
// not. Letter case counts, and of two equal captions the first in grid order is returned.
const FieldChoice *FieldChoices::ByText(const QString &text) const
{
    const auto it = std::find_if(Items.begin(), Items.end(),
                                 [&](const FieldChoice &c) { return QLatin1Char('@') + c.Caption == text; });
    return it == Items.end() ? nullptr : &*it;
}

FieldChoices LoadFieldChoices(DbTool &sys, int gridType)
{
    FieldChoices choices;
    sys.ReadRows(QStringLiteral("SELECT ID, Key, Caption FROM GridDisp WHERE GridType = ? ORDER BY OrderNo"), {gridType},
                 [&](const QSqlQuery &q) {
                     choices.Items.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
                     return true;
                 });
    // The remark entry is no grid column: it has a fixed ID and no code, and comes last. It is
    // added whatever was read, so the list is never empty.
    choices.Items.push_back({kRemarkChoice, QString(), RemarkCaption()});
    return choices;
}

bool LoadLayout(DbTool &sys, const QString &listTable, const QString &fieldTable, int typeID, Layout &layout)
{
    // Cleared before any check, so a caller that reuses the object does not keep the previous
    // type's fields after a false answer.
    layout = {};
    if (!knownTable(listTable) || !knownTable(fieldTable))
        return false;
    auto type = sys.OpenReadOnly(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {SqlName::Checked(listTable)}), {typeID});
    if (!type || type->IsEOF())
        return false;
    type->MoveFirst();
    layout.Rows = int(vb::Val(type->Text(QStringLiteral("Rows"))));
    layout.Cols = int(vb::Val(type->Text(QStringLiteral("Cols"))));
    layout.TblName = type->Text(QStringLiteral("tblName"));
    // A type without fields is still a success, with an empty list; false is kept for an unknown
    // table or a type that has no row.
    sys.ReadRows(SqlName::Fill(QStringLiteral("SELECT ID, Row, Col, Title, Field FROM %1 WHERE ObjID = ? ORDER BY Row, Col"), {SqlName::Checked(fieldTable)}),
                 {typeID}, [&](const QSqlQuery &q) {
                     layout.Fields.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(),
                                              q.value(3).toString(), q.value(4).toString()});
                     return true;
                 });
    return true;
}

// Puts one choice into a form cell, either by rewriting the row `cellID` or by adding a new one.
// `newID` is set before the commit, so it counts only when the answer is true.
bool PlaceField(DbTool &sys, const QString &fieldTable, int typeID, int row, int col, qint64 cellID,
                const FieldChoice &choice, const QString &title, qint64 &newID, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    const bool remark = choice.GridDispID == kRemarkChoice;
    const QString field = QLatin1Char('@') + choice.Caption;
    // A remark has no grid column to take a code from, so one is made from its place: row 3,
    // column 2 gives "rem_ark32".
    const QString code = remark ? QStringLiteral("rem_ark%1%2").arg(row).arg(col) : choice.Code;
    const bool bill = fieldTable.compare(QLatin1String("OrderField"), Qt::CaseInsensitive) == 0;
    // Opened before the first delete, so a remark that cannot be inserted leaves the former field
    // in its cell.
    Transaction tx(sys);
    if (remark) {
        // A remark row is always a row of its own: what stood in the cell goes.
        if (!run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE Row = ? AND Col = ? AND ObjID = ?"), {SqlName::Checked(fieldTable)}),
                 {row, col, typeID}, error))
            return false;
        // With the ID cleared, the code below takes the insert branch and the remark gets a fresh
        // row instead of the old field's properties.
        cellID = 0;
    }
    // The caller's ID may belong to a row that has been deleted meanwhile. An UPDATE would then
    // match nothing without failing, so the row is looked for first and inserted if it is gone.
    const bool exists = cellID > 0
                        && sys.Scalar(SqlName::Fill(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID = ?"), {SqlName::Checked(fieldTable)}), {cellID})
                                   .toLongLong()
                               > 0;
    if (exists) {
        // The field that stood here passes its properties (style, sizes, flags) to the new one.
        QString sql = SqlName::Fill(QStringLiteral("UPDATE %1 SET ObjID = ?, GridType = ?, Row = ?, Col = ?, Title = ?, Field = ?, Code = ?"), {SqlName::Checked(fieldTable)});
        // The values follow the order of the placeholders; a bill's OrderType is added next and
        // the row ID last, for the WHERE clause.
        QVariantList values{typeID, typeID, row, col, title, field, code};
        if (bill) {
            sql += QStringLiteral(", OrderType = ?");
            values << typeID;
        }
        sql += QStringLiteral(" WHERE ID = ?");
        values << cellID;
        if (!run(sys, sql, values, error))
            return false;
        newID = cellID;
    } else {
        newID = mdlIndex::GetNewID(sys, fieldTable);
        // Style 8 marks a remark row and 0 a plain text field, and a new field covers one row and
        // one column. The values must stay in the order of the named columns.
        if (!insertField(sys, fieldTable, QStringLiteral("ID, ObjID, GridType, Row, Col, Title, Field, Code, Style, RowCount, ColCount"),
                         {newID, typeID, typeID, row, col, title, field, code, remark ? 8 : 0, 1, 1}, bill ? typeID : 0, error))
            return false;
    }
    return tx.Commit() || refuse(error, sys.LastError());
}

// The type is part of the condition, so an ID that belongs to another type's form deletes nothing.
bool RemoveFieldByID(DbTool &sys, const QString &fieldTable, int typeID, qint64 id, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ID = ? AND ObjID = ?"), {SqlName::Checked(fieldTable)}), {id, typeID}, error);
}

// Clears the cell by its position, whatever number of fields stand there; the other fields keep
// their places.
bool RemoveFieldAt(DbTool &sys, const QString &fieldTable, int typeID, int row, int col, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE Row = ? AND Col = ? AND ObjID = ?"), {SqlName::Checked(fieldTable)}),
               {row, col, typeID}, error);
}

// Only the caption on the form changes. Field and Code stay, so the field remains tied to the same
// grid column.
bool RenameField(DbTool &sys, const QString &fieldTable, int typeID, qint64 id, const QString &title, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, SqlName::Fill(QStringLiteral("UPDATE %1 SET Title = ? WHERE ID = ? AND ObjID = ?"), {SqlName::Checked(fieldTable)}),
               {title, id, typeID}, error);
}

// Makes room without adding a field: with `row` 3, fields in rows 3, 4 and 5 move to 4, 5 and 6
// and row 3 is left empty. It is a single statement, so it needs no transaction of its own.
bool InsertLayoutRow(DbTool &sys, const QString &fieldTable, int typeID, int row, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    return run(sys, SqlName::Fill(QStringLiteral("UPDATE %1 SET Row = Row + 1 WHERE Row >= ? AND ObjID = ?"), {SqlName::Checked(fieldTable)}),
               {row, typeID}, error);
}

bool DeleteLayoutRows(DbTool &sys, const QString &fieldTable, int typeID, QVector<int> rows, QString *error)
{
    if (!knownTable(fieldTable))
        return refuse(error, fieldTable);
    // From the bottom up, so the rows still to go keep their numbers.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Sorting has brought equal numbers together, which unique needs. A row named twice would
    // otherwise be deleted twice, the second time taking the row that had just moved up into its
    // place.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    Transaction tx(sys);
    for (int row : rows) {
        // With rows 2 and 4 of five to go, 4 is deleted and 5 becomes 4; then 2 is deleted and 3
        // and 4 become 2 and 3.
        if (!run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE Row = ? AND ObjID = ?"), {SqlName::Checked(fieldTable)}), {row, typeID}, error)
            || !run(sys, SqlName::Fill(QStringLiteral("UPDATE %1 SET Row = Row - 1 WHERE Row >= ? AND ObjID = ?"), {SqlName::Checked(fieldTable)}),
                    {row, typeID}, error))
            return false;
    }
    return tx.Commit() || refuse(error, sys.LastError());
}

// Replaces a type's whole form by one laid out from the columns of grid kind `gridType`. The type
// and its columns are read first, and the old fields are deleted only once both reads have
// succeeded.
bool AutoLayout(DbTool &sys, const QString &listTable, const QString &fieldTable, int typeID, int gridType,
                const std::function<bool(const QString &)> &hasList, QString *error)
{
    if (!knownTable(listTable) || !knownTable(fieldTable))
        return refuse(error, fieldTable);
    auto type = sys.OpenReadOnly(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {SqlName::Checked(listTable)}), {typeID});
    if (!type || !type->MoveFirst() || type->IsEOF())
        return refuse(error, QStringLiteral("没有找到该类型的定义！"));
    const int cols = int(vb::Val(type->Text(QStringLiteral("Cols"))));
    struct Source
    {
        QString Key;
        QString Caption;
        int DataType = 0;
    };
    QVector<Source> sources;
    // Takes the columns that are not hidden and have a caption, in grid order; a null IsHidden
    // counts as visible. GroupID is taken even when hidden or without a caption.
    if (!sys.ReadRows(QStringLiteral("SELECT Key, Caption, DataType FROM GridDisp WHERE GridType = ? AND "
                                     "((COALESCE(IsHidden, 0) = 0 AND COALESCE(Caption, '') <> '') OR Key = 'GroupID') ORDER BY OrderNo"),
                      {gridType}, [&sources](const QSqlQuery &q) {
                          sources.push_back({q.value(0).toString(), q.value(1).toString(), int(vb::Val(q.value(2).toString()))});
                          return true;
                      }))
        return refuse(error, sys.LastError());
    const bool bill = fieldTable.compare(QLatin1String("OrderField"), Qt::CaseInsensitive) == 0;
    Transaction tx(sys);
    // Earlier fields go with all their properties, but inside the transaction, so a failed insert
    // further down restores them.
    if (!run(sys, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE ObjID = ?"), {SqlName::Checked(fieldTable)}), {typeID}, error))
        return false;
    // Fields stand in columns 2, 4, 6 and so on. With Cols 6 the first three land in row 1 at 2, 4
    // and 6; then 6 + 2 passes 6 and the fourth starts row 2 at column 2. With Cols below 4 each
    // field gets a row of its own.
    int row = 1;
    int col = 2;
    for (const Source &source : std::as_const(sources)) {
        const QString key = source.Key.trimmed();
        // Skipped before the position moves on, so these keys leave no gap in the form.
        if (key == QLatin1String("ID") || key == QLatin1String("ObjID"))
            continue;
        // The later tests override the earlier ones: a key containing "Date" starts with style 2,
        // but if it has a list it ends with style 1 and a button.
        int style = 0;
        int button = 0;
        if (key.contains(QLatin1String("Date")) || source.DataType == 7)
            style = 2;
        // `hasList` may be left empty, and then no field gets a button. It is asked with the key
        // in lower case.
        if (hasList && hasList(key.toLower())) {
            style = 1;
            button = 1;
        }
        // The group field is a drop-down even without a list of its own; in that case it has no
        // button.
        if (key.compare(QLatin1String("GroupID"), Qt::CaseInsensitive) == 0)
            style = 1;
        if (!insertField(sys, fieldTable, QStringLiteral("ID, ObjID, GridType, Code, Field, Title, Row, Col, Style, HasButton"),
                         {mdlIndex::GetNewID(sys, fieldTable), typeID, typeID, source.Key, QLatin1Char('@') + source.Caption,
                          source.Caption, row, col, style, button},
                         bill ? typeID : 0, error))
            return false;
        // The next pair goes on a new form row when it would pass the type's columns.
        if (col + 2 > cols) {
            ++row;
            col = 2;
        } else {
            col += 2;
        }
    }
    return tx.Commit() || refuse(error, sys.LastError());
}

namespace {

// The properties in the order they are shown. ID, Code, Row and Col are for reading only, as
// FieldPropEditable does not name them.
const char *const kFieldProps[] = {"ID",       "Title",       "Code",     "Row",      "Col",      "RowCount",   "ColCount", "Style",
                                   "HasButton", "IsMultiLine", "CmbStyle", "IsLocked", "NotNull", "DataFormat", "DataType"};

// The codes a loaded value shows by caption (Style 3 keeps its number; its list still offers it).
QString shownCaption(const QString &name, int code)
{
    // The captions repeat those of FieldPropList, so a loaded value reads like an entry of its own
    // list; a text changed in one must be changed in the other.
    static const QHash<QString, QHash<int, QString>> captions{
        {QStringLiteral("style"),
         {{0, QStringLiteral("文本型")}, {1, QStringLiteral("下拉框型")}, {2, QStringLiteral("日期型")},
          {7, QStringLiteral("富文本")}, {8, QStringLiteral("备注说明行")}}},
        {QStringLiteral("hasbutton"), {{0, QStringLiteral("无按钮")}, {1, QStringLiteral("Button按钮")}, {2, QStringLiteral("UpDown按钮")}}},
        {QStringLiteral("dataformat"), {{0, QStringLiteral("短整型2008-08-08")}, {1, QStringLiteral("长整型 2008-08-08 08:08:08")}}},
        {QStringLiteral("datatype"), {{0, QStringLiteral("普通文本型")}, {1, QStringLiteral("数字型")}}},
    };
    const auto kind = captions.constFind(name.toLower());
    if (kind == captions.constEnd())
        return {};
    // A code without a caption gives an empty text, which tells LoadFieldProps to keep the number.
    return kind->value(code);
}

} // namespace

// Returns one entry per name in kFieldProps, or none at all when the table is unknown or the row
// is gone.
QVector<FieldProp> LoadFieldProps(DbTool &sys, const QString &fieldTable, qint64 id)
{
    QVector<FieldProp> props;
    if (!knownTable(fieldTable))
        return props;
    auto rs = sys.OpenReadOnly(SqlName::Fill(QStringLiteral("SELECT * FROM %1 WHERE ID = ?"), {SqlName::Checked(fieldTable)}), {id});
    if (!rs || !rs->MoveFirst() || rs->IsEOF())
        return props;
    for (const char *p : kFieldProps) {
        const QString name = QString::fromLatin1(p);
        // A column the table lacks still gets its entry, with an empty value. For a coded property
        // the empty value reads as 0, so an absent Style shows as "文本型".
        QString value = rs->HasField(name) ? rs->Text(name) : QString();
        if (const QString caption = shownCaption(name, int(vb::Val(value))); !caption.isEmpty())
            value = caption;
        props.push_back({name, value});
    }
    return props;
}

// Gives the entries as "#code;caption". An empty answer means the property has no codes, and
// WriteFieldProp relies on that to choose how it reads the input.
QString FieldPropList(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("style"))
        return QStringLiteral("|#0;文本型|#1;下拉框型|#2;日期型|#3;CheckBox型|#7;富文本|#8;备注说明行");
    if (n == QLatin1String("dataformat"))
        return QStringLiteral("|#0;短整型2008-08-08|#1;长整型 2008-08-08 08:08:08|");
    if (n == QLatin1String("hasbutton"))
        return QStringLiteral("|#0;无按钮|#1;Button按钮|#2;UpDown按钮|");
    if (n == QLatin1String("datatype"))
        return QStringLiteral("|#0;普通文本型|#1;数字型|");
    return {};
}

// Decides what WriteFieldProp may touch. The list holds lower-case names, Title among them though
// it is a text.
bool FieldPropEditable(const QString &name)
{
    static const QStringList numbers{QStringLiteral("title"),    QStringLiteral("rowcount"),    QStringLiteral("colcount"),
                                     QStringLiteral("ismultiline"), QStringLiteral("cmbstyle"), QStringLiteral("islocked"),
                                     QStringLiteral("notnull"),  QStringLiteral("style"),       QStringLiteral("dataformat"),
                                     QStringLiteral("hasbutton"), QStringLiteral("datatype")};
    return numbers.contains(name.toLower());
}

// Stores one property, converted in one of three ways: Title as it is, a coded property as the
// code of its list entry, and the rest as whole numbers.
bool WriteFieldProp(DbTool &sys, const QString &fieldTable, qint64 id, const QString &name, const QString &value,
                    QString *error)
{
    if (!knownTable(fieldTable) || !FieldPropEditable(name) || !SqlName::IsValid(name))
        return refuse(error, QStringLiteral("该属性不能修改！"));
    // The table's own spelling, quoted: some properties are key words ("NotNull").
    const QStringList columns = sys.Columns(fieldTable);
    // A quoted name can be matched letter for letter by the database, so "title" from the caller
    // is exchanged for the column's real spelling.
    const auto column = std::find_if(columns.begin(), columns.end(),
                                     [&name](const QString &c) { return c.compare(name, Qt::CaseInsensitive) == 0; });
    if (column == columns.end())
        return refuse(error, QStringLiteral("数据表[") + fieldTable + QStringLiteral("]中没有字段[") + name + QStringLiteral("]！"));
    QVariant stored;
    if (name.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
        stored = value;
    } else if (const QString list = FieldPropList(name); !list.isEmpty()) {
        const ComboList items(list);
        const int index = items.IndexOfValue(value);
        // An empty value is refused separately, so it counts as no choice even if the list should
        // hold an entry that matches it.
        if (index < 0 || value.isEmpty())
            return refuse(error, QStringLiteral("请从列表中选择！"));
        // The entry's code is stored, not its caption, because LoadFieldProps turns numbers back
        // into captions.
        stored = items.Items().at(index).value.toInt();
    } else {
        // Nothing is refused here: text that is no number is stored as 0, and 2.7 is cut to 2.
        stored = qint64(vb::Val(value));
    }
    return run(sys, SqlName::Fill(QStringLiteral("UPDATE %1 SET \"%2\" = ? WHERE ID = ?"), {SqlName::Checked(fieldTable), SqlName::Checked(*column)}),
               {stored, id}, error);
}

} // namespace mdlDesign
