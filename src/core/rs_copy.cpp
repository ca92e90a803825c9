#include "core/rs_copy.h"

#include "core/field_kinds.h"
#include "core/progress.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_types.h"
#include "platform/sys/runtime.h"
#include "platform/sys/feedback.h"

#include <QDateTime>

namespace mdlSystem {

namespace {

enum class Rule { AsIs, Converted };

// The text a value reads as when joined to a text; Null reads as "" (an empty text, not Null).
QString textForm(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral("");
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? vb::DateText(d.date()) : vb::DateTimeText(d);
    }
    case QMetaType::QDate:
        return vb::DateText(v.toDate());
    case QMetaType::Bool:
        return vb::BoolText(v.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return vb::NumText(v.toDouble());
    default: {
        const QString s = v.toString();
        return s.isNull() ? QStringLiteral("") : s;
    }
    }
}

bool isWholeNumberType(int type)
{
    return type == AdoType::SmallInt || type == AdoType::Integer || type == AdoType::BigInt
           || (type >= 16 && type <= 19);
}

// The value a source field becomes by its value class, shaped for the destination column.
QVariant converted(int sourceType, int destType, const QVariant &value)
{
    const QString s = textForm(value);
    switch (mdlDoc::GetOrderKind(sourceType)) {
    case 1: {
        if (s.isEmpty())
            return {};
        const double d = vb::Val(s);
        // A whole-number column takes the rounded value, as a whole-number column stores it.
        return isWholeNumberType(destType) ? QVariant(vb::CLng(d)) : QVariant(d);
    }
    case 2: {
        bool ok = false;
        const QDateTime d = vb::CDate(s, &ok);
        if (!ok)
            return {};
        return AdoType::IsDate(destType) ? QVariant(d) : QVariant(s);
    }
    case 3:
        return mdlDoc::StrToBool(s);
    default:
        return s;
    }
}

// Writes one field; a value the destination column cannot hold is skipped like a missing field,
// so that it does not cost the whole row.
void writeField(Recordset &destination, int destIndex, const QVariant &value)
{
    bool ok = true;
    SqlTypes::ForColumn(destination.FieldType(destIndex), value, &ok);
    if (ok)
        destination.SetValue(destIndex, value);
}

void copyRows(Recordset &source, Recordset &destination, Rule rule, const QString &skipField, int *nextID)
{
    const int n = source.RecordCount();
    if (n < 0)
        return;
    Progress::On(QStringLiteral("开始复制数据"));

    // Source field → destination field, by name; -1 where the destination has none.
    QVector<int> target(source.FieldCount(), -1);
    for (int i = 0; i < source.FieldCount(); ++i) {
        // Names compare without case: the server engine reports them in lower case.
        if (!skipField.isEmpty() && source.FieldName(i).compare(skipField, Qt::CaseInsensitive) == 0)
            continue;
        target[i] = destination.FieldIndex(source.FieldName(i));
    }
    const int idField = nextID ? destination.FieldIndex(QStringLiteral("ID")) : -1;

    for (int k = 1; !source.IsEOF(); ++k) {
        destination.AddNew();
        const QVector<QVariant> &row = source.CurrentRow();
        for (int i = 0; i < target.size() && i < row.size(); ++i) {
            const int j = target[i];
            if (j < 0)
                continue;
            if (rule == Rule::AsIs)
                writeField(destination, j, row[i]);
            else
                writeField(destination, j, converted(source.FieldType(i), destination.FieldType(j), row[i]));
        }
        if (nextID) {
            if (idField >= 0)
                destination.SetValue(idField, *nextID);
            ++*nextID;
        }
        if (!destination.Update())
            destination.CancelUpdate();
        source.MoveNext();
        Progress::Value(int(vb::CLng(k * 100.0 / n)));
        ui::Say().KeepAlive();
    }
    Progress::Off();
}

} // namespace

void CopyRsToRs(Recordset &source, Recordset &destination, const QString &skipField)
{
    copyRows(source, destination, Rule::AsIs, skipField, nullptr);
}

void CopyRsToDoc(Recordset &source, Recordset &destination)
{
    copyRows(source, destination, Rule::Converted, {}, nullptr);
}

void CopyRsToGridDoc(Recordset &source, Recordset &destination, int &nextID)
{
    copyRows(source, destination, Rule::Converted, {}, &nextID);
}

} // namespace mdlSystem
