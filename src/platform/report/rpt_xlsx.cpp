/*
 * Turns a laid-out report sheet into one worksheet through libxlsxwriter. ExportXlsx opens a
 * workbook, sets column and row sizes, writes the cells outside merged blocks, then lays each
 * merged block and writes its anchor cell over it. Each cell's style goes through a Formats cache
 * that lives as long as the export and hands out formats belonging to the workbook. Closing the
 * workbook is the step that produces the file, so a failed write to disk shows up there.
 */
#include "platform/report/rpt_xlsx.h"

#include "platform/report/rpt_renderer.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <xlsxwriter.h>

namespace rpt {

namespace {

uint8_t lxwBorder(int lineStyle)
{
    switch (lineStyle) {
    case LineThin: return LXW_BORDER_THIN;
    case LineMedium: return LXW_BORDER_MEDIUM;
    case LineThick: return LXW_BORDER_THICK;
    case LineDot: return LXW_BORDER_DOTTED;
    case LineDash: return LXW_BORDER_DASHED;
    case LineDashDot: return LXW_BORDER_DASH_DOT;
    case LineDashDotDot: return LXW_BORDER_DASH_DOT_DOT;
    default: return LXW_BORDER_NONE;
    }
}

// Packs the channels as 0xRRGGBB, the layout libxlsxwriter expects: red 255, green 128, blue 0
// gives 0xFF8000. Alpha is dropped.
lxw_color_t lxwColor(const QColor &c)
{
    return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

// Only these styles may turn a cell into a number. Under any other style a text of digits such as
// "00123" stays text and keeps its leading zeros.
bool numericStyle(int numStyle)
{
    return numStyle == NumFixed || numStyle == NumPercent || numStyle == NumThousands;
}

// Makes one workbook format per distinct style. The workbook owns the formats and frees them in
// workbook_close, so no pointer from here may be used after that call.
class Formats
{
public:
    explicit Formats(lxw_workbook *wb) : mWb(wb) {}
    lxw_format *of(const RptStyle &style)
    {
        // The compact JSON of the style serves as its identity, so cells with equal styles share
        // one format instead of adding one per cell.
        const QByteArray key = QJsonDocument(style.toJson()).toJson(QJsonDocument::Compact);
        if (auto it = mMade.find(key); it != mMade.end())
            return it.value();
        const RptStyleData &s = *style;
        lxw_format *f = workbook_add_format(mWb);
        const QByteArray font = s.fontName.toUtf8();
        format_set_font_name(f, font.constData());
        format_set_font_size(f, s.fontSize);
        if (s.bold) format_set_bold(f);
        if (s.italic) format_set_italic(f);
        if (s.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        // Near and unknown values fall to an explicit left, so numbers do not get the
        // spreadsheet's own right alignment. Vertically the fallback is the centre.
        format_set_align(f, s.hAlign == AlignCenter ? LXW_ALIGN_CENTER : s.hAlign == AlignFar ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
        format_set_align(f, s.vAlign == AlignNear ? LXW_ALIGN_VERTICAL_TOP
                            : s.vAlign == AlignFar ? LXW_ALIGN_VERTICAL_BOTTOM : LXW_ALIGN_VERTICAL_CENTER);
        if (s.wrap) format_set_text_wrap(f);
        const QByteArray num = XlsxNumFormat(s.numStyle, s.decimals).toUtf8();
        if (!num.isEmpty())
            format_set_num_format(f, num.constData());
        else if (s.numStyle == NumText)
            format_set_num_format(f, "@");
        format_set_left(f, lxwBorder(s.border[Left]));
        format_set_top(f, lxwBorder(s.border[Top]));
        format_set_right(f, lxwBorder(s.border[Right]));
        format_set_bottom(f, lxwBorder(s.border[Bottom]));
        if (s.border[0] != LineNone || s.border[1] != LineNone || s.border[2] != LineNone || s.border[3] != LineNone)
            format_set_border_color(f, lxwColor(s.borderColor));
        if (s.textColor.isValid() && s.textColor != Qt::black)
            format_set_font_color(f, lxwColor(s.textColor));
        if (s.backColor.isValid())
            format_set_bg_color(f, lxwColor(s.backColor));
        mMade.insert(key, f);
        return f;
    }

private:
    lxw_workbook *mWb;
    QHash<QByteArray, lxw_format *> mMade;
};

} // namespace

// Two decimals give "0.00", "0.00%" or "#,##0.00"; zero or fewer leave out the point as well, and
// more than ten are cut to ten.
QString XlsxNumFormat(int numStyle, int decimals)
{
    const QString frac = decimals > 0 ? u'.' + QString(std::clamp(decimals, 0, 10), u'0') : QString();
    switch (numStyle) {
    case NumFixed: return u'0' + frac;
    case NumPercent: return u'0' + frac + u'%';
    case NumThousands: return QStringLiteral("#,##0") + frac;
    default: return {};
    }
}

bool ExportXlsx(const RptRenderer &report, const QString &path, QString *error)
{
    const RptSheet &sheet = report.Sheet();
    const QByteArray file = path.toUtf8();
    lxw_workbook_options options = {};
    // Constant-memory mode flushes rows as it goes and would not allow the return to earlier rows
    // that the merged blocks need below.
    options.constant_memory = LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(file.constData(), &options);
    if (!wb) {
        if (error)
            *error = QStringLiteral("无法创建文件");
        return false;
    }
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    Formats formats(wb);
    // The sheet counts from 1, libxlsxwriter from 0. Widths become character units, 7 pixels a
    // character plus 5 of padding: 75 gives 10, and anything under 5 gives 0.
    for (int c = 1; c <= sheet.Cols(); ++c)
        worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), std::max(0.0, (sheet.ColWidth(c) - 5) / 7.0), nullptr);
    for (int r = 1; r <= sheet.Rows(); ++r)
        worksheet_set_row(ws, lxw_row_t(r - 1), sheet.RowHeight(r) * 0.75, nullptr);

    auto write = [&](int r, int c) {
        const RptCell &cell = sheet.cell(r, c);
        lxw_format *f = formats.of(cell.style);
        const QString value = report.ValueText(r, c, 0);
        bool ok = false;
        QString plain = value.trimmed();
        plain.remove(u',');
        const double d = plain.toDouble(&ok);
        if (!value.isEmpty() && ok && numericStyle(cell.style->numStyle))
            worksheet_write_number(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), d, f);
        else if (!value.isEmpty())
            worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), value.toUtf8().constData(), f);
        else
            worksheet_write_blank(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), f);
    };
    for (int r = 1; r <= sheet.Rows(); ++r)
        for (int c = 1; c <= sheet.Cols(); ++c)
            if (!sheet.MergeAt(r, c))
                write(r, c);
    for (const RptRange &m : sheet.Merges()) {
        const RptCell &anchor = sheet.cell(m.r1, m.c1);
        // The merge call itself writes the first cell, here with an empty string, so the real
        // value must be written after it.
        worksheet_merge_range(ws, lxw_row_t(m.r1 - 1), lxw_col_t(m.c1 - 1), lxw_row_t(m.r2 - 1), lxw_col_t(m.c2 - 1), "",
                              formats.of(anchor.style));
        write(m.r1, m.c1);
    }
    const lxw_error result = workbook_close(wb);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

} // namespace rpt
