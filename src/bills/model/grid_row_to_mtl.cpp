#include "bills/model/grid_row_to_mtl.h"

#include "bills/model/cls_mtl.h"
#include "core/error_log.h"
#include "platform/db/recordset.h"
#include "platform/grid/flexgrid_model.h"
#include "platform/sys/runtime.h"
#include "platform/sys/vb_error.h"

#include <cmath>
#include <limits>

namespace mdlMtl {

namespace {

const QString kModule = QStringLiteral("mdlMtl");
constexpr int kOverflow = 6;

// The number a cell begins with, read the way typed quantities and prices always were: blanks
// anywhere are left out ("1 000" is 1000), "&H" / "&O" start a hexadecimal / octal number, "D"
// may stand for the exponent's "E"; text that does not begin with a number gives 0.
double cellNumber(const QString &cell)
{
    QString t;
    t.reserve(cell.size());
    for (const QChar ch : cell) {
        if (ch != u' ' && ch != u'\t' && ch != u'\n' && ch != u'\r')
            t += ch;
    }
    if (t.size() >= 2 && t.at(0) == u'&') {
        const QChar radixMark = t.at(1).toUpper();
        const int radix = radixMark == u'H' ? 16 : radixMark == u'O' ? 8 : 0;
        if (radix == 0)
            return 0;
        double value = 0;
        for (int i = 2; i < t.size(); ++i) {
            const int digit = t.at(i).isDigit() ? t.at(i).digitValue()
                              : radix == 16 && t.at(i).toUpper() >= u'A' && t.at(i).toUpper() <= u'F'
                                  ? t.at(i).toUpper().unicode() - u'A' + 10
                                  : -1;
            if (digit < 0 || digit >= radix)
                break;
            value = value * radix + digit;
        }
        return value;
    }
    // "1.5D3" is 1500: the exponent letter is read as "E" (only where an exponent may stand,
    // so a "D" after the number still ends it).
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    while (i < t.size() && (t.at(i).isDigit() || t.at(i) == u'.'))
        ++i;
    if (i < t.size() && (t.at(i) == u'D' || t.at(i) == u'd'))
        t[i] = u'E';
    return vb::Val(t);
}

// A whole-number member: the cell's number, halves to the even neighbour; beyond 32 bits is an
// overflow.
int wholeNumber(const QString &cell)
{
    const double v = cellNumber(cell);
    if (!std::isfinite(v) || v > 2147483647.5 || v < -2147483648.5)
        throw VbError(kOverflow, QStringLiteral("溢出"));
    const qint64 n = vb::CLng(v);
    if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min())
        throw VbError(kOverflow, QStringLiteral("溢出"));
    return int(n);
}

// Reads the cells of one row by key; a key the grid lacks (or has only in column 0) reads nothing.
class RowReader
{
public:
    RowReader(const FlexGridModel &grid, int row) : mGrid(grid), mRow(row) {}

    // The cell of `key`, or false when the grid has no such column.
    bool cell(const char16_t *key, QString &text) const
    {
        const int col = mGrid.ColIndex(QStringView(key));
        if (col <= 0)
            return false;
        text = mGrid.TextMatrix(mRow, col);
        return true;
    }
    // The cell of `key` that must exist: a missing column is error 3265.
    QString required(const char16_t *key) const
    {
        QString text;
        if (!cell(key, text))
            throw DbError(VbErr::ItemNotFound, QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"));
        return text;
    }

    void text(const char16_t *key, QString &member) const
    {
        QString t;
        if (cell(key, t))
            member = t;
    }
    void number(const char16_t *key, double &member) const
    {
        QString t;
        if (cell(key, t))
            member = cellNumber(t);
    }
    void whole(const char16_t *key, int &member) const
    {
        QString t;
        if (cell(key, t))
            member = wholeNumber(t);
    }
    template <class Setter>
    void viaSetter(const char16_t *key, Setter set) const
    {
        QString t;
        if (cell(key, t))
            set(cellNumber(t));
    }

private:
    const FlexGridModel &mGrid;
    const int mRow;
};

void logError(const QString &proc, int row, const VbError &e)
{
    mdlFile::WriteErrLog(kModule, proc, QString::number(row), e.Number, e.Text);
}

} // namespace

void UpdateGridRowToMtl(FlexGridModel &grid, int row, clsMtl &line)
{
    const RowReader r(grid, row);
    try {
        QString t;
        if (r.cell(u"ID", t)) {
            const double id = cellNumber(t);
            if (id > 0)
                line.ID = wholeNumber(t);
        }
        r.text(u"Code", line.Code);
        r.whole(u"OrderNo", line.OrderNo);
        r.text(u"CLName", line.name);
        r.text(u"CLCode", line.Code);
        r.text(u"CodeEx", line.CodeEx);
        r.text(u"BarCode", line.BarCode);
        r.text(u"Color", line.Color);
        r.text(u"SizeEx", line.SizeEx);
        r.text(u"PinPai", line.PinPai);
        r.text(u"PiHao", line.PiHao);
        r.text(u"ExpDate", line.ExpDate);
        r.text(u"FCode", line.FCode);
        r.text(u"PosCode", line.PosCode);
        r.text(u"EmpMan", line.EmpMan);
        r.text(u"MoneyType", line.MoneyType);
        r.text(u"SName", line.sName);
        r.text(u"Name", line.name);
        line.OrderNo = row;
        r.number(u"CostPrice", line.CostPrice);
        r.number(u"Price1", line.Price1);
        r.number(u"Price2", line.Price2);
        // The price column shows the tax-inclusive price, which always follows from CJPrice and
        // Cess; what was typed there is kept as the sale price.
        r.number(u"Price", line.SalePrice);
        r.viaSetter(u"OriginPrice", [&line](double v) { line.SetOriginPrice(v); });
        r.viaSetter(u"CJPrice", [&line](double v) { line.SetCJPrice(v); });
        r.number(u"Cess", line.Cess);
        r.viaSetter(u"Amount", [&line](double v) { line.SetAmount(v); });
        r.number(u"JS", line.JS);
        r.viaSetter(u"Agio", [&line](double v) { line.SetAgio(v); });
        r.whole(u"AgioFlag", line.AgioFlag);
        r.number(u"JF", line.JF);
        r.text(u"XHType", line.XHType);
        r.text(u"Unit", line.Unit);
        r.text(u"ProductArea", line.ProductArea);
        r.text(u"Remark", line.Remark);
        r.text(u"Memos", line.Memos);
        r.whole(u"UseDate", line.UseDate);
        r.number(u"CusVal1", line.CusVal1);
        r.number(u"CusVal2", line.CusVal2);
        r.number(u"CusVal3", line.CusVal3);
        r.text(u"CusText1", line.CusText1);
        r.text(u"CusText2", line.CusText2);
        r.text(u"CusText3", line.CusText3);
        r.text(u"CusText4", line.CusText4);
        r.text(u"CusText5", line.CusText5);
        r.text(u"SJJHDate", line.SJJHDate);
        r.text(u"XQDate", line.XQDate);
    } catch (const VbError &e) {
        logError(QStringLiteral("UpdateGridRowToMtl"), row, e);
    }
}

void UpdateGridRowToMtlEx(FlexGridModel &grid, int row, clsMtl &line)
{
    const RowReader r(grid, row);
    try {
        line.Code = r.required(u"Code");
        line.name = r.required(u"Name");
        line.OrderNo = row;
        r.number(u"CostPrice", line.CostPrice);
        r.viaSetter(u"OriginPrice", [&line](double v) { line.SetOriginPrice(v); });
        r.viaSetter(u"CJPrice", [&line](double v) { line.SetCJPrice(v); });
        r.number(u"Cess", line.Cess);
        line.SetAmount(cellNumber(r.required(u"Amount")));
        r.viaSetter(u"Agio", [&line](double v) { line.SetAgio(v); });
        r.number(u"JF", line.JF);
        line.XHType = r.required(u"XHType");
        line.Unit = r.required(u"Unit");
        line.ProductArea = r.required(u"ProductArea");
        r.whole(u"UseDate", line.UseDate);
    } catch (const VbError &e) {
        logError(QStringLiteral("UpdateGridRowToMtlEx"), row, e);
    }
}

} // namespace mdlMtl
