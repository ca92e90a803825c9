/*
 * Turns a sheet into JSON text and back, and keeps that text in files. ToBytes and FromBytes do
 * the conversion and also serve the control's copy in memory; SaveTab and LoadTab add only the
 * file access. The format leaves out what the reader can restore: cells are listed only when they
 * differ from an empty cell in style 0, and zero or empty fields are dropped. The two functions
 * therefore have to change together, since each omission in the writer relies on a matching
 * default in the reader.
 */
#include "platform/report/rpt_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QBuffer>
#include <QSaveFile>

namespace rpt {

namespace {
const char *const FormatName = "virel-report-template";
// The reader refuses anything above this number, so raise it when older readers could no longer
// understand the result.
constexpr int FormatVersion = 1;

QJsonArray ints(const QVector<int> &values)
{
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}
} // namespace

QByteArray ToBytes(const RptSheet &sheet)
{
    QJsonObject root;
    root["format"] = FormatName;
    root["version"] = FormatVersion;
    root["rows"] = sheet.Rows();
    root["cols"] = sheet.Cols();
    QVector<int> widths, heights;
    for (int c = 1; c <= sheet.Cols(); ++c)
        widths.append(sheet.ColWidth(c));
    for (int r = 1; r <= sheet.Rows(); ++r)
        heights.append(sheet.RowHeight(r));
    root["colwidths"] = ints(widths);
    root["rowheights"] = ints(heights);

    // Styles are written once each and cells refer to them by index.
    QList<RptStyle> styles;
    QJsonArray cells;
    for (int r = 1; r <= sheet.Rows(); ++r)
        for (int c = 1; c <= sheet.Cols(); ++c) {
            const RptCell &cell = sheet.cell(r, c);
            // Cells are visited row by row, so the style of cell (1,1) gets index 0 and acts as
            // the sheet's default. If (1,2) has an equal style it finds index 0 too; a first
            // different style at (2,1) becomes index 1.
            int style = int(styles.indexOf(cell.style));
            if (style < 0) {
                style = int(styles.size());
                styles.append(cell.style);
            }
            // The style is registered before this test, so a blank cell can still add to the list.
            // A skipped cell comes back right because the reader gives style 0 to the whole sheet.
            if (cell.text.isEmpty() && cell.userText.isEmpty() && cell.userNumber == 0 && style == 0
                && cell.picture.isNull())
                continue;
            QJsonObject o;
            o["r"] = r;
            o["c"] = c;
            if (!cell.text.isEmpty()) o["text"] = cell.text;
            if (!cell.userText.isEmpty()) o["usertext"] = cell.userText;
            if (cell.userNumber != 0) o["usernumber"] = cell.userNumber;
            if (style != 0) o["style"] = style;
            // JSON holds no raw bytes, so the picture is packed as PNG and written as base64 text.
            if (!cell.picture.isNull()) {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                cell.picture.save(&buffer, "PNG");
                o["picture"] = QString::fromLatin1(png.toBase64());
            }
            cells.append(o);
        }
    QJsonArray styleArray;
    for (const RptStyle &s : styles)
        styleArray.append(s.toJson());
    root["styles"] = styleArray;
    root["cells"] = cells;
    QJsonArray merges;
    for (const RptRange &m : sheet.Merges())
        merges.append(QJsonArray{m.r1, m.c1, m.r2, m.c2});
    root["merges"] = merges;
    root["fixedheaderrows"] = sheet.FixedHeaderRows();
    root["detailrowsperpage"] = sheet.DetailRowsPerPage();
    root["prefooterrows"] = sheet.PreFooterRows();
    root["footerrows"] = sheet.FooterRows();
    root["templateflag"] = sheet.TemplateFlag();
    const RptPage &page = sheet.Page();
    root["page"] = QJsonObject{{"paper", page.paper},
                               {"landscape", page.landscape},
                               {"margins", QJsonArray{page.margins[0], page.margins[1], page.margins[2], page.margins[3]}}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Everything is read into a local sheet that replaces the caller's at the very end, so a refusal
// leaves the caller's sheet untouched. Missing fields don't fail; they take defaults.
bool FromBytes(const QByteArray &bytes, RptSheet &sheet, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    const QJsonObject root = doc.object();
    // Valid JSON that isn't an object, such as an array, yields an empty root and is refused here
    // for lack of the format name.
    if (doc.isNull() || root.value("format").toString() != QLatin1String(FormatName)) {
        if (error)
            *error = doc.isNull() ? parseError.errorString() : QStringLiteral("not a report template");
        return false;
    }
    if (root.value("version").toInt() > FormatVersion) {
        if (error)
            *error = QStringLiteral("template of a newer version");
        return false;
    }
    const int rows = root.value("rows").toInt(), cols = root.value("cols").toInt();
    // The product is taken in 64 bits because 100000 x 100000 would overflow an int and could slip
    // past the limit. A sheet of 1000000 rows by 10 columns is just allowed. Missing sizes read as
    // 0 and give an empty sheet.
    if (rows < 0 || cols < 0 || qint64(rows) * cols > 10'000'000) {
        if (error)
            *error = QStringLiteral("bad sheet size");
        return false;
    }
    RptSheet s(rows, cols);
    const QJsonArray widths = root.value("colwidths").toArray(), heights = root.value("rowheights").toArray();
    // A list shorter than the sheet leaves the remaining columns at the width the new sheet gave
    // them; surplus entries are ignored.
    for (int c = 1; c <= cols && c <= widths.size(); ++c)
        s.SetColWidth(c, widths.at(c - 1).toInt());
    for (int r = 1; r <= rows && r <= heights.size(); ++r)
        s.SetRowHeight(r, heights.at(r - 1).toInt());
    QList<RptStyle> styles;
    for (const QJsonValue &v : root.value("styles").toArray())
        styles.append(RptStyle::fromJson(v.toObject()));
    // Has to run before the cells are read, because their own styles overwrite this default.
    if (!styles.isEmpty())
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c)
                s.cellAt(r, c)->style = styles.first();
    for (const QJsonValue &v : root.value("cells").toArray()) {
        const QJsonObject o = v.toObject();
        RptCell *cell = s.cellAt(o.value("r").toInt(), o.value("c").toInt());
        // An entry without a matching cell is passed over and the rest of the template still
        // loads.
        if (!cell)
            continue;
        cell->text = o.value("text").toString();
        cell->userText = o.value("usertext").toString();
        cell->userNumber = o.value("usernumber").toDouble();
        if (o.contains("picture"))
            cell->picture = QImage::fromData(QByteArray::fromBase64(o.value("picture").toString().toLatin1()), "PNG");
        const int style = o.value("style").toInt();
        // Index 0 is already in place from the loop above, and an index past the list leaves the
        // cell with that default.
        if (style > 0 && style < styles.size())
            cell->style = styles.at(style);
    }
    for (const QJsonValue &v : root.value("merges").toArray()) {
        const QJsonArray m = v.toArray();
        // Entries that don't have exactly four numbers' worth of elements are dropped; the order
        // is top, left, bottom, right, as ToBytes writes it.
        if (m.size() == 4)
            s.Merge({m.at(0).toInt(), m.at(1).toInt(), m.at(2).toInt(), m.at(3).toInt()});
    }
    s.SetFixedHeaderRows(root.value("fixedheaderrows").toInt());
    s.SetDetailRowsPerPage(root.value("detailrowsperpage").toInt());
    s.SetPreFooterRows(root.value("prefooterrows").toInt());
    s.SetFooterRows(root.value("footerrows").toInt());
    s.SetTemplateFlag(root.value("templateflag").toBool());
    const QJsonObject page = root.value("page").toObject();
    s.Page().paper = page.value("paper").toString(QStringLiteral("A4"));
    s.Page().landscape = page.value("landscape").toBool();
    const QJsonArray margins = page.value("margins").toArray();
    // An entry that isn't a number becomes 15, while an entry missing from the list keeps the new
    // sheet's own margin.
    for (int i = 0; i < 4 && i < margins.size(); ++i)
        s.Page().margins[i] = margins.at(i).toDouble(15);
    sheet = std::move(s);
    return true;
}

bool SaveTab(const RptSheet &sheet, const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed open or
    // write leaves an existing template whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ToBytes(sheet)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool LoadTab(const QString &path, RptSheet &sheet, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return FromBytes(file.readAll(), sheet, error);
}

} // namespace rpt
