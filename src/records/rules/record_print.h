#pragma once
// What printing one record needs, without a window: the template file of the record type, the
// parameter dictionary (the company data and the parent record's columns), the project
// settlement test and the master and detail row sets handed to the report.

#include "platform/sys/ordered_dict.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class DbTool;
class Recordset;

namespace mdlRecords {

// The record type and the record as printing reads them.
struct RecordPrintSource
{
    int GridType = 0;
    int GridTypeC = 0;        // detail grid kind; below 1 for a record without detail rows
    QString TableName;
    QString TableView;        // the record type's view, "" for none
    QString TableGroup;       // the record type's group table, "" for none
    QString TGField;          // the record's column naming its group
    QString TableSubView;     // the detail rows' view or, when it has none, their table
    QString RelField;         // the detail column holding the record's ID
    qint64 ID = 0;
    bool NeedAuth = false;
    int FlowID = 0;
};

// The template opened for `fileName` (its base name, whatever its extension, with ".tab") in the
// record type's sub-folder `parentPath` of the report folder.
QString RecordTemplatePath(const QString &reportFolder, const QString &parentPath, const QString &fileName);

// The message that names a missing template.
QString MissingTemplateText(const QString &path);

// The settlement template prints only a finished project: the refusal for `record` (its first
// row's WGState) when `fileName` is that template and it is not finished, "" otherwise. The
// designer (`viewType` 1) is never refused.
QString SettlementRefusal(const QString &fileName, int viewType, Recordset *record);

// Fills `parms` anew: "l_" + the lower-cased Code of every Sys_Info row with its Cont, then, for
// a record with detail rows and a parent record, "l_" + each lower-cased column name of the parent
// with its text (columns named in `masked` left out). A key met again keeps its first value; the
// keys met again come back in `repeated`. False (with `error`) when the company data cannot be read.
bool RecordPrintParms(DbTool &db, vb::OrderedDict<QString> &parms, const RecordPrintSource &src,
                      const Recordset *parent, const QSet<QString> &masked, QStringList &repeated, QString &error);

// The master and detail row sets for the report; each is null where the record's own row set
// serves (the caller passes that one). A record without detail rows and without a view of its
// own is read with the code and name of its group (GroupCode, GroupName), as its type's view
// would give them, so a template prints the group by name. Names taken from the record type pass the identifier
// check; a name that fails it, or a query that fails, leaves the record's own row set in place.
struct RecordPrintData
{
    std::unique_ptr<Recordset> Master;
    std::unique_ptr<Recordset> Detail;
};
RecordPrintData RecordPrintRows(DbTool &db, const RecordPrintSource &src);

} // namespace mdlRecords
