#include "reports/analysis/stock_detail_ledger.h"

#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/sql_name.h"
#include "platform/db/unprepared.h"
#include "platform/sys/vb_error.h"
#include "reports/analysis/analysis_frame.h"
#include "reports/analysis/stock_movements.h"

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
        Frame::RoomForGrouping(db);
        const SqlName table = SqlName::Checked(t1);
        const SqlName stage = SqlName::Checked(QStringLiteral("anly_keys"));

        // The ledger order: the leading goods columns, then the row kind (the opening row first and
        // the closing row last also where a movement carries the first or last moment of the
        // period), the date and the bill type. The leading columns that belong to the goods key are
        // placed once per key (KeyRank), so the collation compares the keys and not every movement;
        // from the first that does not belong to it on they stay sort terms of the rows.
        QStringList lead;
        if (blnByCK)
            lead << QStringLiteral("CKName");
        lead << QStringLiteral("CLCode") << QStringLiteral("Unit");
        if (run.ShowSizeColor > 0)
            lead << QStringLiteral("Color") << QStringLiteral("SizeEx");
        if (run.ShowPiHao > 0)
            lead << QStringLiteral("PiHao");
        QStringList ranked, unranked;
        for (const QString &c : lead) {
            if (unranked.isEmpty() && keys.contains(c, Qt::CaseInsensitive))
                ranked << SqlName::Fill(QStringLiteral("g.%1 COLLATE zhci"), {SqlName::Checked(c)});
            else
                unranked << SqlName::Fill(QStringLiteral("u.%1 COLLATE zhci"), {SqlName::Checked(c)});
        }
        const QString keyGroup = Frame::KeyGroup(keys);
        // SQLite, without statistics, reads every line of the set and looks its bill up; reached
        // through the bills' dates it reads the lines of those bills alone. The server joins by hash.
        const bool billsFirst = db.DBType != DbTool::PostgreSQL;

        // Per goods key that moved up to the end, in one pass: the opening and closing sums. A key
        // first moving in the period opens with zeros. The server groups by hash and in parallel
        // workers here, which it gives up when the same statement also orders the keys.
        QStringList sums;
        QVariantList params;
        for (const Figure &f : kFigures) {
            const SqlName c = SqlName::Checked(QLatin1String(f.column));
            const QString e = QLatin1String(f.expr);
            sums << SqlName::Fill(QStringLiteral("COALESCE(Sum(CASE WHEN BillDate < ? THEN %2 END),0) AS O%1"), {c}).arg(e)
                 << SqlName::Fill(QStringLiteral("COALESCE(Sum(%2),0) AS C%1"), {c}).arg(e);
            params << period.Start;
        }
        QString grouped = SqlName::Fill(QStringLiteral("CREATE TEMPORARY TABLE %1 AS "), {stage})
                          + QStringLiteral("SELECT %1,%2 FROM v_cjkc WHERE BillDate <= ?").arg(Frame::KeySelect(keys), sums.join(QLatin1Char(',')));
        params << period.End;
        if (billsFirst) {
            grouped += QStringLiteral(" AND ") + stock::BillsUpToTerm();
            params << period.End;
        }
        Frame::AppendCondition(grouped, params, run.Fields);
        grouped += QStringLiteral(" GROUP BY ") + keyGroup;
        if (!DbUnprepared::Execute(db, grouped, params))
            throw VbError(VbErr::DbFailure, db.LastError() + QStringLiteral("\n") + grouped);

        // The columns of a movement row: signed quantities and custom values, unsigned money.
        QStringList extra = keys;
        for (const char *c : {"Color", "SizeEx"})
            if (!extra.contains(QLatin1String(c), Qt::CaseInsensitive))
                extra << QLatin1String(c);
        if (!extra.contains(QStringLiteral("CKName"), Qt::CaseInsensitive))
            extra << QStringLiteral("CKName");
        for (const QString &c : Frame::GroupColumns(GetExtraMtlFields(run.GroupColumns)))
            if (!extra.contains(c, Qt::CaseInsensitive))
                extra << c;
        // Column, its value in a movement row, in an opening or closing row.
        struct Column {
            QString name, move, edge;
        };
        const auto edgeFigure = [](const char *c) {
            return SqlName::Fill(QStringLiteral("CASE WHEN n.RowKind=0 THEN g.O%1 ELSE g.C%1 END"), {SqlName::Checked(QLatin1String(c))});
        };
        const QString date = Dialect::DateParam(db.DBType);
        QList<Column> cols{
            {QStringLiteral("RowKind"), QStringLiteral("1"), QStringLiteral("n.RowKind")},
            {QStringLiteral("Customer"), QStringLiteral("Customer"), QStringLiteral("''")},
            {QStringLiteral("Vender"), QStringLiteral("Vender"), QStringLiteral("''")},
            {QStringLiteral("CorpName"), QStringLiteral("COALESCE(Customer,'')||COALESCE(Vender,'')"), QStringLiteral("''")},
            {QStringLiteral("BillCode"), QStringLiteral("BillCode"), QStringLiteral("''")},
            {QStringLiteral("OrderType"), QStringLiteral("OrderType"), QStringLiteral("0")},
            {QStringLiteral("OrderCaption"), QStringLiteral("OrderCaption"), QStringLiteral("CASE WHEN n.RowKind=0 THEN '期初' ELSE '期末' END")},
            {QStringLiteral("BillDate"), QStringLiteral("BillDate"), QStringLiteral("CASE WHEN n.RowKind=0 THEN %1 ELSE %1 END").arg(date)},
        };
        for (int i = 0; i < extra.size(); ++i) {
            const SqlName c = SqlName::Checked(extra[i]);
            if (i < keys.size())
                cols.append({extra[i], SqlName::Fill(QStringLiteral("COALESCE(%1,'')"), {c}), SqlName::Fill(QStringLiteral("g.%1"), {c})});
            else
                cols.append({extra[i], SqlName::Fill(QStringLiteral("%1"), {c}),
                             extra[i].compare(QStringLiteral("OriginPrice"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : QStringLiteral("''")});
        }
        cols.append({QStringLiteral("BarCode"), QStringLiteral("BarCode"), QStringLiteral("''")});
        cols.append({QStringLiteral("Amount"), QStringLiteral("Amount*IOType"), edgeFigure("Amount")});
        for (const char *c : {"CusVal1", "CusVal2", "CusVal3"})
            cols.append({QLatin1String(c), SqlName::Fill(QStringLiteral("%1*IOType"), {SqlName::Checked(QLatin1String(c))}), edgeFigure(c)});
        for (const char *c : {"CusText1", "CusText2", "CusText3"})
            cols.append({QLatin1String(c), SqlName::Fill(QStringLiteral("%1"), {SqlName::Checked(QLatin1String(c))}), QStringLiteral("''")});
        for (const char *c : {"CostPrice", "Price", "CJPrice"})
            cols.append({QLatin1String(c), SqlName::Fill(QStringLiteral("%1"), {SqlName::Checked(QLatin1String(c))}), QStringLiteral("0")});
        cols.append({QStringLiteral("SumP"), QStringLiteral("Amount*CostPrice"), edgeFigure("SumP")});
        cols.append({QStringLiteral("SumPrice"), QStringLiteral("Amount*Price"), edgeFigure("SumPrice")});
        cols.append({QStringLiteral("SumHK"), QStringLiteral("Amount*OriginPrice"), edgeFigure("SumHK")});

        // Every row written in ledger order in one statement, so the ledger reads the table in the
        // order of its IDs: the movements of the period reached through their bills' dates, each
        // with the place of its goods key; ties keep the key's order and the lines' own.
        QStringList names, edge, move, picked;
        for (const Column &c : cols) {
            const SqlName name = SqlName::Checked(c.name);
            names << SqlName::Fill(QStringLiteral("%1"), {name});
            picked << SqlName::Fill(QStringLiteral("u.%1"), {name});
            edge << c.edge + SqlName::Fill(QStringLiteral(" AS %1"), {name});
            move << c.move + SqlName::Fill(QStringLiteral(" AS %1"), {name});
        }
        const QString list = names.join(QLatin1Char(','));
        QString moves = QStringLiteral("SELECT %1,ID AS Tie FROM v_cjkc WHERE BillDate >= ? AND BillDate <= ?").arg(move.join(QLatin1Char(',')));
        QVariantList fillParams{period.Start, period.End, period.Start, period.End};
        if (billsFirst) {
            moves += QStringLiteral(" AND ") + stock::BillsWithinTerm();
            fillParams << period.Start << period.End;
        }
        Frame::AppendCondition(moves, fillParams, run.Fields);
        // The place of each key in the ledger order, and its order among the keys of the same place.
        const QString place =
            QStringLiteral("%1 AS KeyRank,row_number() OVER (ORDER BY %2) AS KeySeq")
                .arg(ranked.isEmpty() ? QStringLiteral("1") : QStringLiteral("dense_rank() OVER (ORDER BY %1)").arg(ranked.join(QLatin1Char(','))),
                     (ranked + QStringList{Frame::KeyGroup(keys, QStringLiteral("g"))}).join(QLatin1Char(',')));
        QStringList movePicked;
        for (const QString &n : names)
            movePicked << QStringLiteral("m.") + n;
        const QString fill =
            QStringLiteral("WITH k AS (SELECT g.*,") + place + SqlName::Fill(QStringLiteral(" FROM %1 g) INSERT INTO %2 ("), {stage, table}) + list + QStringLiteral(") SELECT ") + picked.join(QLatin1Char(','))
            + QStringLiteral(" FROM (SELECT ") + edge.join(QLatin1Char(',')) + QStringLiteral(",g.KeyRank,g.KeySeq AS Tie")
            + QStringLiteral(" FROM k g CROSS JOIN (SELECT 0 AS RowKind UNION ALL SELECT 2) n UNION ALL SELECT ")
            + movePicked.join(QLatin1Char(',')) + QStringLiteral(",k.KeyRank,m.Tie FROM (") + moves + QStringLiteral(") m JOIN ")
            + QStringLiteral("k ON ") + Frame::KeyJoin(keys, QStringLiteral("m"), QStringLiteral("k"))
            + QStringLiteral(") u ORDER BY u.KeyRank") + (unranked.isEmpty() ? QString() : QLatin1Char(',') + unranked.join(QLatin1Char(',')))
            + QStringLiteral(",u.RowKind,u.BillDate,u.OrderType,u.Tie");
        Frame::Exec(db, fill, fillParams);
        Frame::Exec(db, SqlName::Fill(QStringLiteral("DROP TABLE %1"), {stage}));

        // Goods without movements in the period have their opening and closing row alone.
        if (run.ShowZero == 1)
            Frame::Exec(db, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE CLCode IN (SELECT CLCode FROM %1 GROUP BY CLCode HAVING Count(*)=2)"), {table}));

        run.ResultSql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY ID"), {table});
        run.ResultParams.clear();
    });
}

} // namespace mdlRpt
