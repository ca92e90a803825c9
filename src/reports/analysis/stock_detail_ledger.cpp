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
        QStringList ranked, unranked, unrankedNames;
        for (const QString &c : lead) {
            if (unranked.isEmpty() && keys.contains(c, Qt::CaseInsensitive)) {
                ranked << SqlName::Fill(QStringLiteral("g.%1 COLLATE zhci"), {SqlName::Checked(c)});
            } else {
                unranked << SqlName::Fill(QStringLiteral("u.%1 COLLATE zhci"), {SqlName::Checked(c)});
                unrankedNames << c;
            }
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
        QVariantList moveParams{period.Start, period.End};
        if (billsFirst) {
            moves += QStringLiteral(" AND ") + stock::BillsWithinTerm();
            moveParams << period.Start << period.End;
        }
        Frame::AppendCondition(moves, moveParams, run.Fields);
        QVariantList fillParams{period.Start, period.End};
        // On the server the period's movements go first into a temporary table of their own:
        // CREATE TABLE … AS reads the lines in parallel workers, which an INSERT never gets.
        // SQLite reads them where the ledger rows are written.
        const SqlName staged = SqlName::Checked(QStringLiteral("anly_moves"));
        QString moveSource;
        if (billsFirst) {
            moveSource = QLatin1Char('(') + moves + QLatin1Char(')');
            fillParams += moveParams;
        } else {
            if (!DbUnprepared::Execute(db, SqlName::Fill(QStringLiteral("CREATE TEMPORARY TABLE %1 AS "), {staged}) + moves, moveParams))
                throw VbError(VbErr::DbFailure, db.LastError() + QStringLiteral("\n") + moves);
            moveSource = SqlName::Fill(QStringLiteral("%1"), {staged});
        }
        // The place of each key in the ledger order, and its order among the keys of the same place.
        const QString place =
            QStringLiteral("%1 AS KeyRank,row_number() OVER (ORDER BY %2) AS KeySeq")
                .arg(ranked.isEmpty() ? QStringLiteral("1") : QStringLiteral("dense_rank() OVER (ORDER BY %1)").arg(ranked.join(QLatin1Char(','))),
                     (ranked + QStringList{Frame::KeyGroup(keys, QStringLiteral("g"))}).join(QLatin1Char(',')));
        QStringList movePicked;
        for (const QString &n : names)
            movePicked << QStringLiteral("m.") + n;
        if (billsFirst) {
            // SQLite grouped the keys by their exact text (through COALESCE they compare as bytes,
            // which is cheap over every movement). Each of those keys is given the spelling of its
            // group of spellings that differ only in case, as the stock row of the goods compares
            // them, and the group's sums: one key, with one opening and one closing row, per group.
            // Its movements still find their key by the exact text.
            const SqlName spelled = SqlName::Checked(QStringLiteral("anly_keyx"));
            const QString keyOrder = Frame::NameList(keys);
            QStringList exact, first, totals, exactJoin, exactNames;
            for (int i = 0; i < keys.size(); ++i) {
                const SqlName c = SqlName::Checked(keys[i]);
                const SqlName x = SqlName::Checked(QStringLiteral("X%1").arg(i));
                exact << SqlName::Fill(QStringLiteral("%1 AS %2"), {c, x});
                first << SqlName::Fill(QStringLiteral("first_value(%1) OVER (w ORDER BY %2) AS %1"), {c}).arg(keyOrder);
                exactJoin << SqlName::Fill(QStringLiteral("m.%1=x.%2"), {c, x});
                exactNames << SqlName::Fill(QStringLiteral("s.%1"), {x});
            }
            for (const Figure &f : kFigures)
                for (const char *edge : {"O", "C"}) {
                    const SqlName c = SqlName::Checked(QLatin1String(edge) + QLatin1String(f.column));
                    totals << SqlName::Fill(QStringLiteral("Sum(%1) OVER w AS %1"), {c});
                }
            Frame::Exec(db, SqlName::Fill(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT "), {spelled})
                                + (exact + first + totals).join(QLatin1Char(','))
                                + QStringLiteral(",row_number() OVER (w ORDER BY %1) AS Nth").arg(keyOrder)
                                + SqlName::Fill(QStringLiteral(" FROM %1 WINDOW w AS (PARTITION BY "), {stage})
                                + Frame::MergeGroup(db, keys) + QLatin1Char(')'));
            const QString fill =
                QStringLiteral("WITH k AS (SELECT g.*,") + place + SqlName::Fill(QStringLiteral(" FROM %1 g WHERE g.Nth=1),"), {spelled})
                + QStringLiteral(" x AS (SELECT ") + exactNames.join(QLatin1Char(',')) + SqlName::Fill(QStringLiteral(",k.KeyRank FROM %1 s JOIN k ON "), {spelled})
                + Frame::KeyJoin(keys, QStringLiteral("s"), QStringLiteral("k"))
                + SqlName::Fill(QStringLiteral(") INSERT INTO %1 ("), {table}) + list + QStringLiteral(") SELECT ") + picked.join(QLatin1Char(','))
                + QStringLiteral(" FROM (SELECT ") + edge.join(QLatin1Char(',')) + QStringLiteral(",g.KeyRank,g.KeySeq AS Tie")
                + QStringLiteral(" FROM k g CROSS JOIN (SELECT 0 AS RowKind UNION ALL SELECT 2) n UNION ALL SELECT ")
                + movePicked.join(QLatin1Char(',')) + QStringLiteral(",x.KeyRank,m.Tie FROM ") + moveSource + QStringLiteral(" m JOIN ")
                + QStringLiteral("x ON ") + exactJoin.join(QStringLiteral(" and "))
                + QStringLiteral(") u ORDER BY u.KeyRank") + (unranked.isEmpty() ? QString() : QLatin1Char(',') + unranked.join(QLatin1Char(',')))
                + QStringLiteral(",u.RowKind,u.BillDate,u.OrderType,u.Tie");
            Frame::Exec(db, fill, fillParams);
            Frame::Exec(db, SqlName::Fill(QStringLiteral("DROP TABLE %1"), {spelled}));
        } else {
            // The server sorts only the ledger's sort terms and a reference to each row, and writes
            // the rows with their places as IDs: sorting the whole rows cost it more than the rest of
            // the statement. The order is the one above, term for term.
            const auto edgeOf = [&cols](const QString &name) {
                for (const Column &c : cols)
                    if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                        return c.edge;
                throw VbError(VbErr::DbFailure, name);
            };
            QStringList edgeTerms, moveTerms, order{QStringLiteral("x.KeyRank")};
            for (int i = 0; i < unrankedNames.size(); ++i) {
                const SqlName term = SqlName::Checked(QStringLiteral("U%1").arg(i));
                edgeTerms << edgeOf(unrankedNames[i]) + SqlName::Fill(QStringLiteral(" AS %1"), {term});
                moveTerms << SqlName::Fill(QStringLiteral("m.%1"), {SqlName::Checked(unrankedNames[i])});
                order << SqlName::Fill(QStringLiteral("x.%1 COLLATE zhci"), {term});
            }
            order << QStringLiteral("x.RowKind") << QStringLiteral("x.BillDate") << QStringLiteral("x.OrderType") << QStringLiteral("x.Ref");
            const QString extraEdge = edgeTerms.isEmpty() ? QString() : QLatin1Char(',') + edgeTerms.join(QLatin1Char(','));
            const QString extraMove = moveTerms.isEmpty() ? QString() : QLatin1Char(',') + moveTerms.join(QLatin1Char(','));
            QStringList widePicked;
            for (const QString &n : names)
                widePicked << QStringLiteral("w.") + n;
            const QString edgeRows = QStringLiteral(" FROM k g CROSS JOIN (SELECT 0 AS RowKind UNION ALL SELECT 2) n");
            const QString placed =
                QStringLiteral("WITH k AS (SELECT g.*,") + place + SqlName::Fill(QStringLiteral(" FROM %1 g),"), {stage})
                + QStringLiteral(" o AS (SELECT x.Src,x.RowKind,x.Ref,row_number() OVER (ORDER BY ") + order.join(QLatin1Char(','))
                + QStringLiteral(") AS Pos FROM (SELECT 0 AS Src,n.RowKind,g.KeyRank,g.KeySeq AS Ref,") + edgeOf(QStringLiteral("BillDate"))
                + QStringLiteral(" AS BillDate,0 AS OrderType") + extraEdge + edgeRows
                + QStringLiteral(" UNION ALL SELECT 1,1,k.KeyRank,m.Tie,m.BillDate,m.OrderType") + extraMove + QStringLiteral(" FROM ") + moveSource
                + QStringLiteral(" m JOIN k ON ") + Frame::KeyJoin(keys, QStringLiteral("m"), QStringLiteral("k")) + QStringLiteral(") x)")
                + SqlName::Fill(QStringLiteral(" INSERT INTO %1 (ID,"), {table}) + list + QStringLiteral(") SELECT o.Pos,") + widePicked.join(QLatin1Char(','))
                + QStringLiteral(" FROM o JOIN (SELECT 0 AS Src,") + edge.join(QLatin1Char(',')) + QStringLiteral(",g.KeySeq AS Ref") + edgeRows
                + QStringLiteral(" UNION ALL SELECT 1,") + movePicked.join(QLatin1Char(',')) + QStringLiteral(",m.Tie FROM ") + moveSource
                + QStringLiteral(" m) w ON w.Src=o.Src AND w.RowKind=o.RowKind AND w.Ref=o.Ref");
            // The movements find their key by hash: the keys compare through the collation, and
            // sorting every movement on them for a merge join costs the server three times as much.
            // Hashing them matches the grouping that made the keys.
            const QVariant merging = db.Scalar(QStringLiteral("SELECT current_setting('enable_mergejoin')"));
            Frame::Exec(db, QStringLiteral("SET LOCAL enable_mergejoin = off"));
            Frame::Exec(db, placed, {period.Start, period.End, period.Start, period.End});
            Frame::Exec(db, QStringLiteral("SELECT set_config('enable_mergejoin', ?, true)"), {merging.toString()});
            Frame::Exec(db, SqlName::Fill(QStringLiteral("DROP TABLE %1"), {staged}));
        }
        Frame::Exec(db, SqlName::Fill(QStringLiteral("DROP TABLE %1"), {stage}));

        // Goods without movements in the period have their opening and closing row alone.
        if (run.ShowZero == 1)
            Frame::Exec(db, SqlName::Fill(QStringLiteral("DELETE FROM %1 WHERE CLCode IN (SELECT CLCode FROM %1 GROUP BY CLCode HAVING Count(*)=2)"), {table}));

        run.ResultSql = SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY ID"), {table});
        run.ResultParams.clear();
    });
}

} // namespace mdlRpt
