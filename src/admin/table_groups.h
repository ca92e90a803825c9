#pragma once
// The groups of tables that data clearing empties, as an edition keeps them in SoftParm.TableList:
// groups separated by ";", each a group name, ":" and table names separated by "|"
// ("单据:Bill|BillDetail;库存:Stock;"). Only the pieces before the last ";" are groups, so a list
// ends with ";" and the text after the last ";" is never used.

#include "fields/sys_combo_lists.h"
#include "platform/sys/ordered_dict.h"

#include <QString>
#include <QStringList>

// The groups in list order under the keys "K0", "K1", ...: name = the text before the first ":"
// of the piece, Func = the text after it (its table list). A piece without ":" gives an empty name
// and the whole piece as table list. An empty text gives no groups.
vb::OrderedDict<clsCalcParm> ParseTableGroups(const QString &tableList);

// The table names of a group's "|"-separated list, in order; empty names are skipped.
QStringList GroupTableNames(const QString &func);
