#include "platform/db/unprepared.h"

#include "platform/db/dbtool.h"
#include "platform/db/pg_direct.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"

#include <QHash>
#include <QLocale>
#include <QSqlDriver>
#include <QStringEncoder>
#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace DbUnprepared {

namespace {

PGconn *pgHandle(DbTool &db)
{
    return static_cast<PGconn *>(PgConnection(db));
}

// Whether the statement commits ("COMMIT", "END", with or without "WORK"/"TRANSACTION").
bool endsTransaction(const QString &sql)
{
    const QString word = sql.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    return word.compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0
           || word.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0;
}

} // namespace

QByteArray NumberedPlaceholders(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

namespace {

// Whether the driver sends the value as NULL: a null value, or a null text, bytes, date or time.
bool sentAsNull(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return v.toDateTime().isNull();
    case QMetaType::QDate:
        return v.toDate().isNull();
    case QMetaType::QTime:
        return v.toTime().isNull();
    default:
        return false;
    }
}

// The values' bytes as they are written: each appended after the last, ended by a zero byte
// (libpq reads a text value up to it), its place kept, as the buffer may move while it grows.
class ValueBytes
{
public:
    ValueBytes(std::vector<char> &bytes, qsizetype values) : mBytes(bytes) { mBytes.reserve(std::size_t(values) * 16); }

    // Appends `n` bytes of `data`; returns where they start.
    std::size_t Append(const char *data, std::size_t n)
    {
        const std::size_t at = mBytes.size();
        mBytes.insert(mBytes.end(), data, data + n);
        mBytes.push_back('\0');
        return at;
    }

    std::size_t AppendUtf8(QStringView text)
    {
        const std::size_t at = mBytes.size();
        // UTF-8 takes at most three bytes for each UTF-16 unit.
        mBytes.resize(at + std::size_t(text.size()) * 3 + 1);
        char *const start = mBytes.data() + at;
        char *end = start;
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
            for (const QChar c : text)
                *end++ = char(c.unicode());
        } else {
            QStringEncoder utf8(QStringEncoder::Utf8);
            end = utf8.appendToBuffer(start, text);
        }
        *end++ = '\0';
        mBytes.resize(std::size_t(end - mBytes.data()));
        return at;
    }

    // `n` written by the standard library's `write(char *first, char *last)`.
    template <class Write>
    std::size_t AppendWritten(Write write)
    {
        char text[32];
        char *const end = write(text, text + sizeof text);
        return Append(text, std::size_t(end - text));
    }

private:
    std::vector<char> &mBytes;
};

// The decimal text of a whole number, as QVariant::toString and QByteArray::number give it; the
// general conversions were a good part of turning a save's values into text.
template <class Whole>
std::size_t decimal(ValueBytes &out, Whole n)
{
    return out.AppendWritten([n](char *first, char *last) { return std::to_chars(first, last, n).ptr; });
}

// `d` in 17 significant digits, in the form of printf's %.17g.
std::size_t digits17(ValueBytes &out, double d)
{
    return out.AppendWritten(
        [d](char *first, char *last) { return std::to_chars(first, last, d, std::chars_format::general, 17).ptr; });
}

std::size_t wholeText(ValueBytes &out, const QVariant &v)
{
    const void *p = v.constData();
    switch (v.typeId()) {
    case QMetaType::Int: return decimal(out, *static_cast<const int *>(p));
    case QMetaType::UInt: return decimal(out, *static_cast<const uint *>(p));
    case QMetaType::LongLong: return decimal(out, *static_cast<const qlonglong *>(p));
    case QMetaType::ULongLong: return decimal(out, *static_cast<const qulonglong *>(p));
    case QMetaType::Short: return decimal(out, *static_cast<const short *>(p));
    case QMetaType::UShort: return decimal(out, *static_cast<const ushort *>(p));
    case QMetaType::Long: return decimal(out, *static_cast<const long *>(p));
    case QMetaType::ULong: return decimal(out, *static_cast<const ulong *>(p));
    default: return out.AppendUtf8(v.toString());
    }
}

// PostgreSQL's type numbers of the literals the driver writes for numbers.
constexpr unsigned kInt4 = 23;
constexpr unsigned kInt8 = 20;
constexpr unsigned kNumeric = 1700;
constexpr unsigned kInt2 = 21;

bool wholeNumberType(unsigned oid)
{
    return oid == kInt2 || oid == kInt4 || oid == kInt8;
}

// The type PostgreSQL gives a number written as `text`: a whole number an integer of the
// smallest size it fits, anything else numeric.
unsigned literalType(const char *text)
{
    const char *const end = text + std::strlen(text);
    qlonglong n = 0;
    const auto read = std::from_chars(text, end, n);
    if (read.ec != std::errc() || read.ptr != end)
        return kNumeric;
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? kInt4 : kInt8;
}

} // namespace

PgValues::PgValues(const QVariantList &params, bool asLiterals)
    : PgValues(params, asLiterals ? Typing::Literals : Typing::Untyped, {})
{
}

PgValues::PgValues(const QVariantList &params, const std::vector<unsigned> &serverTypes)
    : PgValues(params, Typing::Server, serverTypes)
{
}

PgValues::PgValues(const QVariantList &params, Typing typing, const std::vector<unsigned> &serverTypes)
    : values(std::size_t(params.size()), nullptr)
    , lengths(std::size_t(params.size()), 0)
    , formats(std::size_t(params.size()), 0)
    , types(std::size_t(params.size()), 0)
{
    const bool asLiterals = typing == Typing::Literals;
    if (asLiterals)
        signature.fill('u', params.size());
    ValueBytes out(bytes, params.size());
    // Where each value's bytes start; none for a null.
    constexpr std::size_t kNone = std::size_t(-1);
    std::vector<std::size_t> at(values.size(), kNone);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Only moments and flags change form to be bound; every other value is read in place.
        const QVariant &given = params.at(qsizetype(i));
        const int givenType = given.typeId();
        const bool converts = SqlTypes::BindsInOtherForm(givenType);
        const QVariant converted = converts ? SqlTypes::BindValue(given) : QVariant();
        const QVariant &v = converts ? converted : given;
        if (sentAsNull(v))
            continue;
        bool number = false;
        switch (v.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray &data = *static_cast<const QByteArray *>(v.constData());
            at[i] = out.Append(data.constData(), std::size_t(data.size()));
            formats[i] = 1;
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            if (std::isnan(d)) {
                at[i] = out.Append("NaN", 3);
            } else if (std::isinf(d)) {
                at[i] = d > 0 ? out.Append("Infinity", 8) : out.Append("-Infinity", 9);
            } else if (typing == Typing::Server) {
                const unsigned type = i < serverTypes.size() ? serverTypes[i] : 0;
                if (wholeNumberType(type) && std::fabs(d) < 9.2e18) {
                    at[i] = decimal(out, qlonglong(std::llround(d))); // as numeric to integer rounds
                } else {
                    const QByteArray shortest = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
                    at[i] = out.Append(shortest.constData(), std::size_t(shortest.size()));
                }
            } else {
                // A whole number (most quantities and many amounts) reads the same as its 17
                // digits. Any other goes as 17 significant digits, which read back as the same
                // double; the standard library writes them exactly without the slow path Qt
                // takes for that precision (a sixth of turning a save's values into text).
                at[i] = std::fabs(d) < 1e15 && d == std::trunc(d) ? decimal(out, qlonglong(d)) : digits17(out, d);
                number = true;
            }
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            at[i] = wholeText(out, v);
            number = true;
            break;
        case QMetaType::QString:
            at[i] = out.AppendUtf8(*static_cast<const QString *>(v.constData()));
            break;
        default:
            at[i] = out.AppendUtf8(v.toString());
            break;
        }
        if (asLiterals && number) {
            types[i] = literalType(bytes.data() + at[i]);
            signature[qsizetype(i)] = types[i] == kInt4 ? 'i' : types[i] == kInt8 ? 'l' : 'n';
        }
    }
    // The buffer is whole now: each value's place becomes its address, its length the bytes up to
    // the next value's start less the ending zero.
    std::size_t next = bytes.size();
    for (std::size_t i = values.size(); i-- > 0;) {
        if (at[i] == kNone)
            continue;
        values[i] = bytes.data() + at[i];
        lengths[i] = int(next - at[i] - 1);
        next = at[i];
    }
}

void *PgConnection(DbTool &db)
{
    return db.IsOpen() ? PgHandle(db) : nullptr;
}

void *PgHandle(DbTool &db)
{
    if (db.DBType != DbTool::PostgreSQL || !db.Database().isValid())
        return nullptr;
    const QVariant v = db.Database().driver() ? db.Database().driver()->handle() : QVariant();
    // The driver names the handle by libpq's struct ("pg_conn*"), which PGconn stands for.
    if (v.isValid() && (qstrcmp(v.typeName(), "pg_conn*") == 0 || qstrcmp(v.typeName(), "PGconn*") == 0))
        return *static_cast<PGconn *const *>(v.constData());
    return nullptr;
}

bool Execute(DbTool &db, const QString &sql, const QVariantList &params)
{
    if (!db.ReconnectIfLost())
        return false;
    if (db.DBType != DbTool::PostgreSQL || db.IsDoomed())
        return db.Execute(sql, params); // a doomed transaction refuses it with its reason
    PGconn *conn = db.IsOpen() ? pgHandle(db) : nullptr;
    if (!conn) {
        db.SetLastError(QStringLiteral("数据库没有连接"));
        return false;
    }
    if (!db.SendPendingBegin())
        return false;
    db.CountRoundTrip();
    const PgValues v(params);
    const int n = int(params.size());
    const QByteArray text = NumberedPlaceholders(sql);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(
        PQexecParams(conn, text.constData(), n, nullptr, v.values.data(), v.lengths.data(), v.formats.data(), 0),
        &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        db.SetLastError({});
        return true;
    }
    QString error = QString::fromUtf8(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn)).trimmed();
    const char *state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
    db.SetLastError(error.isEmpty() ? QStringLiteral("语句执行失败") : error, QString::fromLatin1(state ? state : ""));
    return false;
}

namespace {

// The rows of a statement read as a row set reads them: the columns' names and kinds, and each
// row's values.
struct TypedRows
{
    int statement = -1;
    bool described = false;
    QVector<Recordset::FieldInfo> fields;
    QList<QVector<QVariant>> rows;
};

// RunTogether on an open server connection; the rows of the statements `typed` names go there.
bool runPipelined(DbTool &db, PGconn *conn, const QList<Statement> &statements,
                  const std::function<void(int, const QStringList &)> &row, std::vector<TypedRows> *typed = nullptr);

bool runTogether(DbTool &db, const QList<Statement> &statements, const std::function<void(int, const QStringList &)> &row,
                 std::vector<TypedRows> *typed);

} // namespace

bool RunTogether(DbTool &db, const QList<Statement> &statements, const std::function<void(int, const QStringList &)> &row)
{
    return runTogether(db, statements, row, nullptr);
}

bool RunTogether(DbTool &db, const QList<Statement> &statements, const std::function<void(int, const QStringList &)> &row,
                 const QList<int> &asSets, std::vector<std::unique_ptr<Recordset>> &sets)
{
    sets.clear();
    if (db.DBType != DbTool::PostgreSQL || db.IsDoomed()) {
        QList<Statement> others;
        std::vector<std::unique_ptr<Recordset>> read;
        for (int i = 0; i < statements.size(); ++i) {
            if (!asSets.contains(i)) {
                if (!runTogether(db, {statements.at(i)}, [&](int, const QStringList &values) {
                        if (row)
                            row(i, values);
                    }, nullptr))
                    return false;
                continue;
            }
            auto rs = db.OpenRecordset(statements.at(i).sql, statements.at(i).params);
            if (!rs)
                return false;
            read.push_back(std::move(rs));
        }
        sets = std::move(read);
        return true;
    }
    std::vector<TypedRows> typed(std::size_t(asSets.size()));
    for (int i = 0; i < asSets.size(); ++i)
        typed[std::size_t(i)].statement = asSets.at(i);
    if (!runTogether(db, statements, row, &typed))
        return false;
    for (TypedRows &t : typed)
        sets.push_back(db.RowsAsRecordset(statements.at(t.statement).sql, std::move(t.fields), std::move(t.rows)));
    return true;
}

namespace {

bool runTogether(DbTool &db, const QList<Statement> &statements, const std::function<void(int, const QStringList &)> &row,
                 std::vector<TypedRows> *typed)
{
    if (db.DBType != DbTool::PostgreSQL || db.IsDoomed()) {
        for (int i = 0; i < statements.size(); ++i) {
            const bool ok = db.ReadValues(statements.at(i).sql, statements.at(i).params, [&](const DbRow &values) {
                if (row) {
                    QStringList columns;
                    for (int c = 0; c < values.count(); ++c)
                        columns << (values.isNull(c) ? QString() : values.value(c).toString());
                    row(i, columns);
                }
                return true;
            });
            if (!ok)
                return false;
        }
        return true;
    }
    if (!db.ReconnectIfLost())
        return false;
    PGconn *conn = db.IsOpen() ? pgHandle(db) : nullptr;
    if (!conn) {
        db.SetLastError(QStringLiteral("数据库没有连接"));
        return false;
    }
    // A transaction begun without a round trip of its own begins in this one.
    const QStringList begin = db.TakePendingBegin();
    if (begin.isEmpty())
        return runPipelined(db, conn, statements, row, typed);
    QList<Statement> all;
    for (const QString &sql : begin)
        all.append({sql, {}});
    all.append(statements);
    const int skip = int(begin.size());
    std::function<void(int, const QStringList &)> shifted;
    if (row)
        shifted = [&row, skip](int statement, const QStringList &values) {
            if (statement >= skip)
                row(statement - skip, values);
        };
    if (typed)
        for (TypedRows &t : *typed)
            t.statement += skip;
    const bool ok = runPipelined(db, conn, all, shifted, typed);
    if (typed)
        for (TypedRows &t : *typed)
            t.statement -= skip;
    return ok;
}

bool runPipelined(DbTool &db, PGconn *conn, const QList<Statement> &statements,
                  const std::function<void(int, const QStringList &)> &row, std::vector<TypedRows> *typed)
{
    db.CountRoundTrip();
    // The statements are kept prepared on the connection with those it runs one at a time: named
    // (and known to be prepared or not) before the connection goes into pipeline mode.
    std::vector<QByteArray> names;
    std::vector<QByteArray> signatures;
    std::vector<bool> prepared;
    for (const Statement &st : statements) {
        signatures.emplace_back(st.params.size(), 'u');
        bool known = false;
        names.push_back(db.PgStatementName(st.sql, signatures.back(), &known));
        // A statement sent twice is prepared once, before its first run.
        prepared.push_back(known || std::find(names.begin(), names.end() - 1, names.back()) != names.end() - 1);
    }
    // A query the driver still reads row by row ends here, as it does when the driver itself runs
    // the next statement.
    while (PGresult *pending = PQgetResult(conn))
        PQclear(pending);
    if (PQenterPipelineMode(conn) != 1) {
        db.SetLastError(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
        return false;
    }
    // What is sent: per statement a preparation when the session lacks it, then its execution;
    // the answers come back in that order.
    struct Sent
    {
        int statement;
        bool preparation;
    };
    std::vector<Sent> sent;
    bool sending = true;
    for (int i = 0; sending && i < statements.size(); ++i) {
        const QByteArray &name = names[std::size_t(i)];
        const PgValues v(statements.at(i).params);
        if (!prepared[std::size_t(i)]) {
            // The text with the server's placeholders is needed only to prepare it.
            sending = PQsendPrepare(conn, name.constData(), NumberedPlaceholders(statements.at(i).sql).constData(), 0,
                                    nullptr) == 1;
            sent.push_back({i, true});
        }
        if (sending) {
            sending = PQsendQueryPrepared(conn, name.constData(), int(v.values.size()), v.values.data(), v.lengths.data(),
                                          v.formats.data(), 0) == 1;
            sent.push_back({i, false});
        }
    }
    QString error;
    QString failedState; // the server's code of the first failure
    bool invalidated = false;
    const bool synced = sending && PQpipelineSync(conn) == 1;
    if (!synced)
        error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    // Every answer is read, up to the synchronisation point, even after a failure. An answer is
    // one or more results (rows one at a time when the connection reads them so), then none.
    for (const Sent &s : synced ? sent : std::vector<Sent>()) {
        bool answered = false;
        while (PGresult *next = PQgetResult(conn)) {
            const std::unique_ptr<PGresult, decltype(&PQclear)> result(next, &PQclear);
            answered = true;
            const ExecStatusType status = PQresultStatus(result.get());
            TypedRows *rows = nullptr;
            if (typed)
                for (TypedRows &t : *typed)
                    if (t.statement == s.statement && !s.preparation)
                        rows = &t;
            if (rows && (status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE)) {
                // Named and typed as DbTool's own reads of a kept statement name and type them.
                const PGresult *r = result.get();
                const int columns = PQnfields(r);
                if (!rows->described) {
                    rows->fields = PgDirect::Fields(r);
                    rows->described = true;
                }
                for (int at = 0; at < PQntuples(r); ++at) {
                    QVector<QVariant> values(columns);
                    for (int c = 0; c < columns; ++c)
                        values[c] = PgDirect::Value(r, at, c);
                    rows->rows.append(std::move(values));
                }
            } else if (status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE) {
                const int columns = PQnfields(result.get());
                for (int r = 0; row && r < PQntuples(result.get()); ++r) {
                    QStringList values;
                    for (int c = 0; c < columns; ++c)
                        values << (PQgetisnull(result.get(), r, c) ? QString()
                                                                   : QString::fromUtf8(PQgetvalue(result.get(), r, c)));
                    row(s.statement, values);
                }
            } else if (status == PGRES_COMMAND_OK) {
                // A COMMIT the server answered by rolling back (a statement before had failed)
                // stored nothing.
                if (!s.preparation && qstrcmp(PQcmdStatus(result.get()), "ROLLBACK") == 0 && error.isEmpty()
                    && endsTransaction(statements.at(s.statement).sql))
                    error = DbTool::AbortedCommitText();
                if (s.preparation) {
                    const auto at = std::size_t(s.statement);
                    prepared[at] = true;
                    db.PgStatementPrepared(statements.at(s.statement).sql, signatures[at], names[at]);
                }
            } else if (error.isEmpty()) {
                // With the server's code, as the driver reports it, so a caller can tell a
                // deadlock from other failures.
                error = QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed();
                if (error.isEmpty())
                    error = QStringLiteral("语句执行失败");
                if (const char *state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)) {
                    failedState = QString::fromLatin1(state);
                    error += QStringLiteral(" (") + QLatin1String(state) + QLatin1Char(')');
                    invalidated = qstrcmp(state, "0A000") == 0;
                }
            }
        }
        if (!answered && error.isEmpty())
            error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    }
    if (synced) {
        const std::unique_ptr<PGresult, decltype(&PQclear)> sync(PQgetResult(conn), &PQclear);
        if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC)
            if (error.isEmpty())
                error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    }
    // The connection goes back to one statement at a time whatever happened, for the driver.
    if (PQexitPipelineMode(conn) != 1) {
        if (error.isEmpty())
            error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        while (PGresult *left = PQgetResult(conn))
            PQclear(left);
        PQexitPipelineMode(conn);
    }
    // Another workstation changed a table under a kept statement: all are prepared afresh, and
    // the caller's next attempt succeeds.
    if (invalidated)
        db.PgStatementsInvalid();
    if (!error.isEmpty()) {
        db.SetLastError(error, failedState);
        return false;
    }
    db.SetLastError({});
    return true;
}

} // namespace

} // namespace DbUnprepared
