/*
 * Turns the rows that describe a grid kind's query columns into captions and input boxes, and
 * later reads those boxes back into a bound condition. InitDynamicControlSql fetches the rows and
 * hands them to one of two layout builders, which share eachCondition and the helpers that place
 * boxes. The two halves are tied together by what is kept on each item: a range box's name ends in
 * "start" or "end" and its tag holds the column, while a list is named after the column itself.
 * GetSqlByCtrlItems relies on this, so names and tags have to change on both sides together.
 */
#include "fields/query_conditions.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "fields/entry_fields.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_name.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <algorithm>
#include <functional>

namespace mdlControl {

namespace {

const QString kModule = QStringLiteral("mdlControl");
// A from-date at or before this stands for an open start.
const QDate kOpenStart(1901, 1, 1);
// The property that keeps a to-date picker's first value, to tell it untouched.
const char *const kFirstDate = "virelFirstDate";

// How a column is asked for: one choice, two number boxes, or a period chooser with two dates.
enum class Kind { List, Number, Date };

// Types other than 3, 5 and 7 end up as List, so a column type new to the table is asked as a
// choice until it gets a kind here.
Kind kindOf(int dataType)
{
    if (dataType == 7)
        return Kind::Date;
    if (dataType == 3 || dataType == 5)
        return Kind::Number;
    return Kind::List;
}

struct Layout
{
    int lblWidth = 0, colWidth = 0, rowHeight = 0, spaceColWidth = 0, spaceRowHeight = 0;
    int pitch() const { return colWidth + lblWidth + spaceColWidth; }
    int ctlWidth() const { return colWidth + spaceColWidth; }
};

// Empty text counts as 0, so a measure left blank in the table collapses that distance and does
// not stop the build.
int number(const Recordset &rs, const char *column)
{
    return int(vb::CLng(vb::Val(rs.Field(QString::fromLatin1(column)).toString())));
}

// The join repeats these measures on each condition row, which is why reading them once from the
// first row is enough.
Layout readLayout(const Recordset &rs)
{
    Layout l;
    l.lblWidth = number(rs, "lblWidth");
    l.colWidth = number(rs, "ColWidth");
    l.rowHeight = number(rs, "RowHeight");
    l.spaceColWidth = number(rs, "SpaceColWidth");
    l.spaceRowHeight = number(rs, "SpaceRowHeight");
    return l;
}

struct Condition
{
    QString key, title;
    int dataType;
    Kind kind;
};

Condition readCondition(const Recordset &rs)
{
    const int dataType = int(vb::Val(rs.Field(QStringLiteral("DataType")).toString()));
    return {rs.Field(QStringLiteral("Key")).toString(), rs.Field(QStringLiteral("Title")).toString(), dataType,
            kindOf(dataType)};
}

// Runs `build` for each condition row with the layout of the first; an error ends the walk and
// is logged under `proc`.
void eachCondition(Recordset &rs, const QString &proc, const std::function<void(const Layout &, const Condition &)> &build)
{
    try {
        // Needs a current row; InitDynamicControlSql returns on an empty result before a builder
        // is called.
        const Layout l = readLayout(rs);
        for (; !rs.IsEOF(); rs.MoveNext())
            build(l, readCondition(rs));
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlControl"), proc, QString(), e.Number, e.Text);
    }
}

// The list combo: "所有" and the field's own list.
void addList(ControlItems &items, const Condition &c, int left, int top, int width, int height)
{
    auto *cmb = qobject_cast<QComboBox *>(items.AddCtrl(CtrlType::ComboBox, c.key, c.title, left, top, width, height));
    if (!cmb)
        return;
    cmb->addItem(QStringLiteral("所有"));
    // Qt selects the first item put into an empty combo box, so the selection is undone here. A
    // field with no text and no chosen entry adds no condition in GetSqlByCtrlItems.
    cmb->setCurrentIndex(-1);
    if (cmb->lineEdit())
        cmb->lineEdit()->clear();
    LoadCmbListByField(*cmb, c.key);
}

// The box's own name carries the "start" or "end" ending, so the plain column name travels in the
// tag, from which GetSqlByCtrlItems takes it.
void addNumberBox(ControlItems &items, const QString &code, const QString &caption, const QString &key, int left,
                  int top, int width, int height, int dataType)
{
    if (items.AddCtrl(CtrlType::TextBox, code, caption, left, top, width, height, 0, dataType))
        if (ControlItem *item = items.GetItem(code))
            item->SetTag(key);
}

void addDatePicker(ControlItems &items, const QString &code, const QString &caption, const QString &key, int left,
                   int top, int width, int height, const QDate &date)
{
    auto *dtp = qobject_cast<QDateTimeEdit *>(items.AddCtrl(CtrlType::DatePicker, code, caption, left, top, width, height, 0, 7));
    if (!dtp)
        return;
    dtp->setDate(date);
    // Both pickers of a range get this property, but only the "end" one is compared with it; a
    // from-date is judged by kOpenStart alone.
    dtp->setProperty(kFirstDate, date);
    if (ControlItem *item = items.GetItem(code))
        item->SetTag(key);
}

void addPeriodChooser(ControlItems &items, const Condition &c, int left, int top, int height)
{
    auto *cmb = qobject_cast<QComboBox *>(items.AddCtrl(CtrlType::ComboBox, c.key, c.title, left, top, 1200, height));
    if (!cmb)
        return;
    cmb->setEditable(true);
    cmb->setEditText(QStringLiteral("所有"));
    // A tag on a combo box marks it as a period chooser. addList sets none, and GetSqlByCtrlItems
    // tells the two apart by that.
    if (ControlItem *item = items.GetItem(c.key))
        item->SetTag(c.key);
}

// The period chooser's width and the gap between pieces that share a row.
constexpr int ChooserWidth = 1200;
constexpr int PieceGap = 100;

// The period chooser and the from-date of a date range, side by side from `ctlLeft`.
void addDateStart(ControlItems &items, const Condition &c, int ctlLeft, int top, int width, int height)
{
    addPeriodChooser(items, c, ctlLeft, top, height);
    // The first value lies before kOpenStart, so a from-date left alone sets no lower bound.
    addDatePicker(items, c.key + QStringLiteral("start"), c.title + QStringLiteral("从"), c.key,
                  ctlLeft + ChooserWidth + PieceGap, top, width, height, QDate(1900, 1, 1));
}

// A caption beside its box: the label takes the caption's width less the gap.
void addCaption(ControlItems &items, const QString &code, const QString &caption, int left, int top, int captionWidth,
                int height)
{
    items.AddCtrl(CtrlType::Label, code, caption, left, top + 50, captionWidth - CaptionGap, height);
}

// The "至" between the two bounds of a range, and the twips it takes with its gap.
const QString kTo = QStringLiteral("至");
int toWidth()
{
    return CaptionWidth(kTo, 0, LeastBoxWidth * 2);
}

} // namespace

void InitDynamicControlSql(ControlItems *items, QWidget *form, QWidget *frame, int gridType, int layout)
{
    if (!items)
        return;
    try {
        if (!gDbSys)
            throw VbError(91, QStringLiteral("no system database"));
        auto rs = gDbSys->OpenRecordset(
            QStringLiteral("SELECT DBTblList.lblWidth, DBTblList.ColWidth, DBTblList.RowHeight, DBTblList.SpaceColWidth,"
                           " DBTblList.SpaceRowHeight, GridDisp.Key, GridDisp.DataType, GridDisp.Caption AS Title"
                           " FROM DBTblList INNER JOIN GridDisp ON DBTblList.GridType = GridDisp.GridType"
                           " Where GridDisp.GridType = ? And SQLFlag = 1 Order By GridDisp.OrderNo"),
            {gridType});
        if (!rs)
            throw VbError(-1, gDbSys->LastError());
        // Leaving before SetForm keeps `items` as it was when the grid kind has no query columns.
        if (rs->IsEOF())
            return;
        // The builders receive only the items and the rows, so form and frame must be set before
        // they run.
        items->SetForm(form, frame);
        items->SetRemarkTextBox(form, 3);
        if (layout == 1)
            InitControlsEx1(*items, *rs);
        else
            InitControlsEx(*items, *rs);
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(kModule, QStringLiteral("InitDynamicControlSql"), QString(), e.Number, e.Text);
    }
}

// `slot` is 2 for the left half of a row, 4 for the right half and 6 for a full row. A list at 2
// leaves 4; a date range that finds 4 turns it into 6, which wraps to slot 2 of a new row. The
// range then adds 2 in its case and 2 after the switch, so slot is 6 again and the next condition
// starts another row.
void InitControlsEx(ControlItems &items, Recordset &rs)
{
    int top = 120;
    int slot = 2; // a row has the slots 2 and 4
    eachCondition(rs, QStringLiteral("InitControlsEx"), [&](const Layout &l, const Condition &c) {
        const int h = l.rowHeight;
        if (c.kind != Kind::List && slot == 4)
            slot = 6; // a range takes a whole row
        if (slot % 6 == 0) {
            slot = 2;
            top += l.spaceRowHeight + l.rowHeight;
        }
        // A slot owns its column less the gap before the next one; its caption and its box share
        // it side by side, and a range spreads over both slots of its row.
        const int left = (slot / 2 - 1) * l.pitch() + 120;
        // With lblWidth 900, colWidth 1800 and spaceColWidth 200 the pitch is 2900 and the span
        // 2700. A caption 900 wide then leaves 1800 for the box, and the right half starts at 120
        // + 2900 = 3020.
        const int span = l.pitch() - l.spaceColWidth;
        const int captionWidth = CaptionWidth(c.title, l.lblWidth, span);
        const int ctlLeft = left + captionWidth;
        addCaption(items, c.key, c.title, left, top, captionWidth, h);
        switch (c.kind) {
        case Kind::Number: {
            // A range always sits at slot 2, so one pitch further is where slot 4 begins and the
            // upper bound lines up with the right half of the list rows.
            const int endLeft = left + l.pitch();
            const int endCaption = CaptionWidth(kTo, l.lblWidth, span);
            addNumberBox(items, c.key + QStringLiteral("start"), c.title + QStringLiteral("从"), c.key, ctlLeft, top,
                         span - captionWidth, h, c.dataType);
            addCaption(items, c.key + QStringLiteral("end"), kTo, endLeft, top, endCaption, h);
            addNumberBox(items, c.key + QStringLiteral("end"), c.title, c.key, endLeft + endCaption, top,
                         span - endCaption, h, c.dataType);
            slot += 2;
            break;
        }
        case Kind::List:
            addList(items, c, ctlLeft, top, span - captionWidth, h);
            break;
        case Kind::Date: {
            // chooser, from-date, "至", to-date: the two dates share what the row has left
            const int rowRight = left + l.pitch() + span;
            const int fromLeft = ctlLeft + ChooserWidth + PieceGap;
            // With left 120, pitch 2900, span 2700, a caption of 900 and a toWidth() of 400,
            // rowRight is 5720 and fromLeft 2320. That leaves 5720 - 2320 - 100 - 400 = 2900, or
            // 1450 for each date. The to-date then starts at 4270 and ends exactly at 5720. A row
            // too narrow for the pieces gives width 0, not a negative one.
            const int dateWidth = std::max(0, (rowRight - fromLeft - PieceGap - toWidth()) / 2);
            const int toLeft = fromLeft + dateWidth + PieceGap;
            addDateStart(items, c, ctlLeft, top, dateWidth, h);
            addCaption(items, c.key + QStringLiteral("end"), kTo, toLeft, top, toWidth(), h);
            addDatePicker(items, c.key + QStringLiteral("end"), c.title, c.key, toLeft + toWidth(), top, dateWidth, h,
                          QDate::currentDate().addDays(1));
            slot += 2;
            break;
        }
        }
        slot += 2;
    });
}

void InitControlsEx1(ControlItems &items, Recordset &rs)
{
    int top = 120;
    int lastHeight = 0;
    eachCondition(rs, QStringLiteral("InitControlsEx1"), [&](const Layout &l, const Condition &c) {
        const int h = l.rowHeight;
        const int span = l.pitch() - l.spaceColWidth;
        const int captionWidth = CaptionWidth(c.title, l.lblWidth, span);
        const int ctlLeft = 120 + captionWidth;
        const int room = span - captionWidth;
        // The step down comes before the placing and uses the height of the condition above. With
        // a row gap of 80 and a height of 300 the first one stands at 200, as lastHeight is still
        // 0, and the second at 580.
        top += l.spaceRowHeight + lastHeight;
        lastHeight = h;
        addCaption(items, c.key, c.title, 120, top, captionWidth, h);
        switch (c.kind) {
        case Kind::Number: {
            // From and to share the row, each half of what "至" and its gap leave.
            const int toLeft = ctlLeft + std::max(0, (room - toWidth() - PieceGap) / 2) + PieceGap;
            // With ctlLeft 1020, room 1800 and a toWidth() of 400, toLeft is 1020 + 650 + 100 =
            // 1770 and the lower box is 650 wide. The upper box starts at 2170 and gets what is
            // left up to 2820, also 650; an odd twip from the halving goes to it.
            addNumberBox(items, c.key + QStringLiteral("start"), c.title + QStringLiteral("从"), c.key, ctlLeft, top,
                         toLeft - PieceGap - ctlLeft, h, c.dataType);
            addCaption(items, c.key + QStringLiteral("end"), kTo, toLeft, top, toWidth(), h);
            addNumberBox(items, c.key + QStringLiteral("end"), c.title, c.key, toLeft + toWidth(), top,
                         ctlLeft + room - toLeft - toWidth(), h, c.dataType);
            break;
        }
        case Kind::List:
            addList(items, c, ctlLeft, top, room, h);
            break;
        case Kind::Date: {
            // One column: the from-date keeps a date's width beside the chooser; the to-date
            // stands under it on a row of its own.
            const int dateWidth = std::max(room - ChooserWidth - PieceGap, l.colWidth * 3 / 4);
            // The larger width wins: room 1800 leaves 500 beside the chooser, while three quarters
            // of a colWidth of 1800 are 1350, so both dates become 1350 wide.
            addDateStart(items, c, ctlLeft, top, dateWidth, h);
            // lastHeight still holds one row height, so after this extra step the next condition
            // starts below the to-date.
            top += l.spaceRowHeight + l.rowHeight;
            addCaption(items, c.key + QStringLiteral("end"), kTo, 120, top, captionWidth, h);
            addDatePicker(items, c.key + QStringLiteral("end"), c.title, c.key, ctlLeft, top, dateWidth, h,
                          QDate::currentDate().addDays(1));
            break;
        }
        }
    });
}

namespace {
bool isNumericColumn(const Recordset *rs, const QString &column)
{
    if (!rs)
        return true;
    const int at = rs->FieldIndex(column);
    // Type 11 is grouped with the numeric columns, so it is compared with the number behind a list
    // entry and not with its text.
    return at < 0 || AdoType::IsNumeric(rs->FieldType(at)) || rs->FieldType(at) == 11;
}
} // namespace

SqlCondition GetSqlByCtrlItems(ControlItems &items, const Recordset *rs, int partial)
{
    SqlCondition out;
    for (ControlItem *item : items.Items()) {
        // The try stands inside the loop, so an error drops one field and the conditions of the
        // others still count.
        try {
            const QString name = item->FieldName;
            const QString lower = name.toLower();
            if (auto *box = qobject_cast<QLineEdit *>(item->mCtrl.data())) {
                const QString text = box->text().trimmed();
                // The ending of the name says which bound a box holds, and a line edit with
                // neither ending is passed over. Only empty text means no bound; a typed 0 is a
                // bound like any other. Boxes Amountstart with 10 and Amountend with 20 compare
                // the column Amount with >= 10 and <= 20.
                if (text.isEmpty() || (!lower.endsWith(QStringLiteral("end")) && !lower.endsWith(QStringLiteral("start"))))
                    continue;
                const SqlName column = SqlName::Checked(item->Tag());
                out.Add(SqlName::Fill(lower.endsWith(QStringLiteral("end")) ? QStringLiteral("%1 <= ?") : QStringLiteral("%1 >= ?"),
                                      {column}),
                        {vb::Val(text)});
            } else if (auto *dtp = qobject_cast<QDateTimeEdit *>(item->mCtrl.data())) {
                const SqlName column = SqlName::Checked(item->Tag());
                const QDate date = dtp->date();
                if (lower.endsWith(QStringLiteral("end"))) {
                    // The first value means no end, even if the user changed the date and came
                    // back to it.
                    if (date == dtp->property(kFirstDate).toDate() || date <= kOpenStart)
                        continue; // left as it was built: no end
                    // The date is bound as yyyy-MM-dd text without a time of day.
                    out.Add(SqlName::Fill(QStringLiteral("%1 <= ?"), {column}), {date.toString(Qt::ISODate)});
                } else if (date > kOpenStart) {
                    out.Add(SqlName::Fill(QStringLiteral("%1 >= ?"), {column}), {date.toString(Qt::ISODate)});
                }
            } else {
                const QString text = item->Text();
                // Tested before the tag, so the word has the same effect in a list and in a period
                // chooser.
                if (text == QStringLiteral("所有"))
                    continue;
                auto *cmb = qobject_cast<QComboBox *>(item->mCtrl.data());
                if (cmb && !item->Tag().isEmpty())
                    continue; // a period chooser: its dates carry the condition
                // A chosen entry counts even when its text is empty, because a numeric column
                // takes the number stored with it.
                if (text.isEmpty() && !(cmb && cmb->currentIndex() >= 0))
                    continue;
                const SqlName column = SqlName::Checked(name);
                if (isNumericColumn(rs, name)) {
                    // The value compared is the entry's data, not the text shown, so text typed
                    // without a chosen entry adds nothing for a numeric column.
                    if (cmb && cmb->currentIndex() >= 0 && cmb->currentText() == text)
                        out.Add(SqlName::Fill(QStringLiteral("%1 = ?"), {column}), {cmb->currentData().toLongLong()});
                } else if (!text.isEmpty()) {
                    // The text is escaped before the outer percent signs go on; the other way
                    // round they would be escaped too and stop matching the surrounding text.
                    if (partial == 1)
                        out.Add(Dialect::LikeClause(SqlName::Fill(QStringLiteral("%1"), {column})), {QLatin1Char('%') + Dialect::LikeEscape(text) + QLatin1Char('%')});
                    else
                        out.Add(SqlName::Fill(QStringLiteral("%1 = ?"), {column}), {text});
                }
            }
        } catch (const VbError &) {
            // a field that cannot be read adds nothing
        }
    }
    return out;
}

} // namespace mdlControl
