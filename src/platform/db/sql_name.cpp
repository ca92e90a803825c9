/*
 * Checks table and column names against one rule and puts them into SQL text. The constructor is
 * private, so From and Checked, which both ask IsValid, are the way to a SqlName, and Fill accepts
 * nothing else.
 */
#include "platform/db/sql_name.h"

#include "platform/sys/vb_error.h"

#include <QStringList>

namespace {

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

} // namespace

bool SqlName::IsValid(QStringView name)
{
    // The empty test must come first, as front() needs a character.
    if (name.isEmpty() || name.size() > MaxLength || !isAsciiLetter(name.front().unicode()))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!isAsciiLetter(u) && !(u >= u'0' && u <= u'9'))
            return false;
    }
    return true;
}

std::optional<SqlName> SqlName::From(const QString &name)
{
    if (!IsValid(name))
        return std::nullopt;
    return SqlName(name);
}

SqlName SqlName::Checked(const QString &name, const QString &refusal)
{
    if (!IsValid(name))
        throw VbError(5, refusal + name);
    return SqlName(name);
}

QString SqlName::Fill(const QString &sql, std::initializer_list<SqlName> names)
{
    // A name holds no "%", so each one fills only the lowest marker left.
    QString text = sql;
    for (const SqlName &name : names)
        text = text.arg(name.mText);
    return text;
}

QString SqlName::FillEach(const QString &piece, const QList<SqlName> &names, const QString &separator)
{
    QStringList pieces;
    pieces.reserve(names.size());
    // The piece "%1 = ?" with names A and B and separator ", " gives "A = ?, B = ?".
    for (const SqlName &name : names)
        pieces << Fill(piece, {name});
    return pieces.join(separator);
}
