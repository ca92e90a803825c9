#pragma once
// The statement of the bill query window: what the user set (bill kind, period, audit state,
// maker, bill number, voided and unpaid switches, the typed conditions of the condition panel)
// becomes one SELECT with every value bound. Nothing here reads a control.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace BillQuery {

// One condition of the condition panel: its field, the typed or chosen text and, for a list,
// the chosen entry's item data (null when no entry is chosen).
struct PanelField {
    enum Kind { Text = 0, Combo = 1, Other = 2 };
    QString FieldName;
    int ControlKind = Text;
    QString Value;
    QVariant ItemData;
};

struct QueryParams {
    QString Table;          // header table (or view) the query reads
    int OrderType = 0;
    QString Start;          // period as the date boxes give it: a date, or a date with a time
    QString End;
    int AuditIndex = 0;     // 0 所有, 1 已审核, 2 未审核
    QString Maker;          // "" or "所有" for any maker
    QString Code;           // bill number
    bool OnlyUnpaid = false; // the unpaid switch, ticked and shown
    bool ShowVoided = false;
    bool Ordered = false;   // receivables and payables: by partner, then date
    bool UsePanel = false;  // the condition panel is shown
    std::vector<PanelField> Panel;
};

struct Statement {
    QString Sql;
    QVariantList Values;
    // Not empty when the statement was refused before it could run (a bad typed number, a
    // column or table name that is no identifier); the text is for the user.
    QString Error;
    bool Ok() const { return Error.isEmpty(); }
};

// Whether a condition field compares exactly as a number instead of containing the text.
bool IsNumericField(const QString &fieldName);
// The start of the period: a date without a time begins at 00:00:00; the end one at 23:59:59.
QString PeriodStart(const QString &text);
QString PeriodEnd(const QString &text);
// The conditions after the kind and the period, each beginning with " And ", with their values.
Statement SqlContent(const QueryParams &p);
// The whole statement of the list.
Statement BuildQuery(const QueryParams &p);
// The order under which the list is read a page at a time, to follow the statement of
// BuildQuery made without its order (Ordered off): the receivables' and payables' own order, or
// else the bills' dates, ties broken by the bill's ID, so that every row has one place.
QString PageOrder(const QueryParams &p);
// The fields of PageOrder in their order, all ascending.
QStringList PageOrderFields(const QueryParams &p);

} // namespace BillQuery
