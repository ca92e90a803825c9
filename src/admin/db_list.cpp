/*
 * Makes an entry's database connection when it is first asked for and derives the name of its
 * configuration file.
 */
#include "admin/db_list.h"

#include "platform/db/dbtool.h"

clsDbList::clsDbList() = default;
clsDbList::~clsDbList() = default;

::DbTool *clsDbList::DbTool()
{
    // Connect is read only here, so changing it later does not move a connection already made.
    if (!mDb) {
        mDb = std::make_unique<::DbTool>();
        mDb->DBType = ::DbTool::SQLite;
        mDb->Source = Connect;
        mDb->Password = QString();
        mDb->Open();
    }
    return mDb.get();
}

void clsDbList::SetDbTool(std::unique_ptr<::DbTool> db)
{
    mDb = std::move(db);
}

QString clsDbList::FileName() const
{
    // Names may come with either separator: lists are shared with installations elsewhere.
    const qsizetype slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    // With "data/a.b.db" the slash is at 4, base becomes "a.b.db" and then "a.b". Without a
    // separator the index is -1, and mid(0) keeps the whole name.
    QString base = name.mid(slash + 1);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        base.truncate(dot);
    return Province + QLatin1Char('/') + base + QStringLiteral(".cfg");
}
