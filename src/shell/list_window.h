#pragma once
// A list window as the services registered for it see it (shell/list_services.h): the state of its
// list, the window itself (the owner of the dialogs a service opens), its grids and its current
// record. The list window (dlgCustomer) implements it; the services never need its class.

#include "shell/list_state.h"

#include <QString>

class FlexGrid;
class QWidget;
class Recordset;

class ListWindow : public ListState
{
public:
    virtual ~ListWindow() = default;
    virtual QWidget *Widget() = 0;
    // The list's grid of records.
    virtual FlexGrid *MainGrid() const = 0;
    // The grid of the record page shown below it.
    virtual FlexGrid *PageGrid() const = 0;
    // The current record's row; null before one is loaded.
    virtual const Recordset *CurrentRecord() const = 0;

    QString GetTableGroup() const { return mstrTableGroup; }
    QString GetTableName() const { return mstrTableName; }
    int GetGridTye() const { return mlngGridType; }
    // A list copies no property tables with its own.
    QString GetTablePropList() const { return {}; }
};
