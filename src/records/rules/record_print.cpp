/*
 * Gathers what printing one record takes, one function for each piece: template path, settlement
 * refusal, "l_" parameters and row sets. Nothing is kept between calls, so the caller decides
 * their order. Both functions that read the database branch on the detail grid kind: below 1 the
 * parameters stop at the company data and Master comes from the record's view or group. From 1 up
 * the parent's columns join the parameters and the detail rows are read through the relation
 * column. RecordPrintRows reports a failure only as a null row set, RecordPrintParms through its
 * result and `error`.
 */
#include "records/rules/record_print.h"

#include "core/file_paths.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <optional>

namespace mdlRecords {

namespace {

// A row set of `sql` with its markers %1, %2, ... taken by `names` in order, when every name is a
// table or column name by SqlName's rule and the query runs.
std::unique_ptr<Recordset> openChecked(DbTool &db, const QStringList &names, const QString &sql,
                                       const QVariantList &values)
{
    QString text = sql;
    for (const QString &name : names) {
        const std::optional<SqlName> checked = SqlName::From(name);
        // One bad name drops the whole statement before it reaches the database. Callers get the
        // same null as for a refused query and cannot tell the two apart.
        if (!checked)
            return nullptr;
        text = SqlName::Fill(text, {*checked});
    }
    return db.OpenRecordset(text, values);
}

} // namespace

QString RecordTemplatePath(const QString &reportFolder, const QString &parentPath, const QString &fileName)
{
    // Any folder in the name and its last extension are dropped: "old/Bill.v2.rpt" becomes
    // "Bill.v2.tab".
    const QFileInfo info(fileName.trimmed());
    return mdlFile::AddPath(mdlFile::AddPath(reportFolder, parentPath), info.completeBaseName() + QStringLiteral(".tab"));
}

QString MissingTemplateText(const QString &path)
{
    return QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！");
}

QString SettlementRefusal(const QString &fileName, int viewType, Recordset *record)
{
    if (viewType != 0 || QFileInfo(fileName.trimmed()).completeBaseName() != QStringLiteral("工程项目财务结算单"))
        return {};
    // A null or empty `record` leaves the state blank and is refused like an unfinished project.
    // Reading the state moves the caller's row set to its first row.
    QString state;
    if (record && record->RecordCount() > 0) {
        record->MoveFirst();
        state = record->Text(QStringLiteral("WGState"));
    }
    if (state == QStringLiteral("完工"))
        return {};
    return QStringLiteral("项目信息还有未完善的部分，具体请查看该项目属性页对应项目结算信息,建议先做完该项目的项目审核工作再打印!");
}

bool RecordPrintParms(DbTool &db, vb::OrderedDict<QString> &parms, const RecordPrintSource &src,
                      const Recordset *parent, const QSet<QString> &masked, QStringList &repeated, QString &error)
{
    parms = vb::OrderedDict<QString>();
    // Add refuses a key already present. A key met three times still enters `repeated` once, and
    // keys the caller left in that list stay there.
    auto add = [&](const QString &key, const QString &value) {
        if (!parms.Add(key, value) && !repeated.contains(key))
            repeated << key;
    };
    // Company rows go in first, in ID order, so they win over what follows: with a Code "Name"
    // here, a parent column Name meets the same key "l_name" and its text is dropped.
    const bool read = db.ReadRows(QStringLiteral("SELECT Code, Cont FROM Sys_Info ORDER BY ID"), {},
                                  [&](const QSqlQuery &q) {
                                      add(QStringLiteral("l_") + q.value(0).toString().toLower(), q.value(1).toString());
                                      return true;
                                  });
    if (!read) {
        error = db.LastError();
        return false;
    }
    // A missing parent, or one without rows, is no failure: the company data alone then make up
    // the parameters.
    if (src.GridTypeC < 1 || !parent)
        return true;
    // A parent row set may stand before its first row; its columns are read from a copy.
    std::unique_ptr<Recordset> row = parent->Clone();
    if (row->RecordCount() == 0)
        return true;
    if (row->IsEOF())
        row->MoveFirst();
    for (int i = 0; i < row->FieldCount(); ++i) {
        const QString name = row->FieldName(i);
        // The lookup uses the lower-cased name, so `masked` must hold lower-case entries: "price"
        // hides a column Price, "Price" would not.
        if (masked.contains(name.toLower()))
            continue;
        add(QStringLiteral("l_") + name.toLower(), row->Text(name));
    }
    return true;
}

RecordPrintData RecordPrintRows(DbTool &db, const RecordPrintSource &src)
{
    RecordPrintData out;
    // The record's view takes precedence; the group join serves only when there is no view and the
    // group column is GroupID in any letter case. Its LEFT JOIN keeps a record whose group is
    // missing, with empty group columns.
    if (src.GridTypeC < 1) {
        if (!src.TableView.isEmpty())
            out.Master = openChecked(db, {src.TableView}, QStringLiteral("SELECT * FROM %1 WHERE ID = ?"),
                                     {src.ID});
        else if (!src.TableGroup.isEmpty() && src.TGField.compare(QLatin1String("GroupID"), Qt::CaseInsensitive) == 0)
            out.Master = openChecked(db, {src.TableName, src.TableGroup, src.TGField},
                                     QStringLiteral("SELECT G.Code AS GroupCode, G.Name AS GroupName, M.* FROM %1 M "
                                                    "LEFT JOIN %2 G ON G.ID = M.%3 WHERE M.ID = ?"),
                                     {src.ID});
        // Having no detail rows, such a record hands over its approval steps as Detail, without
        // those numbered 0.
        if (src.NeedAuth)
            out.Detail = db.OpenRecordset(QStringLiteral("SELECT * FROM OA_AuthStep WHERE DBID = ? AND FlowID = ? "
                                                         "AND ObjID = ? AND StepNo <> 0 ORDER BY ID"),
                                          {src.GridType, src.FlowID, src.ID});
        return out;
    }
    // Both bounds are exclusive: kinds 6001 to 6999 take this join, 6000 and 7000 do not.
    if (src.TableName == QLatin1String("Equip_WX") && src.GridTypeC > 6000 && src.GridTypeC < 7000) {
        // The repair together with its asset's data.
        out.Master = openChecked(
            db, {src.TableName},
            QStringLiteral("SELECT M.Code, M.BarCode, M.Name, M.XHType, M.Factory, M.GBCode, M.OriginValue, M.BuildDate, "
                           "M.BuyDate, M.EmpMan, M.UseDepartment, M.UseState, M.Address, M.BGMan, P.* FROM EquipMent M "
                           "INNER JOIN %1 P ON M.ID = P.ObjID WHERE P.ID = ?"),
            {src.ID});
    } else if (src.GridType == 4051 || src.GridType == 4054) {
        // The row together with its contract's barcode.
        out.Master = openChecked(db, {src.TableName},
                                 QStringLiteral("SELECT M.BarCode, P.* FROM HTB M INNER JOIN %1 P ON M.Code = P.HTCode "
                                                "WHERE P.ID = ?"),
                                 {src.ID});
    }
    // Reached with or without a joined Master above; Detail stays null when the record type names
    // no detail view or table.
    const QString relField = src.RelField.isEmpty() ? QStringLiteral("PID") : src.RelField;
    if (!src.TableSubView.isEmpty())
        out.Detail = openChecked(db, {src.TableSubView, relField},
                                 QStringLiteral("SELECT * FROM %1 WHERE %2 = ?"), {src.ID});
    return out;
}

} // namespace mdlRecords
