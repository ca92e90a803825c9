#include "reports/analysis/stock_detail_ledger.h"

#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "reports/analysis/analysis_frame.h"

#include <QStringList>

namespace mdlRpt {

namespace {

// The sums of an opening or closing row, per movement row, and the ledger columns they fill.
struct Figure {
    const char *column;
    const char *expr;
};
constexpr Figure kFigures[] = {
    {"Amount", "Amount*IOType"},           {"SumP", "Amount*CostPrice*IOType"}, {"SumHK", "Amount*OriginPrice*IOType"},
    {"SumPrice", "Amount*Price*IOType"},   {"CusVal1", "Amount*CusVal1*IOType"}, {"CusVal2", "Amount*CusVal2*IOType"},
    {"CusVal3", "Amount*CusVal3*IOType"},
};

} // namespace

QString GetExtraMtlFields(const QString &strList)
{
    static const char *const optional[] = {"OriginPrice", "PiHao", "PinPai", "FCode", "PosCode",
                                           "CusText4", "CusText5", "Memos", "Remark"};
    const QString list = strList.toLower();
    QString out;
    for (const char *name : optional) {
        const QString n = QLatin1String(name);
        if (!list.contains(n.toLower()))
            out += QLatin1Char(',') + n;
    }
    return out;
}

void AnlyCJBMX(AnalysisRun &run, bool blnByCK)
{
    Frame::Conduct(run, QStringLiteral("AnlyCJBMX"), QStringLiteral("正在进行商品库存明细统计"), [&](DbTool &db) {
        const Frame::PeriodTexts period = Frame::RunPeriod(run);
        const QStringList fields = Frame::GroupColumns(run.GroupColumns);
        QStringList keys = fields;
        if (blnByCK)
            keys.prepend(QStringLiteral("CKName"));
        const QString t1 = Frame::MakeWorkTable(db, QStringLiteral("Anly_CJMX"), QStringLiteral("1"));

        // Opening and closing rows of every goods key that moved up to the end, from one pass: a
        // key first moving in the period gets an opening row of zeros.
        QStringList sums, opening, closing, columns = QStringList{QStringLiteral("RowKind")} + keys;
        for (const Figure &f : kFigures) {
            const QString c = QLatin1String(f.column), e = QLatin1String(f.expr);
            sums << QStringLiteral("COALESCE(Sum(CASE WHEN BillDate < ? THEN %1 END),0) AS O%2").arg(e, c)
                 << QStringLiteral("COALESCE(Sum(%1),0) AS C%2").arg(e, c);
            columns << c;
            opening << QStringLiteral("CASE WHEN n.RowKind=0 THEN g.O%1 ELSE g.C%1 END").arg(c);
        }
        columns << QStringLiteral("OrderCaption") << QStringLiteral("BillDate");
        QVariantList params;
        const QString date = Dialect::DateParam(db.DBType);
        QString sql = QStringLiteral("SELECT n.RowKind,%1,%2,"
                                     "CASE WHEN n.RowKind=0 THEN '期初' ELSE '期末' END,CASE WHEN n.RowKind=0 THEN %3 ELSE %3 END")
                          .arg(Frame::KeySelect(keys, QStringLiteral("g")), opening.join(QLatin1Char(',')), date);
        params << period.Start << period.End;
        QString grouped = QStringLiteral(" FROM (SELECT %1,%2 FROM v_cjkc WHERE BillDate <= ?").arg(Frame::KeySelect(keys), sums.join(QLatin1Char(',')));
        for (int i = 0; i < int(std::size(kFigures)); ++i)
            params << period.Start;
        params << period.End;
        Frame::AppendCondition(grouped, params, run.Fields);
        grouped += QStringLiteral(" GROUP BY %1) g CROSS JOIN (SELECT 0 AS RowKind UNION ALL SELECT 2) n").arg(Frame::KeyGroup(keys));
        Frame::InsertSelect(db, t1, columns, sql + grouped, params);

        // The movements of the period: signed quantities and custom values, unsigned money.
        QStringList extra = keys;
        for (const char *c : {"Color", "SizeEx"})
            if (!extra.contains(QLatin1String(c), Qt::CaseInsensitive))
                extra << QLatin1String(c);
        if (!extra.contains(QStringLiteral("CKName"), Qt::CaseInsensitive))
            extra << QStringLiteral("CKName");
        for (const QString &c : Frame::GroupColumns(GetExtraMtlFields(run.GroupColumns)))
            if (!extra.contains(c, Qt::CaseInsensitive))
                extra << c;
        const QString plain = extra.join(QLatin1Char(','));
        QString moves = QStringLiteral(
                            "INSERT INTO %1 (RowKind,Customer,Vender,CorpName,BillCode,OrderType,OrderCaption,BillDate,%2,"
                            "BarCode,Amount,CusVal1,CusVal2,CusVal3,CusText1,CusText2,CusText3,CostPrice,Price,CJPrice,SumP,SumPrice,SumHK)"
                            " SELECT 1,Customer,Vender,COALESCE(Customer,'')||COALESCE(Vender,''),BillCode,OrderType,OrderCaption,BillDate,%3,"
                            "BarCode,Amount*IOType,CusVal1*IOType,CusVal2*IOType,CusVal3*IOType,CusText1,CusText2,CusText3,CostPrice,Price,"
                            "CJPrice,Amount*CostPrice,Amount*Price,Amount*OriginPrice FROM v_cjkc WHERE BillDate >= ? AND BillDate <= ?")
                            .arg(t1, plain, Frame::KeySelect(keys) + (extra.size() > keys.size() ? QLatin1Char(',') + extra.mid(keys.size()).join(QLatin1Char(',')) : QString()));
        QVariantList moveParams{period.Start, period.End};
        Frame::AppendCondition(moves, moveParams, run.Fields);
        Frame::Exec(db, moves, moveParams);

        // Goods without movements in the period have their opening and closing row alone.
        if (run.ShowZero == 1)
            Frame::Exec(db, QStringLiteral("DELETE FROM %1 WHERE CLCode IN (SELECT CLCode FROM %1 GROUP BY CLCode HAVING Count(*)=2)").arg(t1));

        QStringList order;
        if (blnByCK)
            order << QStringLiteral("CKName");
        order << QStringLiteral("CLCode") << QStringLiteral("Unit");
        if (run.ShowSizeColor > 0)
            order << QStringLiteral("Color") << QStringLiteral("SizeEx");
        if (run.ShowPiHao > 0)
            order << QStringLiteral("PiHao");
        // The row kind keeps the opening row first and the closing row last also where a movement
        // carries the first or last moment of the period.
        order << QStringLiteral("RowKind") << QStringLiteral("BillDate") << QStringLiteral("OrderType") << QStringLiteral("ID");
        run.ResultSql = QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t1, order.join(QLatin1Char(',')));
        run.ResultParams.clear();
    });
}

} // namespace mdlRpt
