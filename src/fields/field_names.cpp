/*
 * Maps the many names of person, department, supplier and similar fields to one name per kind, so
 * that callers need only one case for each. The table is built at the first call and only read
 * after that.
 */
#include "fields/field_names.h"

#include <QHash>

namespace mdlControl {

// The lookup ignores case, but a name without an entry comes back exactly as given: "BXMan" gives
// "empman", while "Remark" stays "Remark". Callers that compare with lower-case literals must
// lower the name first.
QString IsPersonField(const QString &fieldName)
{
    static const QHash<QString, QString> canonical = [] {
        QHash<QString, QString> m;
        const auto add = [&m](const QString &to, std::initializer_list<const char *> names) {
            for (const char *n : names)
                m.insert(QString::fromLatin1(n), to);
        };
        add(QStringLiteral("knowledge"), {"jyknowledge"});
        add(QStringLiteral("empman"), {"empman", "lrman", "reqman", "bxman", "lyman"});
        add(QStringLiteral("bgman"), {"bgman", "newbgman", "linkman"});
        add(QStringLiteral("address"), {"newaddress", "address"});
        add(QStringLiteral("useteam"), {"newteam", "oldteam"});
        add(QStringLiteral("vender"), {"jsdw", "vender", "fbvender", "factory"});
        add(QStringLiteral("department"), {"wxdepartment", "jsdepartment", "indepartment", "outdepartment",
                                           "usedepartment", "newdepartment", "olddepartment"});
        add(QStringLiteral("projname"), {"newprojname", "oldprojname"});
        return m;
    }();
    const auto it = canonical.constFind(fieldName.toLower());
    return it == canonical.constEnd() ? fieldName : it.value();
}

} // namespace mdlControl
