#include "reports/analysis/hotel_analyses.h"
#include "reports/analysis/analysis_frame.h"

#include "grid/grid_loading.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/ordered_dict.h"
#include "platform/sys/runtime.h"

#include <QDateTime>

#include <array>

namespace mdlRpt {

namespace {

// Kinds of rows in the work tables: figures of a guest source or room type, the total row, the
// hourly-room and extra-bed charges that follow the total without being part of it.
enum RowFlag { kFigures = 0, kTotal = 1, kCharges = 2 };

// One set of figures: the departures of `source` grouped by `key`, summing `amount`.
struct FigureSource {
    QString source, key, amount, extra;
};

// The run's period and the divisors of its rates.
struct RunFrame {
    QString start, end, monthStart;
    int day = 1;   // the start's day of the month: the days the month rates count
    int rooms = 0; // every room of the hotel
    SqlCondition fields;
};

// The grouped departures between `from` and the period end, as rows K, N (count), S (sum) and
// A (average). Spellings of a key that differ only in case are one, as the columns compare.
QString grouped(const DbTool &db, const FigureSource &f, const RunFrame &r, QVariantList &params, const QString &from)
{
    QString sql =
        SqlName::Fill(QStringLiteral("SELECT COALESCE(%1,'') AS K, COUNT(*) AS N, COALESCE(SUM(%2),0) AS S, COALESCE(AVG(%2),0) AS A"
                                     " FROM %3 WHERE RZState = '已经离店' AND EndDate >= ? AND EndDate <= ?"),
                      {SqlName::Checked(f.key), SqlName::Checked(f.amount), SqlName::Checked(f.source)});
    params << from << r.end;
    Frame::AppendCondition(sql, params, r.fields);
    sql += f.extra + QStringLiteral(" GROUP BY ") + Frame::CaseBlindKeyGroup(db, {f.key});
    return sql;
}

// Month rows, then the period figures of those with departures in the period. `rooms` is the
// room count of a row as SQL over the grouped row G; a room type's row with period figures takes
// its room count into its name.
void addFigures(DbTool &db, const SqlName &table, const FigureSource &f, const RunFrame &r, RowFlag flag, const QString &rooms,
                const QString &roomsJoin, bool countInName)
{
    QVariantList params;
    const QString month = grouped(db, f, r, params, r.monthStart);
    Frame::Exec(db,
                SqlName::Fill(QStringLiteral("INSERT INTO %1 (Flag, Rooms, Name, MonFJS, MonSJSR, MonPerPrice, MonKFL)"
                                             " SELECT %2, R, K, N, S, A, CASE WHEN R > 0 THEN N * 100.0 / (R * %3) ELSE 0 END"
                                             " FROM (SELECT G.*, %4 AS R FROM (%5) AS G%6) AS M ORDER BY K"),
                              {table})
                    .arg(QString::number(flag), QString::number(r.day), rooms, month, roomsJoin),
                params);
    params.clear();
    const QString period = grouped(db, f, r, params, r.start);
    const QString name = countInName ? SqlName::Fill(QStringLiteral("%1.Name || '(' || CAST(%1.Rooms AS VARCHAR(20)) || ')'"), {table})
                                     : SqlName::Fill(QStringLiteral("%1.Name"), {table});
    Frame::Exec(db,
                SqlName::Fill(QStringLiteral("UPDATE %1 SET DayFJS = P.N, DaySJSR = P.S, DayPerPrice = P.A,"
                                             " DayKFL = CASE WHEN %1.Rooms > 0 THEN P.N * 100.0 / %1.Rooms ELSE 0 END, Name = %2"
                                             " FROM (%3) AS P WHERE %1.Name = P.K AND %1.Flag = %4"),
                              {table})
                    .arg(name, period, QString::number(flag)),
                params);
}

// The total row of the figures: sums, averages over the summed counts, rates over every room.
void addTotal(DbTool &db, const SqlName &table, const RunFrame &r)
{
    const QString rooms = QString::number(r.rooms);
    Frame::Exec(db, SqlName::Fill(
                        QStringLiteral(
                            "INSERT INTO %1 (Flag, Rooms, Name, MonSJSR, MonFJS, MonPerPrice, MonKFL, DaySJSR, DayFJS, DayPerPrice, DayKFL)"
                            " SELECT %2, %3, '合计', MS, MN, MS / CASE WHEN MN <> 0 THEN MN ELSE 1 END,"
                            " CASE WHEN %3 > 0 THEN MN * 100.0 / (%3 * %4) ELSE 0 END,"
                            " DS, DN, DS / CASE WHEN DN <> 0 THEN DN ELSE 1 END,"
                            " CASE WHEN %3 > 0 THEN DN * 100.0 / %3 ELSE 0 END"
                            " FROM (SELECT COALESCE(SUM(MonSJSR),0) AS MS, COALESCE(SUM(MonFJS),0) AS MN,"
                            " COALESCE(SUM(DaySJSR),0) AS DS, COALESCE(SUM(DayFJS),0) AS DN FROM %1 WHERE Flag = %5) AS T"),
                        {table})
                        .arg(QString::number(kTotal), rooms, QString::number(r.day), QString::number(kFigures)));
}

double firstNumber(DbTool &db, const QString &sql, const QVariantList &params)
{
    const auto rs = Frame::Open(db, sql, params);
    return rs->IsEOF() ? 0.0 : vb::Val(rs->Text(rs->FieldName(0)));
}

// The named counts of the print template, in their order, then the guests by area.
vb::OrderedDict<QString> indicators(DbTool &db, const RunFrame &r)
{
    const QString rooms = QStringLiteral("SELECT COUNT(*) FROM Hotel WHERE ");
    const QString bookings = QStringLiteral("SELECT COUNT(*) FROM Hotel_Order WHERE ");
    const QString records = QStringLiteral("SELECT COUNT(*) FROM Hotel_YDGL WHERE ");
    const QString bills = QStringLiteral("SELECT COUNT(*) FROM Hotel_BKKD WHERE IsHotel = 1 AND ");
    const QString guests = QStringLiteral("SELECT SUM(CusCount) FROM Hotel_BKKD WHERE IsHotel = 1 AND ");
    const QString billDate = QStringLiteral(" BillDate >= ? AND BillDate <= ?");
    const QVariantList period{r.start, r.end};
    const struct {
        const char *code;
        QString sql;
        QVariantList params;
    } counts[] = {
        {"dxf", rooms + QStringLiteral("State = 4"), {}},
        {"ksf", rooms + QStringLiteral("State = 0"), {}},
        {"kzf", rooms + QStringLiteral("State = 0"), {}},
        {"zfjs", {}, {}},
        {"ttyd", bookings + QStringLiteral("CusType = '团体客户' AND") + billDate, period},
        {"skyd", bookings + QStringLiteral("CusType = '散客' AND") + billDate, period},
        {"ydwd", bookings + QStringLiteral("BeginDate >= ?"), {r.end}},
        {"qxyd", records + QStringLiteral("BeginDate >= ? AND BeginDate <= ?"), period},
        {"ydrz", records + QStringLiteral("OrderCaption = '预定入住' AND") + billDate, period},
        {"skrz", bills + QStringLiteral("CusType = '散客'"), {}},
        {"lzrs", bills + QStringLiteral("YDLKDate >= ?"), {r.end}},
        {"zzd", bills + QStringLiteral("RZState = '正在消费'"), {}},
        {"yuqld", bills + QStringLiteral("RZState = '正在消费' AND YDLKDate >= ? AND YDLKDate <= ?"), period},
        {"tqld", bills + QStringLiteral("RZState = '已经离店' AND YDLKDate >= ?"), {r.end}},
        {"yanqld", bills + QStringLiteral("RZState = '正在消费' AND YDLKDate <= ?"), {r.start}},
        {"ldzs", bills + QStringLiteral("RZState = '已经离店' AND EndDate >= ? AND EndDate <= ?"), period},
        {"nanbk", guests + QStringLiteral("Sex = '男' AND") + billDate, period},
        {"nvbk", guests + QStringLiteral("Sex = '女' AND") + billDate, period},
        {"onebk", guests + QStringLiteral("CusCount = 1 AND") + billDate, period},
        {"twobk", guests + QStringLiteral("CusCount = 2 AND") + billDate, period},
        {"threebk", guests + QStringLiteral("CusCount = 3 AND") + billDate, period},
    };
    vb::OrderedDict<QString> out;
    for (const auto &c : counts) {
        const double value = c.sql.isEmpty() ? double(r.rooms) : firstNumber(db, c.sql, c.params);
        out.Add(QString::fromLatin1(c.code), vb::NumText(value));
    }
    // Guests of the hotel bills of the period by area; other areas add nothing, and an area
    // without guests has no entry.
    static const std::array<std::pair<const char16_t *, const char *>, 7> areas{{
        {u"国内", "dqgn"}, {u"香港", "dqxg"}, {u"澳门", "dqam"}, {u"台湾", "dqtw"},
        {u"日本", "dqrb"}, {u"欧美", "dqom"}, {u"其他", "dqtz"},
    }};
    const auto rs = Frame::Open(db, QStringLiteral("SELECT CusArea, SUM(CusCount) AS SumCount FROM Hotel_BKKD WHERE IsHotel = 1 AND")
                                        + billDate + QStringLiteral(" GROUP BY CusArea"),
                                period);
    QHash<QString, double> byArea;
    for (; !rs->IsEOF(); rs->MoveNext())
        byArea.insert(rs->Text(QStringLiteral("CusArea")), rs->Number(QStringLiteral("SumCount")));
    for (const auto &[area, code] : areas) {
        const auto it = byArea.constFind(QString::fromUtf16(area));
        if (it != byArea.cend())
            out.Add(QString::fromLatin1(code), vb::NumText(*it));
    }
    return out;
}

} // namespace

void AnlyHotel(AnalysisRun &run)
{
    Frame::Conduct(run, QStringLiteral("AnlyHotel"), QStringLiteral("正在进行营业分析"), [&run](DbTool &db) {
        const Frame::PeriodTexts p = Frame::RunPeriod(run);
        const QDate first = QDateTime::fromString(p.Start, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
        RunFrame r;
        r.start = p.Start;
        r.end = p.End;
        r.monthStart = QDateTime(QDate(first.year(), first.month(), 1), QTime(0, 0)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        r.day = first.day();
        r.rooms = int(firstNumber(db, QStringLiteral("SELECT COUNT(*) FROM Hotel"), {}));
        r.fields = run.Fields;
        const SqlName bySource = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_Hotel_BKLY")));
        const SqlName byType = SqlName::Checked(Frame::MakeWorkTable(db, QStringLiteral("Anly_Hotel_FJLX")));
        const QString allRooms = QString::number(r.rooms);

        addFigures(db, bySource, {QStringLiteral("Hotel_BKKD"), QStringLiteral("CusSource"), QStringLiteral("TotalPrice"), {}}, r,
                   kFigures, allRooms, {}, false);
        addTotal(db, bySource, r);

        // A room type's rates count its own rooms; a type no room has counts one.
        addFigures(db, byType, {QStringLiteral("Hotel_BKKD"), QStringLiteral("GroupName"), QStringLiteral("TotalPrice"), {}}, r,
                   kFigures, QStringLiteral("CASE WHEN H.RC > 0 THEN H.RC ELSE 1 END"),
                   QStringLiteral(" LEFT JOIN (SELECT COALESCE(GroupName,'') AS GK, COUNT(*) AS RC FROM v_Hotel GROUP BY ")
                       + Frame::CaseBlindKeyGroup(db, {QStringLiteral("GroupName")}) + QStringLiteral(") AS H ON ")
                       + Frame::CaseBlind(db, QStringLiteral("H.GK = G.K")),
                   true);
        addTotal(db, byType, r);
        addFigures(db, byType,
                   {QStringLiteral("v_HotelXF"), QStringLiteral("CLName"), QStringLiteral("SumP"),
                    QStringLiteral(" AND (CLName = '钟点房' OR CLName = '加床费')")},
                   r, kCharges, allRooms, {}, false);

        auto rs = Frame::Open(db, SqlName::Fill(QStringLiteral("SELECT * FROM %1 ORDER BY ID"), {bySource}));
        if (run.Grid)
            mdlGridEx::LoadGridByRs(*run.Grid, *rs, true);
        vb::OrderedDict<QString> values = indicators(db, r);
        if (run.Rs)
            *run.Rs = std::move(rs);
        if (run.RptValues)
            *run.RptValues = std::move(values);
    });
}

} // namespace mdlRpt
