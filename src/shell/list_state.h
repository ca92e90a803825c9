#pragma once
// What a list window knows of its list: the definition it was opened on, the modes its opener
// chose, and the filters the user has set. The window keeps one of these; the routines that read
// definitions and build the list's statements work on it without any widget.

#include "platform/db/sql_condition.h"

#include <QString>

class QWidget;

struct ListState
{
    // ---- the definition ----
    int mlngSoftID = 0;
    QWidget *mfrmParent = nullptr; // the window a picker answers; none for a working list
    QString mstrTypeTable;
    QString mstrCaption;
    QString mstrTableGroup;
    QString mstrTableName;
    QString mstrViewName;
    QString mstrParentKey;
    QString mstrTGField;
    int mlngGridType = 0;
    int mlngBaseGridType = 0;
    int mlngGridTypeG = 0;
    int mlngOrderType = 0;
    QString mstrNavIndex;
    QString mstrPropIDList;
    QString mstrRptFileName;
    QString mstrTabPropTable;
    int mlngMsgID = 0;

    // ---- the modes ----
    // A condition always added to the list's query, with its values.
    SqlCondition mstrSqlCont;
    int mlngAuthState = 0;
    int mlngAuthStateZH = 0;
    int mlngAuthBatch = 0;
    int mlngBrowState = 0;
    int mlngNeedAuth = 0;
    int mlngHideToolBarTop = 0;
    int mlngHideTreeGroup = 0;
    int mlngShowSelObj = 0;
    int mlngPropID = 0;
    bool mbShowProp = false;
    bool mbShowNav = false;
    int mlngShowTree = 0;
    int mlngLoadAll = 0;
    int mlngIsMulInsert = 0;

    // ---- the display state ----
    bool mbLoaded = false;
    int mlngShowSum = 0;
    int mlngShowPropSum = 0;
    int mlngSqlUnion = 0;
    int mlngShowSelGroup = 0;
    int mlngSelType = 1;
    int mlngSearchMode = 0;
    QString mstrFieldCrypt;
    int mlngGridTypePic = 1002;
    int mCurGroupIndex = -1;
    QString mstrNodeIndexs;
    QString mstrNavNodeText;
    int mlngCurObjID = -1;
    int mlngElcState = 1;
    QString mstrSelField;
};
