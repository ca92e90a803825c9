#pragma once
// The members of the bill query window that outlive it (its use, kind, grid kind, table, report
// template and chosen project): the next opening starts from them. Shared by the window's
// source files.

#include <QString>

namespace dlgFindOrderState {
int &OrderType();
int &GridType();
QString &Table();
QString &RptFileName();
QString &ParentPath();
int &MsgID();
int &PickMode();
int &AuthMode();
int &PropGridType();
QString &HTCode();
qint64 &HTID();
QString &HTName();
QString &GCType();
} // namespace dlgFindOrderState
