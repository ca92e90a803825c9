/*
 * Lets the user complete a typed code from a list of matching records. The ShowPop functions build
 * a popBillCode, place it next to the cell or text box and hand it to pick, which loads the
 * matches, runs the dialog and checks the chosen code against the table. The result of pick is
 * then turned into a bool and into changes to the caller's strings. A VbError raised on the way is
 * logged and gives false.
 */
#include "grid/pop_pickers.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/new_ids.h"
#include "grid/grid_layouts.h"
#include "grid/grid_loading.h"
#include "grid/pop_bill_code.h"
#include "platform/db/dbtool.h"
#include "platform/db/dialect.h"
#include "platform/db/sql_name.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/vb_error.h"
#include "users/right_check.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace mdlGridEx {

namespace {

int screenBottom(const QWidget &w)
{
    const QScreen *screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().bottom() : 100000;
}

// The rows of `table` whose Code, Name or SName contain `typed` literally, and `where`.
std::unique_ptr<Recordset> matches(const QString &table, const QString &typed, const SqlCondition &where)
{
    const SqlName name = SqlName::Checked(table);
    // Typing ab gives %ab%; wildcards in the typed text are escaped first and so stand for
    // themselves.
    const QString pattern = QLatin1Char('%') + Dialect::LikeEscape(typed) + QLatin1Char('%');
    QString sql = SqlName::Fill(QStringLiteral("Select * From %1 Where ("), {name}) + Dialect::LikeClause(QStringLiteral("Code")) +
                  QStringLiteral(" Or ") + Dialect::LikeClause(QStringLiteral("Name")) + QStringLiteral(" Or ") +
                  Dialect::LikeClause(QStringLiteral("SName")) + QStringLiteral(")");
    QVariantList params{pattern, pattern, pattern};
    if (!where.IsEmpty()) {
        // where.Text follows the closing bracket directly, so it must begin with its own And; the
        // brackets make it apply to all three Or branches. Its values come after the three
        // patterns, in the order of the placeholders.
        sql += where.Text;
        params += where.Values;
    }
    sql += QStringLiteral(" Order By Code");
    DbTool &db = mdlIndex::DataDb();
    auto rs = db.OpenRecordset(sql, params);
    if (!rs)
        throw VbError(-1, db.LastError());
    return rs;
}

// A code table without a picker layout of its own shows its codes and names.
void plainLayout(FlexGrid &grid)
{
    grid.SetRows(1);
    grid.SetCols(3);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // The keys by which pick finds the code and name of the chosen row.
    const QStringList keys{QString(), QStringLiteral("Code"), QStringLiteral("Name")};
    const QStringList captions{QString(), QStringLiteral("编码"), QStringLiteral("名称")};
    for (int col = 1; col < 3; ++col) {
        grid.SetColKey(col, keys.at(col));
        grid.SetTextMatrix(0, col, captions.at(col));
        grid.SetColWidth(col, col == 1 ? 1500 : 3000);
    }
}

// Shows the picker with the matching rows until a row still in the table is chosen or the user
// cancels. 1: chosen (code, name set), 0: nothing matched, 2: cancelled.
int pick(popBillCode &pop, int gridType, const QString &table, const QString &typed, const SqlCondition &where,
         bool hideCost, QString &code, QString &name)
{
    // Each pass rebuilds the layout and queries again, so a row that vanished from the table while
    // the list was open is gone from the next one.
    for (;;) {
        if (gridType != 0)
            InitGridByType(*pop.grdPage, gridType, true, 0);
        else
            plainLayout(*pop.grdPage);
        if (hideCost) {
            const int col = pop.grdPage->ColIndex(u"CostPrice");
            if (col > 0 && mdlSystem::IsOperDenied(1245, 5))
                pop.grdPage->SetColHidden(col, true);
        }
        auto rs = matches(table, typed, where);
        if (rs->IsEOF())
            return 0;
        LoadGridByRs(*pop.grdPage, *rs, true, 0, false, 0, 0, 0);
        // Makes the first match current, so Enter alone accepts it.
        if (pop.grdPage->Rows() > pop.grdPage->FixedRows())
            pop.grdPage->SetRow(pop.grdPage->FixedRows());
        // Clears the 1 left by an earlier pass whose choice was not accepted.
        pop.ModalResult = 0;
        pop.exec();
        if (pop.ModalResult != 1)
            return 2;
        const int row = pop.grdPage->Row();
        if (row < pop.grdPage->FixedRows())
            continue;
        const QString chosen = pop.grdPage->TextMatrix(row, pop.grdPage->ColIndex(u"Code"));
        const int nameCol = pop.grdPage->ColIndex(u"Name");
        // This may be set even when the code is then refused, so name counts only together with
        // result 1.
        if (nameCol >= 0)
            name = pop.grdPage->TextMatrix(row, nameCol);
        if (mdlSystem::IsExistRs(table, chosen, QStringLiteral("Code"))) {
            code = chosen;
            return 1;
        }
    }
}

QWidget *owner()
{
    return QApplication::activeWindow();
}

} // namespace

void MovePopUnderCell(FlexGrid &grid, QWidget &frm)
{
    if (grid.Row() < 0 && grid.Rows() > grid.FixedRows())
        grid.SetRow(grid.FixedRows());
    const QModelIndex index = grid.model()->index(std::max(grid.Row(), 0), std::max(grid.Col(), 0));
    // Scrolled into view first, since visualRect gives the cell's place in the viewport as it
    // stands now.
    grid.scrollTo(index);
    const QRect cell = grid.visualRect(index);
    const QPoint below = grid.viewport()->mapToGlobal(QPoint(cell.left(), cell.bottom() + 1));
    QPoint at = below;
    // With the screen bottom at 1079, a window 236 high and a cell from 880 to 900, the window
    // would reach 901 + 236 = 1137, so it goes to 880 − 236 = 644 instead. If that came out
    // negative, it would stay below the cell.
    if (below.y() + frm.height() > screenBottom(grid)) {
        const QPoint above = grid.viewport()->mapToGlobal(QPoint(cell.left(), cell.top() - frm.height()));
        if (above.y() >= 0)
            at = above;
    }
    frm.move(at);
}

void MovePopUnderTextBox(QWidget &ctl, QWidget &frm)
{
    QPoint at = ctl.mapToGlobal(QPoint(0, ctl.height()));
    // The height is used before the window is shown, so its size must be set by then; popBillCode
    // does this in its constructor.
    if (at.y() + frm.height() > screenBottom(ctl))
        at.setY(ctl.mapToGlobal(QPoint(0, 0)).y() - frm.height());
    frm.move(at);
}

int GetGridTypeByTable(const QString &table)
{
    const QString t = table.toLower();
    if (t == QStringLiteral("member"))
        return 3001;
    if (t == QStringLiteral("pub_customer"))
        return 2013;
    if (t == QStringLiteral("pub_vender"))
        return 1001;
    if (t == QStringLiteral("pub_typedetail"))
        return 12;
    if (t == QStringLiteral("rs_employee"))
        return 7001;
    // With 0, pick falls back on plainLayout.
    return 0;
}

namespace {
// One of the two anchors is null, and only a grid anchor asks for the cost column check. With "A1"
// typed over "B2", a cancel puts "B2" back, while no match leaves "A1"; both return false.
bool goodsPicker(QWidget *anchorCtl, FlexGrid *anchorGrid, QString &strCode, const QString &strOld, const QString &proc)
{
    try {
        popBillCode pop(owner());
        if (anchorGrid)
            MovePopUnderCell(*anchorGrid, pop);
        else
            MovePopUnderTextBox(*anchorCtl, pop);
        QString code, name;
        switch (pick(pop, 4, QStringLiteral("Pub_CJB"), strCode, {}, anchorGrid != nullptr, code, name)) {
        case 1:
            strCode = code;
            return true;
        case 2:
            strCode = strOld;
            return false;
        default:
            return false;
        }
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), proc, QString(), e.Number, e.Text);
        return false;
    }
}
} // namespace

bool ShowPopCodeList(FlexGrid &grid, QString &strCode, const QString &strOld)
{
    return goodsPicker(nullptr, &grid, strCode, strOld, QStringLiteral("ShowPopCodeList"));
}

bool ShowPopCodeListByTextBox(QWidget &ctl, QString &strCode, const QString &strOld)
{
    return goodsPicker(&ctl, nullptr, strCode, strOld, QStringLiteral("ShowPopCodeListByTextBox"));
}

bool ShowPopCodeListByTextBoxEx(QWidget &ctl, QString &strCode, const QString &strTable, QString &strName,
                                const SqlCondition &where)
{
    try {
        popBillCode pop(owner());
        MovePopUnderTextBox(ctl, pop);
        // Starts from the caller's name, which is kept if the layout has no Name column.
        QString code, name = strName;
        // A cancel leaves the typed code as it was.
        if (pick(pop, GetGridTypeByTable(strTable), strTable, strCode, where, false, code, name) != 1)
            return false;
        strCode = code;
        strName = name;
        return true;
    } catch (const VbError &e) {
        mdlFile::WriteErrLog(QStringLiteral("mdlGridEx"), QStringLiteral("ShowPopCodeListByTextBox"), QString(), e.Number, e.Text);
        return false;
    }
}

} // namespace mdlGridEx
