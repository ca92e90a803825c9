/*
 * Expands a template into a filled sheet. It finds the rows holding "#" cells, works out how many
 * rows the result has, copies the template rows across one by one with bound cells replaced and
 * formula rows renumbered, and then puts the merges back at their new places. Row sets that have
 * to be moved are cloned first. The result also carries the detail record behind each output row
 * and all detail values, from which the renderer later adds up page sums.
 */
#include "platform/report/rpt_fill.h"

#include "platform/db/recordset.h"
#include "platform/report/rpt_formula.h"

#include <QDateTime>

namespace rpt {

namespace {

// A space anywhere makes the text plain: "#Qty" is bound, "#1 pump" is not, nor is a lone "#".
bool isBinding(const QString &text, QChar mark)
{
    return text.size() > 1 && text.at(0) == mark && !text.contains(u' ');
}

QString fieldText(const Recordset *rs, const QString &field)
{
    return rs && !rs->IsEOF() && !rs->IsBOF() ? ValueText(rs->Value(field)) : QString();
}

} // namespace

QString ValueText(const QVariant &value)
{
    // Must come before the switch, since a null value can still carry a type such as QDate.
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return FormatNumber(value.toDouble(), NumGeneral, 0);
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Exactly midnight counts as having no time.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return value.toString();
    }
}

RptSheet FillSheet(const RptSheet &tpl, const Recordset *master, const Recordset *detail)
{
    // The detail band.
    int band1 = 0, band2 = 0;
    for (int r = 1; r <= tpl.Rows(); ++r)
        for (int c = 1; c <= tpl.Cols(); ++c)
            if (isBinding(tpl.Text(r, c), u'#')) {
                if (band1 == 0)
                    band1 = r;
                band2 = r;
            }
    // Counts both ends: "#" cells in rows 5 and 7 give 3, so row 6 repeats too, even without a
    // binding.
    const int bandRows = band1 ? band2 - band1 + 1 : 0;

    // Detail records, read from a copy so the caller's position stays.
    std::unique_ptr<Recordset> rows;
    if (detail) {
        rows = detail->Clone();
        rows->MoveFirst();
    }
    const int records = rows ? rows->RecordCount() : 0;
    // Without a detail row set the band is shown once, empty.
    const int repeats = band1 ? (detail ? records : 1) : 0;
    // Ten template rows with a two-row band and three records give 10 - 2 + 6 = 14; with no
    // records, 8.
    const int outRows = tpl.Rows() - bandRows + bandRows * repeats;

    // Template row -> first and last output rows.
    auto firstOut = [&](int r) {
        if (!band1 || r < band1)
            return r;
        if (r <= band2)
            return band1 + (r - band1);
        // With band 5 to 6 and three repeats, row 8 lands on 12. With no repeats it moves up to 6.
        return r + bandRows * (repeats - 1);
    };
    auto lastOut = [&](int r) {
        if (!band1 || r < band1)
            return r;
        if (r <= band2)
            return repeats > 0 ? band1 + bandRows * (repeats - 1) + (r - band1) : band1 - 1;
        return r + bandRows * (repeats - 1);
    };

    // The record the "@" cells read: the master's current one, else the first detail record.
    std::unique_ptr<Recordset> headCopy;
    const Recordset *head = master;
    // A master standing before or after its records is read from its first record, through a
    // clone.
    if (master && (master->IsEOF() || master->IsBOF())) {
        headCopy = master->Clone();
        headCopy->MoveFirst();
        head = headCopy.get();
    } else if (!master && detail) {
        headCopy = detail->Clone();
        headCopy->MoveFirst();
        head = headCopy.get();
    }

    RptSheet out = tpl;
    out.SetRows(0);
    out.SetRows(outRows);
    // Walks the template's list because the output's own merges change inside the loop.
    for (const RptRange &m : tpl.Merges())
        out.Unmerge(m);
    // Indexed by output row minus one; -1 marks a row without a detail record.
    QVector<int> rowRecord(outRows, -1);

    // Inside a repeat of the band, a reference to a band row means that row of the same repeat.
    int repeat = 0;
    // Reads the current repeat by reference, so it must be set before copyRow runs. With band 5 to
    // 6 and repeat 2, =C5*D5 becomes =C9*D9.
    auto inRepeat = [&](int r) { return band1 && r >= band1 && r <= band2 ? r + repeat * bandRows : firstOut(r); };

    auto copyRow = [&](int from, int to, const Recordset *rec, int recordIndex) {
        out.SetRowHeight(to, tpl.RowHeight(from));
        for (int c = 1; c <= tpl.Cols(); ++c) {
            RptCell cell = tpl.cell(from, c);
            if (isBinding(cell.text, u'@'))
                cell.text = fieldText(head, cell.text.mid(1));
            else if (isBinding(cell.text, u'#'))
                cell.text = fieldText(rec, cell.text.mid(1));
            else if (cell.isFormula() && recordIndex >= 0 && band1)
                cell.text = TranslateFormulaRows(cell.text, inRepeat, inRepeat);
            else if (cell.isFormula())
                cell.text = TranslateFormulaRows(cell.text, firstOut, lastOut);
            *out.cellAt(to, c) = cell;
        }
        rowRecord[to - 1] = recordIndex;
    };

    int to = 1;
    for (int r = 1; r <= tpl.Rows(); ++r) {
        if (band1 && r == band1) {
            for (int k = 0; k < repeats; ++k) {
                repeat = k;
                // The index k and the cursor advance together, so k is also the record's place in
                // DetailValues below.
                for (int b = band1; b <= band2; ++b)
                    copyRow(b, to++, rows && !rows->IsEOF() ? rows.get() : nullptr, detail ? k : -1);
                if (rows)
                    rows->MoveNext();
            }
            // The loop's own increment then goes on with the first row below the band.
            r = band2;
            continue;
        }
        copyRow(r, to++, nullptr, -1);
    }

    for (const RptRange &m : tpl.Merges()) {
        if (band1 && m.r1 >= band1 && m.r2 <= band2) {
            for (int k = 0; k < repeats; ++k)
                out.Merge({m.r1 + k * bandRows, m.c1, m.r2 + k * bandRows, m.c2});
        } else if (!band1 || m.r2 < band1) {
            out.Merge(m);
        } else if (m.r1 > band2) {
            out.Merge({firstOut(m.r1), m.c1, firstOut(m.r2), m.c2});
        }
        // A merge that crosses the band's edge cannot be repeated and is dropped.
    }
    out.SetRowRecords(rowRecord);
    // Header rows reaching into the band would print a record's row on every page, so the count is
    // then set to 0.
    out.SetFixedHeaderRows(tpl.FixedHeaderRows() <= (band1 ? band1 - 1 : tpl.Rows()) ? tpl.FixedHeaderRows() : 0);

    out.DetailFields.clear();
    out.DetailValues.clear();
    if (detail) {
        for (int i = 0; i < detail->FieldCount(); ++i)
            out.DetailFields.append(detail->FieldName(i));
        auto all = detail->Clone();
        for (all->MoveFirst(); !all->IsEOF(); all->MoveNext())
            out.DetailValues.append(all->CurrentRow());
    }
    return out;
}

} // namespace rpt
