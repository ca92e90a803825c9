/*
 * Converts names to short codes in two passes: the first stores each code in the table inside one
 * transaction, the second writes the collected codes to the grid. The cells are written only after
 * a successful commit, so they do not show codes the table did not take. Progress starts after the
 * checks and ends once the result message has been answered.
 */
#include "grid/grid_pinyin.h"

#include "core/globals.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "platform/db/dbtool.h"
#include "platform/db/sql_name.h"
#include "platform/db/sql_types.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"

#include <QVector>

#include <cmath>
#include <optional>

namespace mdlSystem {

void BuildPYCode(FlexGrid &grid, const QString &table)
{
    const int rows = grid.Rows();
    if (rows - 1 <= 0)
        return;
    // The table name reaches SQL text: it must name a table of the set that has the columns.
    const std::optional<SqlName> name = SqlName::From(table);
    if (!gDbData || !name || !gDbData->HasTable(table)
        || !gDbData->HasColumn(table, QStringLiteral("ID")) || !gDbData->HasColumn(table, QStringLiteral("SName"))) {
        ui::MsgBox(QStringLiteral("表[") + table + QStringLiteral("]没有拼音码字段，无法生成拼音码！"), ui::vbExclamation);
        return;
    }
    const int idCol = grid.ColIndex(u"ID");
    const int nameCol = grid.ColIndex(u"Name");
    const int sNameCol = grid.ColIndex(u"SName");

    Progress::On(QStringLiteral("开始转换，请耐心等待！"));
    struct RowCode {
        int row;
        QString code;
    };
    QVector<RowCode> codes;
    bool stored = false;
    QString error;
    {
        // The braces limit the transaction object to the database work, so it is gone before the
        // message box waits for the user.
        Transaction trans(*gDbData);
        stored = trans.IsActive();
        const QString sql = SqlName::Fill(QStringLiteral("UPDATE %1 SET SName = ? WHERE ID = ?"), {*name});
        for (int r = grid.FixedRows(); stored && r < rows; ++r) {
            // A row without an ID or a name (a total row, say) is passed over.
            if (idCol < 0 || nameCol < 0)
                break;
            const QString idText = grid.TextMatrix(r, idCol).trimmed();
            if (idText.isEmpty())
                continue;
            const int id = int(vb::CLng(vb::Val(idText)));
            const QString code = mdlString::GetPYCode(grid.TextMatrix(r, nameCol));
            // The first failing statement ends the loop, and `stored` being false then skips the
            // commit.
            if (!gDbData->Execute(sql, {code, id})) {
                stored = false;
                break;
            }
            codes.append({r, code});
            // With 11 rows, row 5 gives 50 and row 10 gives 100. The early return for a grid with
            // one row keeps the divisor above zero.
            Progress::Value(int(std::lround(double(r) * 100.0 / double(rows - 1))));
        }
        stored = stored && trans.Commit();
        if (!stored)
            error = gDbData->LastError();
    }
    if (stored && sNameCol >= 0) {
        for (const RowCode &c : codes)
            grid.SetTextMatrix(c.row, sNameCol, c.code);
    }
    if (stored)
        ui::MsgBox(QStringLiteral("拼音码生成成功！"), ui::vbInformation);
    else
        ui::MsgBox(QStringLiteral("拼音码生成失败，没有修改任何数据！") + QLatin1Char('\n') + error, ui::vbExclamation);
    Progress::Off();
}

} // namespace mdlSystem
