/*
 * Exports a grid, one of its columns or a window's database tables to a file the user chooses.
 * ProcExport and ProcExportEx show the wizard through RunWizard and branch on its type, while
 * ProcExportExcel asks only for a path. Grid files are written by WriteGrid; database files come
 * from ExportTablesToFile, which copies from the open account set gDbData. Once a target is
 * chosen, each export ends in Finish, which takes the progress display down.
 */
#include "export/grid_export.h"

#include "core/error_log.h"
#include "core/globals.h"
#include "core/progress.h"
#include "core/sys_databases.h"
#include "export/copy_table.h"
#include "export/dlg_export.h"
#include "export/grid_file.h"
#include "fields/dlg_input.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/office/cls_excel.h"
#include "platform/sys/runtime.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <cmath>

namespace mdlIO {

namespace {

const QString kAskOpenFile = QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！");
const QString kAskOpenFolder = QStringLiteral("已成功导出,是否打开相应的目录? 单击是打开相应的文件夹目录！");

void AskOpenFile(const QString &path)
{
    if (ui::MsgBox(kAskOpenFile, ui::vbQuestion | ui::vbYesNo) == ui::vbYes)
        ui::ShellOpen(path);
}

void AskOpenFolder(const QString &folder)
{
    if (ui::MsgBox(kAskOpenFolder, ui::vbQuestion | ui::vbYesNo) == ui::vbYes)
        ui::ShellOpen(folder);
}

// Clears the colours of the exported area and gives every row the height of the first data row.
void FormatWorkbook(const FlexGrid &grid, const QString &path)
{
    clsExcel excel;
    // Formatting is an extra step on a file already saved: if the workbook cannot be opened, it
    // stays as written and no message appears.
    if (!excel.OpenExcelBook(path, false))
        return;
    excel.SetCellColorEx(1, 1, grid.FixedCols(), grid.Rows(), grid.Cols(), -4142);
    // Grid rows count from 0, so FixedRows() is the index of the first data row; with 2 fixed rows
    // that is row 2. A grid without data rows uses the height of row 0.
    excel.SetRowHeight(1, 1, grid.Rows(), grid.RowHeight(grid.FixedRows() < grid.Rows() ? grid.FixedRows() : 0));
    excel.CloseExcel(true);
}

// Shows its own message on failure, so callers only skip their follow-up steps. A null window
// gives an empty title.
bool WriteGrid(QWidget *window, const FlexGrid &grid, const QString &path, int format)
{
    QString error;
    ui::WaitCursor wait;
    if (SaveGrid(grid, path, format, window ? window->windowTitle() : QString(), &error))
        return true;
    ui::MsgBox(error, ui::vbExclamation);
    return false;
}

void Finish()
{
    Progress::Off();
}

// Shows the wizard set up for the window; false (the export ended) unless the user pressed OK.
bool RunWizard(dlgExport &wizard, QWidget *window, const QString &text)
{
    wizard.Init(1, window, text);
    wizard.exec();
    // The test is on mRet, not on the result of exec. When the user backs out, Finish has already
    // run here and the caller just returns.
    if (wizard.mRet == 1)
        return true;
    Finish();
    return false;
}

} // namespace

// With one fixed row and perLine 3, grid rows 1 to 5 go to (1,1), (1,3), (1,5), (2,1) and (2,3).
// The break follows the grid row number, not a count of values: with two fixed rows the first line
// holds only rows 2 and 3.
std::vector<FieldCell> FieldExportCells(const FlexGrid &grid, int col, int perLine)
{
    // A perLine of 0 would divide by zero in the remainder below.
    const int n = perLine == 0 ? 1 : perLine;
    std::vector<FieldCell> cells;
    int line = 1;
    int c = 1;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        cells.push_back({line, c, grid.TextMatrix(r, col)});
        if (r % n != 0) {
            c += 2;
        } else {
            ++line;
            c = 1;
        }
    }
    return cells;
}

// The copy is built beside the target as ".part" and takes the real name only when complete, so a
// failed copy leaves an existing file at `path` alone. `error` must not be null, as it is written
// without a test.
bool ExportTablesToFile(const ExportTables &tables, const QString &path, QString *error)
{
    const QString tmpl = QDir(mdlSystem::DataFolder()).filePath(QStringLiteral("tmpqx.sys"));
    const QString part = path + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a ".part" left from an earlier run would make it fail.
    QFile::remove(part);
    if (!QFile::copy(tmpl, part)) {
        *error = QStringLiteral("无法复制帐套模板文件") + tmpl + QStringLiteral("！");
        return false;
    }
    bool ok = false;
    {
        // The connection lives in its own block so that it is closed and gone before the rename;
        // Windows can refuse to rename a file that is still open.
        DbTool target;
        target.DBType = DbTool::SQLite;
        target.Source = part;
        if (!target.Open()) {
            *error = target.LastError();
        } else if (!gDbData) {
            *error = QStringLiteral("没有打开的帐套！");
        } else {
            // The two calls are separate transactions. If the second fails, the group table is
            // already in the ".part" file, but that file is deleted below. The first failure skips
            // the rest and its message stands.
            ok = (tables.group.isEmpty() || CopyTable(CopyReplace, *gDbData, target, tables.group, {}, error))
                 && CopyTable(CopyReplace, *gDbData, target, tables.table, tables.props, error);
        }
        target.Close();
    }
    if (ok) {
        // QFile::rename does not replace an existing file, so the old one has to go first.
        QFile::remove(path);
        ok = QFile::rename(part, path);
        if (!ok)
            *error = QStringLiteral("无法写入文件") + path + QStringLiteral("！");
    }
    // Clears up after a failure; after a successful rename there is nothing left under this name.
    QFile::remove(part);
    return ok;
}

void ProcExportExcel(QWidget *window, FlexGrid &grid)
{
    const QString caption = window ? window->windowTitle() : QString();
    const QString path = ui::GetSaveFile(QStringLiteral("另存为..."), QStringLiteral("Excel 文件(*.xlsx)|*.xlsx"),
                                         gstrDftPathOutput, caption, QStringLiteral("xlsx"));
    // An empty path means no file was chosen, and the export ends without a message.
    if (path.isEmpty())
        return;
    if (WriteGrid(window, grid, path, FormatExcel)) {
        if (grid.FixedRows() < grid.Rows())
            FormatWorkbook(grid, path);
        AskOpenFile(path);
    }
    Finish();
}

void ProcExport(QWidget *window, FlexGrid &grid, const QString &text, const ExportTables *tables)
{
    dlgExport wizard(window);
    if (!RunWizard(wizard, window, text))
        return;
    const QString path = wizard.TargetPath();
    switch (wizard.mlngExportType) {
    case dlgExport::TypeExcel:
        if (WriteGrid(window, grid, path, FormatExcel)) {
            // Formatting needs both the tick in the wizard and more than one grid row.
            if (wizard.chkExcelType->isChecked() && grid.Rows() > 1)
                FormatWorkbook(grid, path);
            AskOpenFile(path);
        }
        break;
    case dlgExport::TypeAccess: {
        if (!tables) {
            ui::MsgBox(QStringLiteral("当前窗体的内容不支持导出到Access 操作！"), ui::vbOKOnly);
            break;
        }
        QString error;
        ui::WaitCursor wait;
        if (!ExportTablesToFile(*tables, path, &error)) {
            ui::MsgBox(error, ui::vbExclamation);
            break;
        }
        AskOpenFolder(wizard.mstrPath);
        break;
    }
    case dlgExport::TypeCsv:
        if (WriteGrid(window, grid, path, FormatCsv))
            AskOpenFolder(wizard.mstrPath);
        break;
    default: break;
    }
    Finish();
}

void ProcExportEx(QWidget *window, FlexGrid &grid, const QString &text)
{
    int col = -1;
    int perLine = 1;
    {
        // The block destroys the field dialog before the wizard is created.
        dlgInput input(window);
        input.Init(9, grid.Tag());
        input.cmbField->clear();
        // Each entry is the column key, a bar and the heading from the last fixed row: key "Qty"
        // headed "Amount" reads "Qty|Amount", and the part before the first bar is taken back as
        // the key below. The grid needs at least one fixed row for this.
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
            input.cmbField->addItem(grid.ColKey(c) + QLatin1Char('|') + grid.TextMatrix(grid.FixedRows() - 1, c));
        input.RegLoadCmbField();
        input.txtEdit->setText(QStringLiteral("3"));
        input.exec();
        if (input.mRet != 1)
            return;
        const QString chosen = input.cmbField->currentText();
        // A grid without free columns leaves the list empty, and its text then has no bar.
        if (!chosen.contains(QLatin1Char('|'))) {
            mdlFile::WriteErrLog(window, QStringLiteral("ProcExportEx"), QString(), 5, QStringLiteral("无效的字段"));
            return;
        }
        col = grid.ColIndex(chosen.section(QLatin1Char('|'), 0, 0));
        // Rounds to a whole number, halves to the even one: 2.5 gives 2, while 0.4 gives 0 and
        // then counts as 1.
        perLine = int(std::nearbyint(vb::Val(input.txtEdit->text())));
        if (perLine == 0)
            perLine = 1;
    }
    dlgExport wizard(window);
    if (!RunWizard(wizard, window, text))
        return;
    const QString path = wizard.TargetPath();
    switch (wizard.mlngExportType) {
    case dlgExport::TypeExcel: {
        // Tested only here because the other types do not use the column; CSV writes the whole
        // grid.
        if (col < 0) {
            mdlFile::WriteErrLog(window, QStringLiteral("ProcExportEx"), QString(), 5, QStringLiteral("无效的列"));
            break;
        }
        // The wizard has already asked about overwriting, so the old file is removed and the
        // workbook starts without its contents.
        QFile::remove(path);
        clsExcel excel;
        excel.OpenExcel(path);
        if (grid.Rows() > 1)
            for (const FieldCell &cell : FieldExportCells(grid, col, perLine))
                excel.SetCell(1, QString::number(cell.row), cell.col, cell.text);
        if (!excel.CloseExcel(true)) {
            ui::MsgBox(excel.ErrorMsg, ui::vbExclamation);
            break;
        }
        AskOpenFile(path);
        break;
    }
    case dlgExport::TypeCsv:
        if (WriteGrid(window, grid, path, FormatCsv))
            AskOpenFolder(wizard.mstrPath);
        break;
    default:
        AskOpenFolder(wizard.mstrPath);
        break;
    }
    Finish();
}

} // namespace mdlIO
