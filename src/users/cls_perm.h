#pragma once
// One rights entry of a key holder: a command's permission string, or the report-rights or
// group-rights list of ids. The rights table gdicUserPerm holds these under Key().
//
// A permission string allows operation n when its character n (counting from 1) is "A"; any
// other character, and a position past its end, refuses it. Operations: 1 open or run, 2 add,
// 3 edit, 4 delete (and void), 5 audit, 6 execute (also cost and masked columns), 7 print,
// 10 edit strictly controlled fields; 8 is always "X", 9 the all-operations tick of the
// permissions window. A report- or group-rights list holds ids each enclosed in "|": |12|15|.

#include <QString>

class clsPerm
{
public:
    int UserID = 0;       // the key holder
    int PermID = 0;       // not used
    QString UserName;     // not used
    QString RoleID;       // Sys_Roles.ID of the role row the entry came from, as text
    QString RoleName;     // not used
    QString PermString;   // permission string, or the report- or group-rights list
    QString PermStringEx; // not used
    int MsgID = 0;        // command id; 100000 + edition for report rights; base id + edition for group rights
    // False for a command that only other editions offer: nobody may run it in this edition.
    bool Offered = true;

    // UserID & "K" & MsgID, e.g. "5K1084".
    QString Key() const;
    // The key of holder userID and command msgID, without making an entry.
    static QString KeyOf(int userID, int msgID);

    // Character n of PermString is "A".
    bool IsValidOper(int n) const;
    // "|" & id & "|" occurs in PermString.
    bool IsValidRpt(int id) const;
    // Character m of PermString is "A", m being the digit that ends `key`: only operations 1 to 9
    // can be named this way; a key that does not end in one of them names none.
    bool IsValidOperByKey(const QString &key) const;
};
