#include "core/set_objects.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace mdlSystem {

namespace {

// A piece of SQL text. Bare words and quoted names are compared without case, as the engine
// compares names; texts in quotes as they are.
struct Token {
    enum Kind { Word, Name, Text, Mark } kind;
    QString text;    // words and names upper case, without quotes
    QString written; // a word or name as the text has it
};

bool wordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

QList<Token> tokenize(const QString &sql)
{
    QList<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            QString inner;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql[j] == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        inner += close;
                        ++j;
                        continue;
                    }
                    break;
                }
                inner += sql[j];
            }
            if (c == QLatin1Char('\''))
                out.append({Token::Text, QLatin1Char('\'') + inner + QLatin1Char('\''), {}});
            else
                out.append({Token::Name, inner.toUpper(), inner});
            i = j + 1;
        } else if (wordChar(c)) {
            qsizetype j = i;
            while (j < n && wordChar(sql[j]))
                ++j;
            out.append({Token::Word, sql.mid(i, j - i).toUpper(), sql.mid(i, j - i)});
            i = j;
        } else {
            out.append({Token::Mark, QString(c), {}});
            ++i;
        }
    }
    return out;
}

QString joined(const QList<Token> &tokens)
{
    QStringList parts;
    for (const Token &t : tokens)
        parts << t.text;
    return parts.join(QLatin1Char(' '));
}

bool isWord(const Token &t, const char *word)
{
    return t.kind == Token::Word && t.text == QLatin1String(word);
}

// A table's definition taken apart: its columns by name, its table constraints and what follows
// the parenthesis (WITHOUT ROWID, STRICT).
struct TableDefinition {
    bool parsed = false;
    bool isVirtual = false;
    QHash<QString, QList<Token>> columns; // upper-case name -> the tokens after the name
    QStringList columnNames;              // upper case, as the definition lists them
    QHash<QString, QString> written;      // upper-case name -> as the definition writes it
    QStringList constraints;
    QString options;
};

TableDefinition parseTable(const QString &sql)
{
    TableDefinition def;
    const QList<Token> t = tokenize(sql);
    if (t.size() < 3 || !isWord(t[0], "CREATE"))
        return def;
    def.isVirtual = std::any_of(t.cbegin(), t.cbegin() + std::min<qsizetype>(t.size(), 3),
                                [](const Token &x) { return isWord(x, "VIRTUAL"); });
    qsizetype open = 0;
    while (open < t.size() && !(t[open].kind == Token::Mark && t[open].text == QLatin1String("(")))
        ++open;
    if (def.isVirtual || open >= t.size())
        return def;
    QList<QList<Token>> items(1);
    int depth = 0;
    qsizetype i = open;
    for (; i < t.size(); ++i) {
        const Token &x = t[i];
        if (x.kind == Token::Mark && x.text == QLatin1String("(")) {
            if (depth++ == 0)
                continue;
        } else if (x.kind == Token::Mark && x.text == QLatin1String(")")) {
            if (--depth == 0)
                break;
        } else if (depth == 1 && x.kind == Token::Mark && x.text == QLatin1String(",")) {
            items.append(QList<Token>());
            continue;
        }
        items.last().append(x);
    }
    if (i >= t.size())
        return def;
    def.options = joined(t.mid(i + 1));
    static const QSet<QString> constraintStarts{QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                                QStringLiteral("CHECK"), QStringLiteral("FOREIGN")};
    for (const QList<Token> &item : std::as_const(items)) {
        if (item.isEmpty())
            return def;
        if (item[0].kind == Token::Word && constraintStarts.contains(item[0].text)) {
            def.constraints << joined(item);
            continue;
        }
        if (item[0].kind == Token::Mark)
            return def;
        // The engine takes a name in single quotes for a column name too.
        const bool quoted = item[0].kind == Token::Text;
        const QString written = quoted ? item[0].text.mid(1, item[0].text.size() - 2) : item[0].written;
        const QString name = quoted ? written.toUpper() : item[0].text;
        def.columnNames << name;
        def.written.insert(name, written);
        def.columns.insert(name, item.mid(1));
    }
    def.constraints.sort();
    def.parsed = true;
    return def;
}

// A column a user may add to a program table: a name, a type, a collation, NOT NULL and a default
// that is a plain value, nothing the engine would compute or check.
bool plainColumn(const QList<Token> &tokens)
{
    static const QSet<QString> refused{QStringLiteral("CHECK"),      QStringLiteral("REFERENCES"), QStringLiteral("GENERATED"),
                                       QStringLiteral("AS"),         QStringLiteral("CONSTRAINT"), QStringLiteral("PRIMARY"),
                                       QStringLiteral("UNIQUE"),     QStringLiteral("AUTOINCREMENT")};
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &x = tokens[i];
        if (x.kind == Token::Word && refused.contains(x.text))
            return false;
        if (isWord(x, "DEFAULT") && i + 1 < tokens.size() && tokens[i + 1].kind == Token::Mark
            && tokens[i + 1].text == QLatin1String("("))
            return false;
    }
    return true;
}

QString typeWord(const QString &type)
{
    if (type == QLatin1String("trigger"))
        return QStringLiteral("触发器");
    if (type == QLatin1String("view"))
        return QStringLiteral("视图");
    return QStringLiteral("索引");
}

// What is not the program's own in the definition of its table `own` as `file` has it.
void compareTable(const SetObject &file, const SetObject &own, QStringList &out)
{
    const TableDefinition f = parseTable(file.Sql);
    const TableDefinition o = parseTable(own.Sql);
    const QString table = QStringLiteral("数据表") + own.Name;
    if (!f.parsed || !o.parsed || f.options != o.options || f.constraints != o.constraints) {
        out << table + QStringLiteral("的定义");
        return;
    }
    for (const QString &name : o.columnNames) {
        if (joined(f.columns.value(name)) != joined(o.columns.value(name)))
            out << table + QStringLiteral("的字段") + o.written.value(name);
    }
    for (const QString &name : f.columnNames) {
        if (!o.columns.contains(name) && !plainColumn(f.columns.value(name)))
            out << table + QStringLiteral("的字段") + f.written.value(name);
    }
}

} // namespace

QStringList SetModuleTables(const QList<SetObject> &file)
{
    QStringList out;
    for (const SetObject &f : file) {
        if (f.Type == QLatin1String("table") && parseTable(f.Sql).isVirtual)
            out << QStringLiteral("虚拟表") + f.Name;
    }
    return out;
}

QStringList ForeignSetObjects(const QList<SetObject> &file, const QList<SetObject> &own)
{
    QHash<QString, const SetObject *> ours;
    for (const SetObject &o : own)
        ours.insert(o.Type + QLatin1Char(' ') + o.Name.toLower(), &o);
    QStringList out;
    for (const SetObject &f : file) {
        // The engine's own tables, and the indexes it makes for keys (their tables are compared).
        if (f.Name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) || f.Sql.isEmpty())
            continue;
        const SetObject *o = ours.value(f.Type + QLatin1Char(' ') + f.Name.toLower());
        if (f.Type == QLatin1String("table")) {
            // A table of the user's own is data, unless it is one whose rows a module makes.
            const TableDefinition d = o ? TableDefinition() : parseTable(f.Sql);
            if (o)
                compareTable(f, *o, out);
            else if (d.isVirtual)
                out << QStringLiteral("虚拟表") + f.Name;
            else if (!d.parsed)
                out << QStringLiteral("数据表") + f.Name + QStringLiteral("的定义");
            continue;
        }
        if (!o || joined(tokenize(f.Sql)) != joined(tokenize(o->Sql))) {
            QString named = typeWord(f.Type) + f.Name;
            if (f.Type != QLatin1String("view") && !f.Table.isEmpty())
                named += QStringLiteral("（") + f.Table + QStringLiteral("）");
            out << named;
        }
    }
    return out;
}

} // namespace mdlSystem
