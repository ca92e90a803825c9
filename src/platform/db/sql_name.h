#pragma once
// A table or column name that stands in SQL text. Values travel as bound parameters; names cannot,
// so every name that comes from the definitions (table lists, grid and field definitions, the
// account-set code that names a server database) passes one rule before it reaches a statement:
// an ASCII letter or "_" first, then ASCII letters, digits and "_", at most 63 characters. Every
// name of the definitions looks like that, both engines take such a name unquoted, and PostgreSQL
// would cut a longer one short (two long names could then name one table). Nothing else passes:
// no quotes, spaces, dots (a schema in front), semicolons, or letters outside ASCII.

#include <QString>
#include <QStringView>

#include <QList>

#include <initializer_list>
#include <optional>

class SqlName
{
public:
    static constexpr int MaxLength = 63;

    // Whether `name` follows the rule.
    static bool IsValid(QStringView name);
    // `name` as a SqlName; nothing when it breaks the rule.
    static std::optional<SqlName> From(const QString &name);
    // `name` as a SqlName; a VbError (5) saying `refusal` and the name when it breaks the rule.
    static SqlName Checked(const QString &name, const QString &refusal = QStringLiteral("无效的表名或字段名："));

    const QString &Text() const { return mText; }

    // `sql` with its markers %1, %2, ... taken by these names in order: the way a table or column
    // name enters the text of a statement (values stay bound parameters, never text).
    static QString Fill(const QString &sql, std::initializer_list<SqlName> names);
    // A list of names in a statement (the columns of an insert, the assignments of an update):
    // `piece` filled with each name in turn, the pieces joined by `separator`.
    static QString FillEach(const QString &piece, const QList<SqlName> &names, const QString &separator);

private:
    explicit SqlName(const QString &text)
        : mText(text)
    {
    }
    QString mText;
};
