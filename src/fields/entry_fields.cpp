/*
 * Turns the field rows of a record type into placed captions, boxes and buttons.
 * OpenEntryFieldRows supplies the rows sorted by Row and Col, and InitControls walks them once,
 * working out each position from the running top and the layout sizes before it adds the controls
 * to the ControlItems. Combo boxes are filled as they are created, through a hook shared by the
 * whole program or, without one, the built-in list step. A column that the recordset lacks leaves
 * its variable unchanged, while other read errors end the build and are logged.
 */
#include "fields/entry_fields.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "fields/cmb_list_by_field.h"
#include "fields/cmb_lists.h"
#include "fields/control_items.h"
#include "fields/field_names.h"
#include "users/users_globals.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

namespace mdlControl {

namespace {

// Holds the one hook for all forms. It starts empty, which LoadCmbListByField takes as the sign to
// use the built-in step.
LoadCmbListByFieldHook &CmbHook()
{
    static LoadCmbListByFieldHook hook;
    return hook;
}

// Settings and optional numbers: text to number, empty or Null gives 0.
void ReadLoose(const Recordset &rs, const char *column, int &target)
{
    // Only a missing column is tolerated, and the target then keeps its value; InitControls starts
    // its numbers at 0, so an absent optional column reads as 0.
    try {
        target = int(vb::CLng(vb::Val(rs.Field(QString::fromLatin1(column)).toString())));
    } catch (const VbError &e) {
        if (e.Number != VbErr::ItemNotFound)
            throw;
    }
}

// Layout numbers must be present: an empty or Null one is an error.
void ReadStrict(const Recordset &rs, const char *column, int &target)
{
    try {
        const QVariant v = rs.Field(QString::fromLatin1(column));
        bool ok = false;
        const double d = v.isNull() ? 0 : v.toString().trimmed().toDouble(&ok);
        if (v.isNull() || !ok)
            throw VbError(v.isNull() ? 94 : 13, v.isNull() ? QStringLiteral("Invalid use of Null")
                                                            : QStringLiteral("Type mismatch"));
        target = int(vb::CLng(d));
    } catch (const VbError &e) {
        if (e.Number != VbErr::ItemNotFound)
            throw;
    }
}

void ReadText(const Recordset &rs, const char *column, QString &target)
{
    try {
        const QVariant v = rs.Field(QString::fromLatin1(column));
        target = v.isNull() ? QString() : v.toString();
    } catch (const VbError &e) {
        if (e.Number != VbErr::ItemNotFound)
            throw;
    }
}

// Gives a locked box the button colour as its background. Text boxes are also disabled; combo
// boxes pass false and stay enabled.
void LockBox(QWidget *w, bool disable)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    w->setPalette(p);
    if (disable)
        w->setEnabled(false);
}

} // namespace

int CaptionWidth(const QString &caption, int lblWidth, int room)
{
    const QFontMetrics metrics(QApplication::font("QLabel"));
    const int needed = vb::PixelsToTwipsX(metrics.horizontalAdvance(caption) + 2) + CaptionGap;
    // With lblWidth 900 and room 3000, a caption needing 1200 gets 1200, and one needing 2800 is
    // cut to 2400 so that the box keeps 600. lblWidth is the floor even when room is too small for
    // both.
    return std::max(lblWidth, std::min(needed, room - LeastBoxWidth));
}

void SetLoadCmbListByFieldHook(LoadCmbListByFieldHook hook)
{
    // An empty function brings the built-in step back.
    CmbHook() = std::move(hook);
}

void LoadCmbListByField(QComboBox &cmb, const QString &fieldCode)
{
    if (CmbHook())
        CmbHook()(cmb, fieldCode);
    else
        mdlJxc::LoadCmbListByField(cmb, fieldCode);
}

std::unique_ptr<Recordset> OpenEntryFieldRows(DbTool &sys, int gridType)
{
    // The join repeats the layout sizes on every field row, so InitControls can take them from the
    // first. The sort matters as well: the running top moves only when Row changes from one record
    // to the next.
    return sys.OpenRecordset(QStringLiteral("SELECT DBTblList.*, DBTblField.* FROM DBTblList INNER JOIN DBTblField ON "
                                            "DBTblList.ID = DBTblField.ObjID WHERE DBTblField.ObjID = ? ORDER BY Row, Col"),
                             {gridType});
}

void InitControls(ControlItems &items, Recordset &rs)
{
    try {
        int lblWidth = 0, colWidth = 0, rowHeight = 0, spaceColWidth = 0, spaceRowHeight = 0;
        ReadLoose(rs, "lblWidth", lblWidth);
        ReadLoose(rs, "ColWidth", colWidth);
        ReadLoose(rs, "RowHeight", rowHeight);
        ReadLoose(rs, "SpaceColWidth", spaceColWidth);
        ReadLoose(rs, "SpaceRowHeight", spaceRowHeight);
        items.RowHeight = rowHeight;
        items.Rows = 0;
        // The distance between neighbouring columns: ColWidth 2000, lblWidth 900 and SpaceColWidth
        // 100 give 3000.
        const double pitch = double(colWidth) + lblWidth + spaceColWidth;

        // As lastRow starts at 0, a first Row of 1 already adds SpaceRowHeight. With RowHeight 300
        // and SpaceRowHeight 60, Row 1 lies at 180 and, if one line high, Row 2 at 180 + 300 + 60
        // = 540.
        int top = 120, lastRow = 0, lastHeight = 0;
        QString code, title;
        int style = 0, row = 0, col = 0, rowCount = 0, colCount = 0;
        int hasButton = 0, dataType = 0, dataFormat = 0, isLocked = 0, notNull = 0, cmbStyle = 0;
        if (rs.IsEOF())
            throw VbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted"));
        while (!rs.IsEOF()) {
            ReadText(rs, "Code", code);
            ReadText(rs, "Title", title);
            ReadStrict(rs, "Style", style);
            ReadStrict(rs, "Row", row);
            ReadStrict(rs, "Col", col);
            ReadStrict(rs, "RowCount", rowCount);
            ReadStrict(rs, "ColCount", colCount);
            ReadLoose(rs, "HasButton", hasButton);
            ReadLoose(rs, "DataType", dataType);
            ReadLoose(rs, "DataFormat", dataFormat);
            ReadLoose(rs, "IsLocked", isLocked);
            ReadLoose(rs, "NotNull", notNull);
            ReadLoose(rs, "CmbStyle", cmbStyle);

            // Col counts half pitches and starts at 2: with a pitch of 3000, Col 2 lies at 120,
            // Col 3 at 1620 and Col 4 at 3120.
            const int left = int(vb::CLng((col / 2.0 - 1) * pitch + 120));
            if (row != lastRow)
                top = top + lastHeight + spaceRowHeight;
            const int height = rowHeight * rowCount;
            QString fieldCode = code;
            // Style 8 is a remark without a box; its key comes from its place, so Row 3, Col 2
            // gives "rem_ark32".
            if (style == 8)
                fieldCode = QStringLiteral("rem_ark%1%2").arg(row).arg(col);
            const QString caption = notNull == 1 ? title + QStringLiteral("*") : title;
            // A field owns its columns less the gap before the next column; its caption, its box
            // and its buttons share that span side by side, so none covers another.
            const int span = int(pitch) * colCount - spaceColWidth;
            // These widths must match the buttons added below: 350 for "..." and, for "filepath",
            // another 700 for the second button, 1050 together.
            const int buttons = hasButton == 1 ? (fieldCode.toLower() == QLatin1String("filepath") ? 1050 : 350)
                                               : hasButton == 2 ? 350 : 0;
            // A check box carries its own caption, so it takes no label width and starts at the
            // left edge of the span.
            const int captionWidth = style == 3 ? 0 : CaptionWidth(caption, lblWidth, span - buttons);
            const int ctlLeft = left + captionWidth;
            // For pitch 3000, ColCount 2 and SpaceColWidth 100 the span is 5900; one button of 350
            // and a caption of 900 leave 4650. The floor of 0 keeps a crowded span from giving a
            // negative width.
            const int width = std::max(0, span - buttons - captionWidth);

            if (style == 8) {
                auto *lbl = qobject_cast<QLabel *>(items.AddCtrl(CtrlType::Label, fieldCode, caption, left,
                                                                 top + 50, span, height));
                if (lbl) {
                    QPalette p = lbl->palette();
                    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
                    lbl->setPalette(p);
                }
            } else if (style != 3) {
                items.AddCtrl(CtrlType::Label, fieldCode, caption, left, top + 50, captionWidth - CaptionGap, height);
            }

            // Styles 0 and 7 make text boxes, 1 a combo box, 2 a date picker and 3 a check box.
            // Any other style gets no box, only the label added above.
            switch (style) {
            case 0:
            case 7:
                if (QWidget *w = items.AddCtrl(CtrlType::TextBox, fieldCode, caption, ctlLeft, top, width, height,
                                               rowCount >= 2 ? 1 : 0, dataType, notNull)) {
                    if (isLocked == 1) {
                        LockBox(w, true);
                        // The text box may be a QLineEdit or a QPlainTextEdit, which share no
                        // setReadOnly, so each class is tried.
                        if (auto *t = qobject_cast<QLineEdit *>(w))
                            t->setReadOnly(true);
                        else if (auto *pt = qobject_cast<QPlainTextEdit *>(w))
                            pt->setReadOnly(true);
                        w->setProperty("Locked", true);
                    }
                    const QString lower = fieldCode.toLower();
                    if (lower == QLatin1String("pwd") || lower == QLatin1String("pwdex"))
                        if (auto *t = qobject_cast<QLineEdit *>(w))
                            t->setEchoMode(QLineEdit::Password);
                }
                break;
            case 1: {
                auto *cmb = qobject_cast<QComboBox *>(items.AddCtrl(CtrlType::ComboBox, fieldCode, caption, ctlLeft,
                                                                    top, width, height, 0, 0, notNull, cmbStyle));
                if (cmb)
                    LoadCmbListByField(*cmb, fieldCode);
                // Locked after the list is loaded. lineEdit is null for a combo box that is not
                // editable, hence the test.
                if (cmb && isLocked == 1) {
                    LockBox(cmb, false);
                    if (cmb->lineEdit())
                        cmb->lineEdit()->setReadOnly(true);
                    cmb->setProperty("Locked", true);
                }
                break;
            }
            case 2:
                items.AddCtrl(CtrlType::DatePicker, fieldCode, caption, ctlLeft, top, width, height, 0, dataFormat);
                break;
            case 3:
                items.AddCtrl(CtrlType::CheckBox, fieldCode, caption, ctlLeft, top, width, height);
                break;
            default:
                break;
            }

            const int btnLeft = ctlLeft + width;
            if (hasButton == 1) {
                items.AddCtrl(CtrlType::Button, fieldCode, QStringLiteral("..."), btnLeft, top, 350, height);
                // The second button needs a key of its own, so "open" is appended: "FilePath"
                // gives "FilePathopen".
                if (fieldCode.toLower() == QLatin1String("filepath"))
                    items.AddCtrl(CtrlType::Button, fieldCode + QStringLiteral("open"), QStringLiteral("查看"),
                                  btnLeft + 350, top, 700, height);
            } else if (hasButton == 2) {
                items.AddCtrl(CtrlType::UpDown, fieldCode, QStringLiteral("..."), btnLeft, top, 350, height);
            }

            // Must come before lastRow is updated: fields that share a Row then add their RowCount
            // once, from the first of them.
            if (row != lastRow)
                items.Rows += rowCount;
            lastRow = row;
            lastHeight = height;
            rs.MoveNext();
        }
    } catch (const VbError &e) {
        // The error goes no further than the log, and fields built before it stay in items.
        mdlFile::WriteErrLog(QStringLiteral("mdlControl"), QStringLiteral("InitControls"), QString(), e.Number,
                             e.Text);
    }
}

} // namespace mdlControl
