#pragma once
// What a bill window knows about itself besides its bill: how it was opened (kind, modal, view
// mode, the command whose rights apply), what it is doing (the operation under way, whether the
// bill changed since it was shown or saved, whether it has loaded) and the line table and line
// kind of its bill kind. The window and its panels read and set it.

#include <QString>

struct OrderWindowState
{
    // 2 a new bill, 3 an edited stored bill (the operation of the rights checks).
    int operType = 0;
    // The user changed the bill since it was shown or saved.
    bool changed = false;
    // The window shows a bill: field and date changes from now on are the user's.
    bool loaded = false;
    bool formLoaded = false;
    // The window's bill kind (OrderList.ID), and the kind of its lines (1 goods, 2 fees, 3 rooms,
    // 4 vouchers) and their table.
    int kindID = 0;
    int propType = 0;
    QString tableProp;
    // 1 a modal window with OK; view mode 1 only shows, 2 finds.
    int modal = 0;
    int seeMode = 0;
    int objID = 0;
    // The command whose operation rights the window checks.
    int msgID = 0;
    // The caller's note shown in place of the status of a modal window.
    QString message;
    // The header field a picker fills (SetControlText).
    QString pickField;
};
