#pragma once
// Code pickers under a grid cell or a text box: the rows of a code table whose Code, Name or
// SName contain the typed text literally, in Code order; the chosen row's code goes back.

#include "platform/db/sql_condition.h"

#include <QString>

class FlexGrid;
class QWidget;

namespace mdlGridEx {

// Moves `frm` under the grid's current cell (above it when it would leave the screen); a grid
// without a current row first makes its first data row current.
void MovePopUnderCell(FlexGrid &grid, QWidget &frm);
// Moves `frm` under a text box or combo box (above it when it would leave the screen).
void MovePopUnderTextBox(QWidget &ctl, QWidget &frm);

// The picker layout of a code table: member 3001, pub_customer 2013, pub_vender 1001,
// pub_typedetail 12, rs_employee 7001 (any case); 0 for any other table.
int GetGridTypeByTable(const QString &table);

// Goods picker under the grid's current cell: true and strCode the chosen goods code; false and
// strCode = strOld on cancel; false and strCode unchanged when nothing matches. A user refused
// the goods audit (1245, operation 5) does not see the cost price.
bool ShowPopCodeList(FlexGrid &grid, QString &strCode, const QString &strOld);
// The same under a text box.
bool ShowPopCodeListByTextBox(QWidget &ctl, QString &strCode, const QString &strOld);
// Picker over any code table limited by `where` (none when empty): true with strCode and
// strName the chosen row's; false leaves strCode as typed.
bool ShowPopCodeListByTextBoxEx(QWidget &ctl, QString &strCode, const QString &strTable, QString &strName,
                                const SqlCondition &where = {});

} // namespace mdlGridEx
