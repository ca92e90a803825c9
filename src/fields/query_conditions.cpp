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
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QComboBox>
#include <QDate>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <functional>

namespace mdlControl {

namespace {

const QString kModule = QStringLiteral("mdlControl");
// A from-date at or before this stands for an open start.
const QDate kOpenStart(1901, 1, 1);
// The property that keeps a to-date picker's first value, to tell it untouched.
const char *const kFirstDate = "virelFirstDate";

enum class Kind { List, Number, Date };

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

int number(const Recordset &rs, const char *column)
{
    return int(vb::CLng(vb::Val(rs.Field(QString::fromLatin1(column)).toString())));
}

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
    cmb->setCurrentIndex(-1);
    if (cmb->lineEdit())
        cmb->lineEdit()->clear();
    LoadCmbListByField(*cmb, c.key);
}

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
    if (ControlItem *item = items.GetItem(c.key))
        item->SetTag(c.key);
}

// The period chooser and the from-date of a date range, on one row.
void addDateStart(ControlItems &items, const Condition &c, int ctlLeft, int top, int width, int height)
{
    addPeriodChooser(items, c, ctlLeft, top, height);
    addDatePicker(items, c.key + QStringLiteral("start"), c.title + QStringLiteral("从"), c.key, ctlLeft + 1300, top, width,
                  height, QDate(1900, 1, 1));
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
        if (rs->IsEOF())
            return;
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
        const int left = (slot / 2 - 1) * l.pitch() + 120;
        items.AddCtrl(CtrlType::Label, c.key, c.title, left, top + 50, l.lblWidth, h);
        const int ctlLeft = left + l.lblWidth - l.spaceColWidth;
        switch (c.kind) {
        case Kind::Number:
            addNumberBox(items, c.key + QStringLiteral("start"), c.title + QStringLiteral("从"), c.key, ctlLeft, top,
                         l.ctlWidth(), h, c.dataType);
            items.AddCtrl(CtrlType::Label, c.key + QStringLiteral("end"), QStringLiteral("至"), left + l.pitch(), top,
                          l.lblWidth, h);
            addNumberBox(items, c.key + QStringLiteral("end"), c.title, c.key, left + l.pitch() + l.lblWidth - l.spaceColWidth,
                         top, l.ctlWidth(), h, c.dataType);
            slot += 2;
            break;
        case Kind::List:
            addList(items, c, ctlLeft, top, l.ctlWidth(), h);
            break;
        case Kind::Date:
            addDateStart(items, c, ctlLeft, top, l.ctlWidth() - 600, h);
            items.AddCtrl(CtrlType::Label, c.key + QStringLiteral("end"), QStringLiteral("至"), left + l.pitch() + 900, top,
                          l.lblWidth, h);
            addDatePicker(items, c.key + QStringLiteral("end"), c.title, c.key, left + l.pitch() + l.lblWidth - l.spaceColWidth,
                          top, l.ctlWidth() - 600, h, QDate::currentDate().addDays(1));
            slot += 2;
            break;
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
        const int ctlLeft = 120 + l.lblWidth - l.spaceColWidth;
        const int half = int(vb::CLng(l.ctlWidth() / 2.0));
        top += l.spaceRowHeight + lastHeight;
        lastHeight = h;
        items.AddCtrl(CtrlType::Label, c.key, c.title, 120, top + 50, l.lblWidth, h);
        switch (c.kind) {
        case Kind::Number:
            // From and to share the row, each half the control wide.
            addNumberBox(items, c.key + QStringLiteral("start"), c.title + QStringLiteral("从"), c.key, ctlLeft, top, half, h,
                         c.dataType);
            items.AddCtrl(CtrlType::Label, c.key + QStringLiteral("end"), QStringLiteral("至"), ctlLeft + half, top, 300, h);
            addNumberBox(items, c.key + QStringLiteral("end"), c.title, c.key, ctlLeft + half + 300, top,
                         l.ctlWidth() - half - 300, h, c.dataType);
            break;
        case Kind::List:
            addList(items, c, ctlLeft, top, l.ctlWidth(), h);
            break;
        case Kind::Date:
            addDateStart(items, c, ctlLeft, top, l.ctlWidth() - 600, h);
            top += l.spaceRowHeight + l.rowHeight;
            items.AddCtrl(CtrlType::Label, c.key + QStringLiteral("end"), QStringLiteral("至"), 120 + l.spaceColWidth, top,
                          l.lblWidth, h);
            addDatePicker(items, c.key + QStringLiteral("end"), c.title, c.key, ctlLeft, top, l.ctlWidth() - 600, h,
                          QDate::currentDate().addDays(1));
            break;
        }
    });
}

namespace {
bool isNumericColumn(const Recordset *rs, const QString &column)
{
    if (!rs)
        return true;
    const int at = rs->FieldIndex(column);
    return at < 0 || AdoType::IsNumeric(rs->FieldType(at)) || rs->FieldType(at) == 11;
}
} // namespace

SqlCondition GetSqlByCtrlItems(ControlItems &items, const Recordset *rs, int partial)
{
    SqlCondition out;
    for (ControlItem *item : items.Items()) {
        try {
            const QString name = item->FieldName;
            const QString lower = name.toLower();
            if (auto *box = qobject_cast<QLineEdit *>(item->mCtrl.data())) {
                const QString text = box->text().trimmed();
                if (text.isEmpty() || (!lower.endsWith(QStringLiteral("end")) && !lower.endsWith(QStringLiteral("start"))))
                    continue;
                const QString column = item->Tag();
                mdlIndex::CheckName(column);
                out.Add(column + (lower.endsWith(QStringLiteral("end")) ? QStringLiteral(" <= ?") : QStringLiteral(" >= ?")),
                        {vb::Val(text)});
            } else if (auto *dtp = qobject_cast<QDateTimeEdit *>(item->mCtrl.data())) {
                const QString column = item->Tag();
                mdlIndex::CheckName(column);
                const QDate date = dtp->date();
                if (lower.endsWith(QStringLiteral("end"))) {
                    if (date == dtp->property(kFirstDate).toDate() || date <= kOpenStart)
                        continue; // left as it was built: no end
                    out.Add(column + QStringLiteral(" <= ?"), {date.toString(Qt::ISODate)});
                } else if (date > kOpenStart) {
                    out.Add(column + QStringLiteral(" >= ?"), {date.toString(Qt::ISODate)});
                }
            } else {
                const QString text = item->Text();
                if (text == QStringLiteral("所有"))
                    continue;
                auto *cmb = qobject_cast<QComboBox *>(item->mCtrl.data());
                if (cmb && !item->Tag().isEmpty())
                    continue; // a period chooser: its dates carry the condition
                if (text.isEmpty() && !(cmb && cmb->currentIndex() >= 0))
                    continue;
                mdlIndex::CheckName(name);
                if (isNumericColumn(rs, name)) {
                    if (cmb && cmb->currentIndex() >= 0 && cmb->currentText() == text)
                        out.Add(name + QStringLiteral(" = ?"), {cmb->currentData().toLongLong()});
                } else if (!text.isEmpty()) {
                    if (partial == 1)
                        out.Add(Dialect::LikeClause(name), {QLatin1Char('%') + Dialect::LikeEscape(text) + QLatin1Char('%')});
                    else
                        out.Add(name + QStringLiteral(" = ?"), {text});
                }
            }
        } catch (const VbError &) {
            // a field that cannot be read adds nothing
        }
    }
    return out;
}

} // namespace mdlControl
