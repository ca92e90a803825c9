#pragma once
// One property tab of the list window: the tab's own id, the grid kind it shows, its kind of
// control (5 and 6 are the tabs that carry a grid) and what the window reads from its definition
// row to lay the page out and fill it.

#include <QString>

class clsProp
{
public:
    int ID = 0;
    int GridType = 0;
    int ControlType = 0;

    int TabIndex = 0;
    int TabData = 0;
    int GridChild = 0;
    bool HasToolBar = false;
    bool TabVisible = true;
    QString TabCaption;
    QString TableName;
    QString ChildTableName;
    QString ViewName;
    int GridChildWidth = 0;
    int OrderType = 0;
    // The column list of a plain page, read once on its first load.
    QString SqlFieldList;
    // Where the row came from: "TabPropInfo", "TabPropM" or "DBTblList".
    QString Source;

    QString Key() const { return QString::number(TabIndex) + QLatin1Char('K'); }
};
