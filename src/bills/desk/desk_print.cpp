#include "bills/desk/desk_print.h"

#include "bills/desk/hotel_desk.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/report/report_data.h"

namespace mdlHotelDesk {

namespace {

// A computed column: its value bound, typed so a server knows what it is.
struct Computed
{
    const char *name;
    QVariant value;
};

QString selectOf(const std::vector<Computed> &computed, const QString &table, QVariantList &values)
{
    QString sql = QStringLiteral("SELECT ");
    for (const Computed &c : computed) {
        const bool number = c.value.typeId() == QMetaType::Double;
        sql += (number ? QStringLiteral("CAST(? AS DOUBLE PRECISION) AS ") : QStringLiteral("CAST(? AS TEXT) AS "))
               + QLatin1String(c.name) + QStringLiteral(", ");
        values << c.value;
    }
    return sql + table + QStringLiteral(".* FROM ") + table;
}

// " IN (?, ?, …)" over `codes`, their values appended.
QString inList(const QStringList &codes, QVariantList &values)
{
    QStringList marks;
    for (const QString &code : codes) {
        marks << QStringLiteral("?");
        values << code;
    }
    return QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

bool BuildDeskPrintData(DbTool &db, const DeskPrintInput &in, rpt::ReportData &data, QString &error)
{
    clsHotel r = in.Working;
    clsHotel o = in.Caller;
    const QString header = in.HeaderTable.isEmpty() ? QStringLiteral("Hotel_BKKD") : in.HeaderTable;
    const QString lines = in.LineTable.isEmpty() ? QStringLiteral("Hotel_XFMX") : in.LineTable;
    if (!SqlTypes::IsIdentifier(header) || !SqlTypes::IsIdentifier(lines)) {
        error = QStringLiteral("单据类型的数据表设置不正确");
        return false;
    }
    const QString bkkd = QStringLiteral("Hotel_BKKD");
    QVariantList values;
    QString sql;
    if (in.MsgID == OpAddConsume) {
        sql = selectOf({{"CodeList", r.GetChildCodeList(&db)}}, bkkd, values) + QStringLiteral(" WHERE Code = ? AND BillCode = ?");
        values << r.Code << r.BillCode;
    } else if (in.MsgID == OpDeposit) {
        const QString yjgl = QStringLiteral("Hotel_YJGL");
        sql = QStringLiteral("SELECT CAST(? AS TEXT) AS CodeList, TotalPrice AS YJMoney, Hotel_YJGL.* FROM ") + yjgl
              + QStringLiteral(" WHERE Code = ? AND BillCode = ?");
        values << r.GetChildCodeList(&db) << r.Code << r.BillCode;
    } else if (in.MsgID == OpCheckout && o.FlagF == 3) {
        sql = selectOf({{"GZMoney", r.GZMoney}, {"ZLMoney", r.GetZLMoney()}, {"YHMoney", r.YHMoney()}, {"YJMoney", r.YJMoney},
                        {"BKZFMoney", r.BKZFMoney}},
                       bkkd, values)
              + QStringLiteral(" WHERE Code = ? AND BillCode");
        values << r.Code;
        sql += inList(in.GroupBills.isEmpty() ? QStringList{o.BillCode} : in.GroupBills, values);
    } else if (in.MsgID == OpCheckout && in.Saved) {
        sql = selectOf({{"GZMoney", r.GZMoney}, {"BeginDate", r.BeginDate}, {"ZLMoney", r.GetZLMoney()}, {"YJMoney", r.YJMoney},
                        {"BKZFMoney", r.BKZFMoney}},
                       header, values)
              + QStringLiteral(" WHERE BillCode = ?");
        values << r.BillCode;
    } else if (in.MsgID == OpCheckout) {
        sql = selectOf({{"DJQMoney", r.DJQMoney}, {"SSMoney", r.SSMoney()}, {"TotalSumHK", r.TotalSumHK}, {"TotalPrice", r.TotalPrice},
                        {"ZLMoney", r.GetZLMoney()}, {"YHMoney", r.YHMoney()}, {"YJMoney", r.YJMoney}, {"BKZFMoney", r.BKZFMoney}},
                       bkkd, values)
              + QStringLiteral(" WHERE Code = ? AND BillCode = ?");
        values << r.Code << o.BillCode;
    } else {
        sql = selectOf({{"YJMoney", r.YJMoney}, {"CodeList", in.SeatCodes.join(QLatin1Char(','))}}, header, values)
              + QStringLiteral(" WHERE Code = ? AND BillCode = ?");
        values << r.Code << r.BillCode;
    }
    data.Header = db.OpenRecordset(sql, values);
    if (!data.Header) {
        error = db.LastError();
        return false;
    }

    QVariantList lineValues;
    QString lineSql = QStringLiteral("SELECT *, OriginPrice * Amount AS SumHK, Amount * (OriginPrice - Price) AS SumYH FROM ") + lines
                      + QStringLiteral(" WHERE BillCode");
    const QString bill = o.BillCode.isEmpty() ? r.BillCode : o.BillCode;
    if (in.MsgID == OpCheckout && !in.GroupBills.isEmpty())
        lineSql += inList(in.GroupBills, lineValues);
    else
        lineSql += inList({in.MsgID == OpCheckout || in.MsgID == OpAddConsume ? bill : r.BillCode}, lineValues);
    if (in.PrintNew)
        lineSql += QStringLiteral(" AND PrintFlag = 0 AND MtlType <> 2");
    lineSql += in.ByGroup ? QStringLiteral(" ORDER BY GroupName, OrderNo") : QStringLiteral(" ORDER BY OrderNo");
    data.Lines = db.OpenRecordset(lineSql, lineValues);

    data.Parms = vb::OrderedDict<QString>();
    if (const auto info = db.OpenRecordset(QStringLiteral("SELECT Code, Cont FROM Sys_Info"))) {
        for (bool more = info->MoveFirst(); more && !info->IsEOF(); more = info->MoveNext()) {
            const QString key = QStringLiteral("l_") + info->Text(QStringLiteral("Code")).toLower();
            if (!data.Parms.Exists(key))
                data.Parms.Add(key, info->Text(QStringLiteral("Cont")));
        }
    }
    return true;
}

} // namespace mdlHotelDesk
