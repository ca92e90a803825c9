/*
 * Finds which dictionary in Pub_TypeList serves a field and, with the user's consent, creates it.
 * The field name is first turned into a list code, which is then matched against the Code column;
 * the resulting ID is what callers use to open the dictionary.
 */
#include "fields/list_codes.h"

#include "core/globals.h"
#include "core/new_ids.h"
#include "platform/db/dbtool.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"
#include "platform/ui/dialogs.h"

#include <QHash>

namespace mdlSystem {

// Ignores case when looking up, so "InCK" and "outck" both give "CkSet". A name without an entry
// is its own code and keeps its case.
QString CmbListCodeOf(const QString &fieldName)
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        auto put = [&m](std::initializer_list<const char *> names, const char *to) {
            for (const char *name : names)
                m.insert(QString::fromLatin1(name), QString::fromLatin1(to));
        };
        put({"department", "indepartment", "outdepartment", "olddepartment", "newdepartment", "pzdepartment",
             "usedepartment"},
            "Department");
        put({"headship", "oldheadship", "newheadship"}, "HeadShip");
        put({"inck", "outck", "ckname", "ckset"}, "CkSet");
        put({"memcardtype"}, "memcardtype");
        put({"tech", "zcname"}, "Tech");
        put({"pyzw"}, "headship");
        put({"zzmm"}, "Visage");
        put({"skmode", "fkmode"}, "SFKMode");
        put({"inaccount", "outaccount"}, "Bank");
        put({"newbgman"}, "bgman");
        put({"empman", "reqman"}, "empman");
        put({"pzman"}, "pzman");
        // The supplier field beside the customer one lists suppliers, so it edits their dictionary.
        put({"customer", "j_corpname"}, "customer");
        put({"y_corpname"}, "vender");
        put({"certtype", "idclass"}, "certtype");
        return m;
    }();
    const auto it = map.constFind(fieldName.toLower());
    return it == map.cend() ? fieldName : *it;
}

int GetCmbListCode(const QString &fieldName)
{
    const QString code = CmbListCodeOf(fieldName);
    if (!gDbData)
        return 0;
    auto rs = gDbData->OpenRecordset(QStringLiteral("Select * From Pub_TypeList  Where Code=?"), {code});
    if (!rs)
        return 0;
    // When several rows carry the code, the first one returned is used.
    if (!rs->IsEOF())
        return int(vb::CLng(rs->Number(QStringLiteral("ID"))));

    if (ui::MsgBox(QStringLiteral("系统中不存在 字段 【") + code + QStringLiteral("】的下拉内容！单击确定将会自动添加下拉内容"),
                   ui::vbQuestion | ui::vbOKCancel) != ui::vbOK)
        return 0;
    // With a lowest ID of -3 the new row gets -4, which keeps it clear of existing IDs.
    const int id = mdlIndex::GetMinValue(*gDbData, QStringLiteral("Pub_TypeList"), QStringLiteral("ID")) - 1;
    // The recordset that found no match is reused to insert the new row.
    rs->AddNew();
    rs->SetValue(QStringLiteral("ID"), id);
    rs->SetValue(QStringLiteral("GridType"), 12);
    rs->SetValue(QStringLiteral("Code"), code);
    rs->SetValue(QStringLiteral("Name"), code);
    // A failed write throws instead of returning 0, so callers can tell it from a user who
    // declined.
    if (!rs->Update())
        throw VbError(3021, gDbData->LastError());
    return id;
}

} // namespace mdlSystem
