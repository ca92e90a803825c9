#pragma once
// Pages of a filled report and their painting: the one drawing path of the preview, the printer
// and PDF files.
//
// A page holds the fixed header rows, as many body rows as fit (or the detail rows per page set in
// the sheet), the pre-footer rows after them and the footer rows at the bottom of the page. A
// table wider than the paper is shrunk to its width. Formulas are evaluated per page (page
// numbers, page subtotals).

#include "platform/report/rpt_sheet.h"

#include <QImage>
#include <QPageLayout>
#include <QSet>
#include <QVector>

class QPainter;
class QPrinter;

namespace rpt {

class RptRenderer
{
public:
    explicit RptRenderer(RptSheet sheet);

    const RptSheet &Sheet() const { return mSheet; }
    int PageCount() const { return int(mPages.size()); }
    // Rows printed on a page (0-based page), top to bottom.
    QVector<int> PageRows(int page) const;
    // The text a cell shows on a page: formulas evaluated, numbers in the cell's number style.
    QString DisplayText(int r, int c, int page = 0) const;
    // The raw value a cell gives formulas on a page (formulas evaluated, numbers unformatted).
    QString ValueText(int r, int c, int page = 0) const;

    // The paper and margins of the sheet.
    QPageLayout PageLayout() const;

    // Paints one page with the painter's origin at the top left of the printable area; `scale`
    // turns sheet pixels (96 dpi) into device units.
    void PaintPage(QPainter &painter, int page, double scale) const;
    // Every page to the printer (its page layout is set from the sheet); false with a message when
    // the printer cannot be started.
    bool Print(QPrinter &printer, QString *error = nullptr) const;
    bool Print(QPrinter &printer, int fromPage, int toPage, QString *error) const;
    // A PDF file; the fonts are embedded.
    bool WritePdf(const QString &path, QString *error = nullptr) const;
    // One whole page (paper with margins) as a picture.
    QImage PageImage(int page, int dpi) const;

    // Device units per sheet pixel for a device of the given resolution.
    double Scale(double dpi) const { return dpi / 96.0 * mFit; }

private:
    struct Page
    {
        QVector<int> body;
        QSet<int> records;
    };
    void paginate();
    QString value(int r, int c, int page, int depth) const;
    int rowsHeight(const QVector<int> &rows) const;

    RptSheet mSheet;
    QVector<Page> mPages;
    QVector<int> mHeader, mPreFooter, mFooter;
    double mFit = 1; // shrink factor of a table wider than the paper
    double mContentHeight = 0;
};

} // namespace rpt
