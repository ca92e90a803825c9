/*
 * Divides a filled sheet into pages and paints them for a printer, a PDF file or an image, all
 * through PaintPage. The constructor paginates at once, and painting relies on the row lists, fit
 * factor and content height found there. Sizes are in units of 1/96 inch until the painter scales
 * them to the device. Formulas are evaluated while a page is drawn, because page numbers and page
 * sums differ from page to page. Pages count from 0 inside and from 1 in Print.
 */
#include "platform/report/rpt_renderer.h"

#include "platform/report/rpt_finance.h"

#include "platform/report/pdf_text_layer.h"
#include "platform/report/rpt_formula.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>

namespace rpt {

namespace {

constexpr double MmPerInch = 25.4;
// Space left and right of a cell's text, in sheet units before scaling.
constexpr int Padding = 2;

// Letter case is ignored, and a name not listed here, or an empty one, gives A4.
QPageSize pageSizeOf(const QString &paper)
{
    const QString p = paper.toUpper();
    if (p == u"A5") return QPageSize(QPageSize::A5);
    if (p == u"A3") return QPageSize(QPageSize::A3);
    if (p == u"B5") return QPageSize(QPageSize::B5);
    if (p == u"LETTER") return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}

// Medium and thick lines fall to the default and are solid; penWidth sets them apart.
Qt::PenStyle penStyle(int lineStyle)
{
    switch (lineStyle) {
    case LineDot: return Qt::DotLine;
    case LineDash: return Qt::DashLine;
    case LineDashDot: return Qt::DashDotLine;
    case LineDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

double penWidth(int lineStyle)
{
    return lineStyle == LineMedium ? 2 : lineStyle == LineThick ? 3 : 1;
}

} // namespace

RptRenderer::RptRenderer(RptSheet sheet) : mSheet(std::move(sheet))
{
    paginate();
}

QPageLayout RptRenderer::PageLayout() const
{
    const RptPage &p = mSheet.Page();
    // QMarginsF takes its values as left, top, right, bottom, so the template's margins must be
    // stored in that order.
    return QPageLayout(pageSizeOf(p.paper), p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(p.margins[0], p.margins[1], p.margins[2], p.margins[3]), QPageLayout::Millimeter);
}

int RptRenderer::rowsHeight(const QVector<int> &rows) const
{
    int h = 0;
    for (int r : rows)
        h += mSheet.RowHeight(r);
    return h;
}

void RptRenderer::paginate()
{
    const QRectF paint = PageLayout().paintRect(QPageLayout::Millimeter);
    // Millimetres to 1/96 inch: a printable width of 190 mm is about 718 units.
    const double width = paint.width() / MmPerInch * 96, height = paint.height() / MmPerInch * 96;
    int total = 0;
    for (int c = 1; c <= mSheet.Cols(); ++c)
        total += mSheet.ColWidth(c);
    // Shrinks a sheet that is too wide and never enlarges one. At a fit of 0.5 the page holds
    // twice the height in sheet units, hence the division below.
    mFit = total > width && total > 0 ? width / total : 1;
    mContentHeight = height / mFit;

    const int n = mSheet.Rows();
    // Each band gets at most the rows the earlier ones leave, header first, then footer, then
    // pre-footer, so no row falls into two bands. Five rows with 3 header and 4 footer rows leave
    // 2 for the footer and none for the pre-footer.
    const int h = std::min(mSheet.FixedHeaderRows(), n);
    const int f = std::min(mSheet.FooterRows(), n - h);
    const int p = std::min(mSheet.PreFooterRows(), n - h - f);
    mHeader.clear();
    mPreFooter.clear();
    mFooter.clear();
    for (int r = 1; r <= h; ++r)
        mHeader.append(r);
    for (int r = n - f - p + 1; r <= n - f; ++r)
        mPreFooter.append(r);
    for (int r = n - f + 1; r <= n; ++r)
        mFooter.append(r);

    // These three bands appear on every page, so the body gets what remains.
    const double avail = mContentHeight - rowsHeight(mHeader) - rowsHeight(mPreFooter) - rowsHeight(mFooter);
    const int perPage = mSheet.DetailRowsPerPage();
    mPages.clear();
    Page cur;
    double used = 0;
    for (int r = h + 1; r <= n - f - p; ++r) {
        const int rh = mSheet.RowHeight(r);
        // The test for an empty body lets a row taller than the page stand alone instead of
        // leaving a blank page before it. The row limit counts all body rows, with or without a
        // record, and 0 means no limit.
        if (!cur.body.isEmpty() && (used + rh > avail || (perPage > 0 && cur.body.size() >= perPage))) {
            mPages.append(cur);
            cur = Page();
            used = 0;
        }
        cur.body.append(r);
        // Remembers which detail records the page shows, for its field sums.
        if (mSheet.RowRecord(r) >= 0)
            cur.records.insert(mSheet.RowRecord(r));
        used += rh;
    }
    // Added even when empty, so a sheet without body rows still gives one page with its header and
    // footer.
    mPages.append(cur);
}

QVector<int> RptRenderer::PageRows(int page) const
{
    if (page < 0 || page >= mPages.size())
        return {};
    // PaintPage finds the footer by counting back from the end, so it must stay last.
    return mHeader + mPages.at(page).body + mPreFooter + mFooter;
}

// Evaluates a formula cell on demand, and cellValue leads back here for each cell it refers to.
// The depth limit ends circular references, such as C5 using D5 and D5 using C5, with the error
// text.
QString RptRenderer::value(int r, int c, int page, int depth) const
{
    const RptCell &cell = mSheet.cell(r, c);
    if (!cell.isFormula())
        return cell.text;
    if (depth > 16)
        return QStringLiteral("#ERR");
    RptFormulaContext ctx;
    ctx.row = r;
    ctx.page = page + 1;
    ctx.maxPage = PageCount();
    ctx.cellValue = [this, page, depth](int row, int col) { return value(row, col, page, depth + 1); };
    ctx.pageFieldSum = [this, page](const QString &field) {
        // Anchored and escaped, so the whole field name must match, ignoring letter case, and
        // special characters in it are taken literally.
        const int f = int(mSheet.DetailFields.indexOf(QRegularExpression(
            QStringLiteral("^%1$").arg(QRegularExpression::escape(field)), QRegularExpression::CaseInsensitiveOption)));
        if (f < 0 || page < 0 || page >= mPages.size())
            return 0.0;
        double sum = 0;
        for (int rec : mPages.at(page).records)
            if (rec < mSheet.DetailValues.size())
                sum += mSheet.DetailValues.at(rec).value(f).toDouble();
        return sum;
    };
    const QVariant v = EvalFormula(cell.text, ctx);
    // The general style removes rounding noise before the text goes to other formulas or to the
    // cell's own number style.
    return v.typeId() == QMetaType::Double ? FormatNumber(v.toDouble(), NumGeneral, 0) : v.toString();
}

QString RptRenderer::ValueText(int r, int c, int page) const
{
    return value(r, c, page, 0);
}

QString RptRenderer::DisplayText(int r, int c, int page) const
{
    const RptStyleData &s = *mSheet.cell(r, c).style;
    return FormatCellText(value(r, c, page, 0), s.numStyle, s.decimals);
}

// Expects the painter's origin at the top left of the printable area.
void RptRenderer::PaintPage(QPainter &painter, int page, double scale) const
{
    const QVector<int> rows = PageRows(page);
    if (rows.isEmpty())
        return;
    painter.save();
    painter.scale(scale, scale);
    const double dpiY = painter.device() ? painter.device()->logicalDpiY() : 96;

    // Columns count from 1: x[c] is the left edge of column c and x[c + 1] its right edge, so the
    // last column needs the extra entry.
    QVector<double> x(mSheet.Cols() + 2, 0);
    for (int c = 1; c <= mSheet.Cols(); ++c)
        x[c + 1] = x[c] + mSheet.ColWidth(c);
    // Top and bottom of each page row; the footer sits at the bottom of the page.
    QVector<double> top(rows.size(), 0), bottom(rows.size(), 0);
    const int footerStart = int(rows.size() - mFooter.size());
    double y = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // Pushes the footer down to the page bottom, but never up over rows that already reach
        // further.
        if (i == footerStart && !mFooter.isEmpty())
            y = std::max(y, mContentHeight - rowsHeight(mFooter));
        top[i] = y;
        y += mSheet.RowHeight(rows.at(i));
        bottom[i] = y;
    }

    for (int i = 0; i < rows.size(); ++i) {
        const int r = rows.at(i);
        for (int c = 1; c <= mSheet.Cols(); ++c) {
            const RptRange *m = mSheet.MergeAt(r, c);
            int lastI = i, lastC = c;
            int anchorR = r, anchorC = c;
            if (m) {
                // A merge is drawn once, from its first column, across its full width.
                if (c != m->c1)
                    continue;
                // A merge continued from the row above on this page was drawn there.
                if (r != m->r1 && i > 0 && rows.at(i - 1) == r - 1 && m->contains(r - 1, c))
                    continue;
                // Extends the block over rows that follow each other in both sheet and page. It
                // stops before the footer, which may stand apart from the row above it.
                while (lastI + 1 < rows.size() && rows.at(lastI + 1) == rows.at(lastI) + 1
                       && m->contains(rows.at(lastI + 1), c) && lastI + 1 != footerStart)
                    ++lastI;
                lastC = m->c2;
                // Text and style come from the merge's first cell even when a page break has left
                // that row on an earlier page.
                anchorR = m->r1;
                anchorC = m->c1;
            }
            const QRectF rect(x[c], top[i], x[lastC + 1] - x[c], bottom[lastI] - top[i]);
            const RptCell &cell = mSheet.cell(anchorR, anchorC);
            const RptStyleData &s = *cell.style;
            if (s.backColor.isValid())
                painter.fillRect(rect, s.backColor);
            if (!cell.picture.isNull()) {
                // Fits the picture into the cell at its own proportions, with one unit free on
                // each side.
                const QSizeF size = QSizeF(cell.picture.size()).scaled(rect.size() - QSizeF(2, 2), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size), cell.picture);
            }
            // Financial cells take the unformatted value, since a text such as "12.5%" would not
            // parse as an amount.
            const QString text = s.finance != FinanceNone ? QString() : DisplayText(anchorR, anchorC, page);
            if (s.finance != FinanceNone) {
                QFont font = CellFont(s);
                // Qt turns points into pixels by the device's resolution and the painter then
                // scales again, so that resolution is divided out. At 600 dpi, 10 points become
                // 1.6, and a scale of 6.25 brings them back to 10.
                font.setPointSizeF(std::max(1.0, s.fontSize) * 96.0 / dpiY);
                painter.setFont(font);
                painter.setPen(s.textColor.isValid() ? s.textColor : QColor(Qt::black));
                PaintFinance(painter, rect, FinanceTexts(s.finance, value(anchorR, anchorC, page, 0)),
                             s.borderColor.isValid() ? s.borderColor : QColor(Qt::gray));
            } else if (!text.isEmpty()) {
                QFont font = CellFont(s);
                font.setPointSizeF(std::max(1.0, s.fontSize) * 96.0 / dpiY);
                painter.setFont(font);
                painter.setPen(s.textColor.isValid() ? s.textColor : QColor(Qt::black));
                int flags = s.hAlign == AlignCenter ? Qt::AlignHCenter : s.hAlign == AlignFar ? Qt::AlignRight : Qt::AlignLeft;
                flags |= s.vAlign == AlignNear ? Qt::AlignTop : s.vAlign == AlignFar ? Qt::AlignBottom : Qt::AlignVCenter;
                if (s.wrap)
                    flags |= Qt::TextWordWrap;
                // The clip is undone before the borders, which lie on the cell's edge and would
                // lose their outer half.
                painter.save();
                painter.setClipRect(rect);
                painter.drawText(rect.adjusted(Padding, 0, -Padding, 0), flags, text);
                painter.restore();
            }
            // Borders: each side from the cell on that edge of the block.
            const RptStyleData &topLeft = *mSheet.cell(anchorR, anchorC).style;
            const RptStyleData &right = *mSheet.cell(anchorR, lastC).style;
            // The last row on this page, so a merge cut by a page break takes its lower border
            // from there.
            const RptStyleData &bottom = *mSheet.cell(rows.at(lastI), anchorC).style;
            auto line = [&](const RptStyleData &st, int side, QPointF a, QPointF b) {
                const int ls = st.border[side];
                if (ls == LineNone)
                    return;
                QPen pen(st.borderColor.isValid() ? st.borderColor : QColor(Qt::black));
                pen.setStyle(penStyle(ls));
                pen.setWidthF(penWidth(ls));
                painter.setPen(pen);
                painter.drawLine(a, b);
            };
            line(topLeft, Left, rect.topLeft(), rect.bottomLeft());
            line(topLeft, Top, rect.topLeft(), rect.topRight());
            line(right, Right, rect.topRight(), rect.bottomRight());
            line(bottom, Bottom, rect.bottomLeft(), rect.bottomRight());
        }
    }
    painter.restore();
}

bool RptRenderer::Print(QPrinter &printer, QString *error) const
{
    return Print(printer, 1, PageCount(), error);
}

bool RptRenderer::Print(QPrinter &printer, int fromPage, int toPage, QString *error) const
{
    // The layout has to be set before begin(), which opens the first page with it.
    printer.setPageLayout(PageLayout());
    // Puts the origin at the printable area, as PaintPage expects.
    printer.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = printer.outputFileName().isEmpty() ? QStringLiteral("打印机[%1]无法开始打印").arg(printer.printerName())
                                                         : QStringLiteral("无法写入文件[%1]").arg(printer.outputFileName());
        return false;
    }
    fromPage = std::max(fromPage, 1);
    toPage = std::min(toPage, PageCount());
    const double scale = Scale(printer.resolution());
    for (int page = fromPage; page <= toPage; ++page) {
        // begin() has already opened the first page.
        if (page > fromPage)
            printer.newPage();
        PaintPage(painter, page - 1, scale);
    }
    // The PDF file is complete only after end(), so mending its text layer has to wait until here.
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("打印作业未能完成");
        return false;
    }
    // A PDF file's text reads as printed, radical forms of shared glyphs included.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
        && !MendPdfTextLayer(printer.outputFileName())) {
        if (error)
            *error = QStringLiteral("无法写入文件[%1]").arg(printer.outputFileName());
        return false;
    }
    return true;
}

// Goes through Print, so the file gets the same text layer step and error messages as a PDF
// printed from elsewhere.
bool RptRenderer::WritePdf(const QString &path, QString *error) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setFontEmbeddingEnabled(true);
    return Print(printer, error);
}

// Shows the whole paper with its white margins: A4 at 96 dpi gives 794 by 1123 pixels.
QImage RptRenderer::PageImage(int page, int dpi) const
{
    const QPageLayout layout = PageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter), paint = layout.paintRect(QPageLayout::Millimeter);
    const double perMm = dpi / MmPerInch;
    QImage image(QSize(qRound(full.width() * perMm), qRound(full.height() * perMm)), QImage::Format_RGB32);
    // PaintPage reads the resolution back from the image to size its fonts, so it must be set
    // before the painter is created.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moves the origin past the margins, which a printer does by itself when full page is off.
    painter.translate(paint.left() * perMm, paint.top() * perMm);
    PaintPage(painter, page, Scale(dpi));
    return image;
}

} // namespace rpt
