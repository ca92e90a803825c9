#pragma once
// Appending the remaining rows of one open row set to another, field by field and by field
// name, while the progress display shows "开始复制数据". Definition tables, goods, goods-library
// files and grid style files travel between databases this way.
//
// Nothing is reported: a field the destination lacks or refuses is skipped and the copy goes on
// with the next field; a row that cannot be saved is skipped and the copy goes on with the next
// row. The source is read from its current row to its end.

#include <QString>

class Recordset;

namespace mdlSystem {

// Copies every value as it is; the source field named `skipField` is left to the destination
// ("" copies every field). Field names compare without case, as everywhere in the program.
void CopyRsToRs(Recordset &source, Recordset &destination, const QString &skipField = {});

// Copies every value converted by the class of the source field's type: numbers by their
// leading number (Null for an empty value), dates when the text reads as a date (else Null),
// truth values through mdlDoc::StrToBool, everything else as its text.
void CopyRsToDoc(Recordset &source, Recordset &destination);

// As CopyRsToDoc, and every new row gets the ID `nextID`, which then goes up by one, also for a
// row that could not be saved; it ends one above the last ID given.
void CopyRsToGridDoc(Recordset &source, Recordset &destination, int &nextID);

} // namespace mdlSystem
