#pragma once
// An account set made from the template as gDbData, with the users' rights fixture, for the
// drop-down list and dictionary tests.

#include "users/rights_fixture.h"

#include "platform/ui/dialogs.h"
#include "users/cls_perm.h"
#include "users/users_globals.h"

#include <QComboBox>

#include <vector>

// One entry of a combo box: its text and item data.
struct Item
{
    QString text;
    int data;
};

class FieldsTest : public RightsTest
{
protected:
    static std::vector<Item> itemsOf(const QComboBox &cmb)
    {
        std::vector<Item> items;
        for (int i = 0; i < cmb.count(); ++i)
            items.push_back({cmb.itemText(i), cmb.itemData(i).toInt()});
        return items;
    }

    // Refuses the signed-in user operation `oper` of command `msgID`.
    void deny(int msgID, int oper)
    {
        QString perm(10, QLatin1Char('A'));
        perm[oper - 1] = QLatin1Char('X');
        clsPerm p;
        p.UserID = glngUserID;
        p.MsgID = msgID;
        p.PermString = perm;
        glngPermUserID = glngUserID;
        gdicUserPerm.Set(p.Key(), p);
    }

    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(db().Execute(sql, params)) << sql.toStdString() << ": " << db().LastError().toStdString();
    }
};

inline bool operator==(const Item &a, const Item &b)
{
    return a.text == b.text && a.data == b.data;
}
inline std::ostream &operator<<(std::ostream &os, const Item &i)
{
    return os << i.text.toStdString() << '[' << i.data << ']';
}
