#include "core/server_archive.h"

#include "core/set_identity.h"
#include "core/template_data.h"
#include "platform/db/dbtool.h"
#include "platform/db/pg_archive.h"
#include "platform/db/pg_tools.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUtf8StringView>

namespace mdlSystem {

namespace {

using Columns = QHash<QString, QStringList>; // table -> columns, lower case as the server keeps them

// The tables and columns of the account-set template with every step. No step drops a table or
// a column, so this holds those of every older version too.
const Columns &templateColumns()
{
    static const Columns columns = [] {
        Columns out;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("acct.sys"));
        if (!dir.isValid() || !TemplateData::MakeSqlite(QStringLiteral("acct"), path, nullptr))
            return out;
        DbTool db;
        db.Source = path;
        if (!db.Open())
            return out;
        auto tables = db.OpenRecordset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
        for (; tables && !tables->IsEOF(); tables->MoveNext()) {
            const QString table = tables->Text(QStringLiteral("name"));
            QStringList cols;
            auto info = db.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
            for (; info && !info->IsEOF(); info->MoveNext())
                cols << info->Text(QStringLiteral("name")).toLower();
            out.insert(table.toLower(), cols);
        }
        return out;
    }();
    return columns;
}

// The names the schema steps give the objects `re` finds, in lower case as an archive names them.
QStringList schemaNames(const QRegularExpression &re)
{
    QStringList out;
    for (const Schema::Script &script : TemplateData::Scripts(QStringLiteral("acct"))) {
        for (auto it = re.globalMatch(script.Sql); it.hasNext();)
            out << it.next().captured(1).toLower();
    }
    return out;
}

// The views the schema steps make.
const QStringList &schemaViews()
{
    static const QStringList views = schemaNames(QRegularExpression(
        QStringLiteral("CREATE\\s+(?:OR\\s+REPLACE\\s+)?VIEW\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption));
    return views;
}

// The indexes the schema steps make: an index of another name is not the program's.
const QStringList &schemaIndexes()
{
    static const QStringList indexes = schemaNames(QRegularExpression(
        QStringLiteral("CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption));
    return indexes;
}

// An identifier as pg_dump writes it: plain lower case, or in double quotes.
const QString kIdent = QStringLiteral("(?:[a-z_][a-z0-9_$]*|\"(?:[^\"]|\"\")+\")");

QString unquote(const QString &ident)
{
    if (!ident.startsWith(QLatin1Char('"')))
        return ident;
    QString s = ident.mid(1, ident.size() - 2);
    s.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return s;
}

// What each kind of schema entry of an account set's archive begins with. These entries are not
// run; one that holds anything else has been tampered with.
const QHash<QString, QRegularExpression> &schemaShapes()
{
    static const QHash<QString, QRegularExpression> shapes = [] {
        const auto re = [](const QString &p) {
            return QRegularExpression(QStringLiteral("\\A") + QString(p).replace(QStringLiteral("<id>"), kIdent));
        };
        QHash<QString, QRegularExpression> h;
        h.insert(QStringLiteral("TABLE"), re(QStringLiteral("CREATE TABLE public\\.<id> \\(")));
        h.insert(QStringLiteral("INDEX"), re(QStringLiteral("CREATE (?:UNIQUE )?INDEX <id> ON public\\.<id> USING ")));
        h.insert(QStringLiteral("CONSTRAINT"), re(QStringLiteral("ALTER TABLE ONLY public\\.<id>\\s+ADD CONSTRAINT <id> ")));
        h.insert(QStringLiteral("FK CONSTRAINT"), re(QStringLiteral("ALTER TABLE ONLY public\\.<id>\\s+ADD CONSTRAINT <id> ")));
        h.insert(QStringLiteral("SEQUENCE"),
                 re(QStringLiteral("(?:ALTER TABLE public\\.<id> ALTER COLUMN <id> ADD GENERATED (?:BY DEFAULT|ALWAYS) "
                                   "AS IDENTITY \\(|CREATE SEQUENCE public\\.<id>\\s)")));
        h.insert(QStringLiteral("SEQUENCE OWNED BY"),
                 re(QStringLiteral("ALTER SEQUENCE public\\.<id> OWNED BY public\\.<id>\\.<id>;\\s*\\z")));
        h.insert(QStringLiteral("SEQUENCE SET"),
                 re(QStringLiteral("SELECT pg_catalog\\.setval\\('public\\.<id>', \\d+, (?:true|false)\\);\\s*\\z")));
        h.insert(QStringLiteral("DEFAULT"), re(QStringLiteral("ALTER TABLE ONLY public\\.<id> ALTER COLUMN <id> SET DEFAULT ")));
        h.insert(QStringLiteral("VIEW"), re(QStringLiteral("CREATE VIEW public\\.<id> AS\\s")));
        h.insert(QStringLiteral("EXTENSION"), re(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public;\\s*\\z")));
        h.insert(QStringLiteral("COMMENT"), re(QStringLiteral("COMMENT ON EXTENSION citext IS '")));
        h.insert(QStringLiteral("COLLATION"), re(QStringLiteral("CREATE COLLATION public\\.zhci \\(")));
        h.insert(QStringLiteral("FUNCTION"),
                 re(QStringLiteral("CREATE FUNCTION public\\.(?:jxc_postinglocks|jxc_versionclaimed|sys_userswithoutpassword)\\(")));
        return h;
    }();
    return shapes;
}

// The rights entries of an account set's archive (what its reader role may read): grants and
// revokes on the database, the public schema and its tables and sequences, and the default rights
// of later tables, one plain statement a line. They are not run either.
bool grantsOnly(const QString &defn)
{
    static const QRegularExpression grants = [] {
        // Rights on the whole object, or (the reader's on the users' table, which leave out the
        // password hashes) on some of its columns.
        const QString rights = QStringLiteral("(?:GRANT|REVOKE) (?:[A-Z]+(?:,[A-Z]+)*|SELECT\\(<id>\\)(?:,SELECT\\(<id>\\))*) ON ");
        // pg_dump writes two blanks after "ON TABLES" of default rights.
        const QString grantee = QStringLiteral(" {1,2}(?:TO|FROM) (?:PUBLIC|<id>);\\n");
        QString statement = QStringLiteral("(?:") + rights
                            + QStringLiteral("(?:DATABASE <id>|SCHEMA public|TABLE public\\.<id>|SEQUENCE public\\.<id>)")
                            + grantee + QStringLiteral("|ALTER DEFAULT PRIVILEGES FOR ROLE <id> IN SCHEMA public ") + rights
                            + QStringLiteral("TABLES") + grantee + QStringLiteral(")");
        return QRegularExpression(QStringLiteral("\\A(?:%1)+\\z").arg(statement.replace(QStringLiteral("<id>"), kIdent)));
    }();
    return grants.match(defn).hasMatch();
}

// The settings entries pg_restore sends at the start of every session, as pg_dump writes them.
const QHash<QString, QByteArray> kSettings{
    {QStringLiteral("ENCODING"), "SET client_encoding = 'UTF8';\n"},
    {QStringLiteral("STDSTRINGS"), "SET standard_conforming_strings = 'on';\n"},
    {QStringLiteral("SEARCHPATH"), "SELECT pg_catalog.set_config('search_path', '', false);\n"},
};

bool hasControl(const QByteArray &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x20 || c == 0x7f; });
}

// The table and columns of a copy statement exactly as pg_dump writes it.
bool parseCopy(const QString &stmt, QString &table, QStringList &columns)
{
    static const QRegularExpression copy(QStringLiteral("\\ACOPY public\\.(%1) \\(((?:%1)(?:, (?:%1))*)\\) FROM stdin;\\n\\z")
                                             .arg(kIdent));
    static const QRegularExpression ident(kIdent);
    const QRegularExpressionMatch m = copy.match(stmt);
    if (!m.hasMatch())
        return false;
    table = unquote(m.captured(1));
    columns.clear();
    for (auto it = ident.globalMatch(m.captured(2)); it.hasNext();)
        columns << unquote(it.next().captured(0));
    return true;
}

// One field of a row in the copy text format.
QString copyField(const QByteArray &raw)
{
    if (raw == "\\N")
        return {};
    QByteArray out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            const char n = raw[++i];
            c = n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        }
        out += c;
    }
    return QString::fromUtf8(out);
}

QString refuse(const QString &why)
{
    return QStringLiteral("备份文件不是本程序的帐套备份，不能恢复：") + why;
}

// The steps the backed-up set had taken: the rows of its SchemaMigration, read from the archive
// by pg_restore into text on this workstation.
QString readSteps(const QString &file, int entry, QStringList &steps)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("steps.list"));
    QFile f(list);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写临时文件");
    f.write(QByteArray::number(entry) + ";\n");
    f.close();
    int column = -1;
    bool inData = false;
    PgTools tools;
    const bool ok = tools.Script(file, list, true, [&](const QByteArray &line) {
        if (!inData) {
            QString table;
            QStringList columns;
            if (parseCopy(QString::fromUtf8(line) + QLatin1Char('\n'), table, columns)) {
                column = int(columns.indexOf(QStringLiteral("name")));
                inData = true;
            }
            return true;
        }
        if (line == "\\.") {
            inData = false;
            return true;
        }
        const QList<QByteArray> fields = line.split('\t');
        if (column >= 0 && column < fields.size())
            steps << copyField(fields[column]);
        return true;
    });
    if (!ok)
        return tools.LastError();
    if (column < 0)
        return refuse(QStringLiteral("没有帐套的版本信息"));
    return {};
}

} // namespace

bool IsSingleStatement(const QString &sql)
{
    const qsizetype n = sql.size();
    const auto identChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    qsizetype end = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (end >= 0 && !c.isSpace())
            return false;
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n') && sql[i] != QLatin1Char('\r'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int depth = 1;
            for (i += 2; i < n && depth > 0; ++i) {
                if (sql[i] == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'))
                    ++depth, ++i;
                else if (sql[i] == QLatin1Char('*') && i + 1 < n && sql[i + 1] == QLatin1Char('/'))
                    --depth, ++i;
            }
            if (depth > 0)
                return false;
            --i;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const bool escapes = c == QLatin1Char('\'') && i > 0 && (sql[i - 1] == QLatin1Char('E') || sql[i - 1] == QLatin1Char('e'))
                                 && (i < 2 || !identChar(sql[i - 2]));
            for (++i;; ++i) {
                if (i >= n)
                    return false;
                if (escapes && sql[i] == QLatin1Char('\\')) {
                    ++i;
                } else if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
        } else if (c == QLatin1Char('$') && (i == 0 || !identChar(sql[i - 1]))) {
            static const QRegularExpression tagRe(QStringLiteral("\\G\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
            const QRegularExpressionMatch m = tagRe.match(sql, i);
            if (m.hasMatch()) {
                const qsizetype close = sql.indexOf(m.captured(0), i + m.capturedLength());
                if (close < 0)
                    return false;
                i = close + m.capturedLength() - 1;
            }
        } else if (c == QLatin1Char(';')) {
            end = i;
        }
    }
    return end >= 0;
}

QString CheckServerArchive(const QString &file, ServerArchivePlan &plan)
{
    plan = {};
    // What pg_restore itself reads from the file, and the file read here: both must agree.
    PgTools tools;
    QList<PgTools::ArchiveEntry> listed;
    if (!tools.ReadArchive(file, &listed, &plan.SourceDatabase))
        return tools.LastError();
    PgArchive archive;
    if (!archive.Read(file))
        return archive.Error();
    for (const QByteArray *header : {&archive.DatabaseName, &archive.ServerVersion, &archive.DumpVersion}) {
        if (hasControl(*header))
            return refuse(QStringLiteral("文件头含有控制字符"));
    }
    QHash<int, const PgArchive::Entry *> byId;
    for (const PgArchive::Entry &e : archive.Entries)
        byId.insert(e.DumpId, &e);
    if (byId.size() != archive.Entries.size())
        return refuse(QStringLiteral("条目编号重复"));
    QSet<int> seen;
    for (const PgTools::ArchiveEntry &l : listed) {
        const PgArchive::Entry *e = byId.value(l.Id);
        const QString schema = e ? QString::fromUtf8(e->Namespace) : QString();
        if (!e || QString::fromUtf8(e->Desc) != l.Kind || (schema.isEmpty() ? QStringLiteral("-") : schema) != l.Schema
            || QString::fromUtf8(e->Tag) != l.Name)
            return refuse(QStringLiteral("目录与内容不符：") + l.Line);
        seen.insert(l.Id);
    }

    const Columns &tables = templateColumns();
    if (tables.isEmpty())
        return QStringLiteral("无法读取帐套模板");
    QSet<QString> loaded;
    int stepsEntry = 0;
    for (const PgArchive::Entry &e : archive.Entries) {
        const QString kind = QString::fromUtf8(e.Desc);
        const QString name = QString::fromUtf8(e.Tag);
        const QString line = QStringLiteral("%1 %2 %3").arg(kind, QString::fromUtf8(e.Namespace), name);
        if (hasControl(e.Tag) || hasControl(e.Namespace) || hasControl(e.Owner) || hasControl(e.Tablespace)
            || hasControl(e.TableAm))
            return refuse(line);
        // pg_dump writes its entries in UTF-8; other bytes are a damaged or altered file, even in
        // the schema entries this restore never runs.
        for (const QByteArray *text : {&e.Desc, &e.Tag, &e.Namespace, &e.Owner, &e.Defn, &e.CopyStmt}) {
            if (!QUtf8StringView(*text).isValidUtf8())
                return refuse(QStringLiteral("条目含有无效的文字，文件可能已损坏：") + line);
        }
        // Drop statements are sent only by a restore that cleans first, which this one never does.
        if (!seen.contains(e.DumpId)) {
            // Entries pg_restore does not list: the database itself, used only when a restore
            // makes the database (never here), and the session's settings, always sent.
            static const QRegularExpression createDb(QStringLiteral("\\ACREATE DATABASE %1 WITH ").arg(kIdent));
            const QString defn = QString::fromUtf8(e.Defn);
            if (kind == QLatin1String("DATABASE") && createDb.match(defn).hasMatch() && IsSingleStatement(defn))
                continue;
            // The database's own grants (the set's reader may connect), sent with the database only.
            if (kind == QLatin1String("ACL") && e.Namespace.isEmpty() && e.CopyStmt.isEmpty() && grantsOnly(defn))
                continue;
            if (kSettings.value(kind) != e.Defn || !e.CopyStmt.isEmpty())
                return refuse(QStringLiteral("设置条目%1被改动").arg(kind));
            continue;
        }
        if (kind == QLatin1String("TABLE DATA")) {
            QString table;
            QStringList columns;
            if (e.Namespace != "public" || !e.Defn.isEmpty() || !e.Tablespace.isEmpty() || !e.TableAm.isEmpty()
                || !parseCopy(QString::fromUtf8(e.CopyStmt), table, columns) || table != name)
                return refuse(QStringLiteral("数据条目含有数据以外的语句：") + line);
            if (!tables.contains(table))
                return refuse(QStringLiteral("帐套没有数据表%1").arg(table));
            if (loaded.contains(table))
                return refuse(QStringLiteral("数据表%1的数据重复").arg(table));
            const QStringList known = tables.value(table);
            for (const QString &column : columns) {
                if (!known.contains(column) || columns.count(column) != 1)
                    return refuse(QStringLiteral("数据表%1没有列%2").arg(table, column));
            }
            loaded.insert(table);
            plan.DataEntries << e.DumpId;
            if (table == QLatin1String("schemamigration"))
                stepsEntry = e.DumpId;
            continue;
        }
        // The schema entries of the program's own backups: not run, but they must be what the
        // schema steps make.
        const auto shape = schemaShapes().constFind(kind);
        bool plain = shape != schemaShapes().constEnd() && e.CopyStmt.isEmpty();
        if (plain && kind == QLatin1String("VIEW"))
            plain = e.Namespace == "public" && schemaViews().contains(name.toLower());
        else if (plain && kind == QLatin1String("INDEX"))
            plain = e.Namespace == "public" && schemaIndexes().contains(name.toLower());
        else if (plain && (kind == QLatin1String("EXTENSION") || kind == QLatin1String("COMMENT")))
            plain = e.Namespace.isEmpty();
        else if (plain)
            plain = e.Namespace == "public";
        const QString defn = QString::fromUtf8(e.Defn);
        if ((kind == QLatin1String("ACL") || kind == QLatin1String("DEFAULT ACL")) && e.CopyStmt.isEmpty()
            && (e.Namespace.isEmpty() || e.Namespace == "public") && grantsOnly(defn))
            continue;
        if (!plain || !shape->match(defn).hasMatch() || !IsSingleStatement(defn))
            return refuse(QStringLiteral("含有帐套以外的内容：") + line);
    }
    for (const QString &table : {QStringLiteral("sys_dbinfo"), QStringLiteral("schemamigration")}) {
        if (!loaded.contains(table))
            return refuse(QStringLiteral("缺少数据表%1").arg(table));
    }

    QStringList steps;
    if (const QString error = readSteps(file, stepsEntry, steps); !error.isEmpty())
        return error;
    QStringList known;
    for (const Schema::Script &script : TemplateData::Scripts(QStringLiteral("acct")))
        known << script.Name;
    if (!steps.contains(known.value(0)))
        return refuse(QStringLiteral("没有本程序的帐套标识"));
    for (const QString &step : steps) {
        if (!known.contains(step))
            return QStringLiteral("帐套的版本比本程序新（%1），请先升级程序").arg(step);
    }
    for (const QString &step : known) {
        if (steps.contains(step))
            plan.Steps << step;
    }
    return {};
}

} // namespace mdlSystem
