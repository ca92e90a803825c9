// The import window's peak memory on large and hostile files, run by hand under
// `/usr/bin/time -v` (its "Maximum resident set size" is the figure):
//
//   virel-import-peak make KIND PATH   writes a file to measure:
//       wide   a CSV line of 10 million one-character columns (20 MB)
//       line   a 300 MB CSV of one line: 16,000 cells of 18,750 characters
//       cell   a 300 MB CSV of one line and one cell
//       sheet  a 13 MB .xlsx sheet of goods lines: code, quantity, price, remark (560,000 rows of
//              codes no goods of the set has)
//       longrows  a 140 KB .xlsx sheet of three rows whose 16,384 cells share one text of
//              32,767 characters
//   virel-import-peak make goods PATH ROWS   a sheet of ROWS such lines of the set's goods
//   virel-import-peak csv PATH         the file read by the import window as a CSV source for the
//                                      customer list and, when it is read, all rows imported
//   virel-import-peak lines PATH       a new sales issue's line toolbar import: the window reads
//                                      the file (a CSV by its name, else a spreadsheet) and takes
//                                      all its rows by goods code into the bill's lines
//
// The account set is a copy of the SQLite template with 1,000 goods SP00001…SP01000 (the codes the
// "sheet" file repeats) and a customer; the system database is the template of the build. Prints
// what the window said, the rows it previewed and the lines or records it took.

#include "bench_steps.h"
#include "platform/sys/heap_tuning.h"
#include "window_program.h"
#include "bills/model/bill_document.h"
#include "bills/window/bill_windows.h"
#include "bills/window/dlg_order.h"
#include "bills/window/order_line_commands.h"
#include "core/template_data.h"
#include "grid/grid_layouts.h"
#include "import/dlg_imp_data.h"
#include "import/import_entry.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "platform/ui/dialog_feedback.h"
#include "platform/ui/scripted_dialogs.h"
#include "shell/nav_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using bench::fail;

constexpr int kGoods = 1000;

QString goodsCode(int i) { return QStringLiteral("SP%1").arg(i % kGoods + 1, 5, 10, QLatin1Char('0')); }

// Writes `count` copies of `piece` with `separator` between them, in large blocks.
bool WriteRepeated(QFile &f, const QByteArray &piece, char separator, qint64 count)
{
    QByteArray block;
    const qint64 perBlock = std::max<qint64>(1, (4 << 20) / (piece.size() + 1));
    for (qint64 i = 0; i < perBlock; ++i)
        block.append(piece).append(separator);
    for (qint64 done = 0; done < count; done += perBlock) {
        const qint64 n = std::min(perBlock, count - done);
        if (f.write(block.constData(), n * (piece.size() + 1)) != n * (piece.size() + 1))
            return false;
    }
    return true;
}

// A sheet of goods lines: a caption row, then `rows` rows of code, quantity, price and remark;
// the codes are the set's goods (repeated) when `known`, else codes no goods has.
bool WriteSheet(const QString &path, int rows, bool known)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "明细");
    const char *captions[] = {"商品编码", "数量", "单价", "备注"};
    for (int c = 0; c < 4; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), captions[c], nullptr);
    for (int r = 1; r <= rows; ++r) {
        const QString code = known ? goodsCode(r) : QStringLiteral("XX%1").arg(r, 7, 10, QLatin1Char('0'));
        worksheet_write_string(ws, lxw_row_t(r), 0, code.toUtf8().constData(), nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 1, r % 9 + 1, nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 2, 10 + r % 50 * 0.25, nullptr);
        worksheet_write_string(ws, lxw_row_t(r), 3, QStringLiteral("第%1行").arg(r).toUtf8().constData(), nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR || fail(QStringLiteral("the sheet could not be written"));
}

// A sheet of `rows` rows whose 16,384 cells all hold one shared text of 32,767 characters.
bool WriteLongRows(const QString &path, int rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "长行");
    const QByteArray text(32767, 'x');
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 16384; ++c)
            worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), nullptr);
    return workbook_close(wb) == LXW_NO_ERROR || fail(QStringLiteral("the sheet could not be written"));
}

bool Make(const QString &kind, const QString &path, int rows)
{
    if (kind == QLatin1String("longrows"))
        return WriteLongRows(path, 3);
    if (kind == QLatin1String("sheet"))
        return WriteSheet(path, 560000, false);
    if (kind == QLatin1String("goods"))
        return WriteSheet(path, rows, true);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write ") + path);
    if (kind == QLatin1String("wide"))
        return WriteRepeated(f, "1", ',', 10000000) && f.write("\r\n") == 2;
    if (kind == QLatin1String("line"))
        return WriteRepeated(f, QByteArray(18750, 'x'), ',', 16000) && f.write("\r\n") == 2;
    if (kind == QLatin1String("cell"))
        return WriteRepeated(f, QByteArray(1 << 20, 'x'), 'x', 300) && f.write("\r\n") == 2;
    return fail(QStringLiteral("unknown kind ") + kind);
}

bool Seed()
{
    for (int i = 0; i < kGoods; ++i)
        if (!gDbData->Execute(QStringLiteral("INSERT INTO Pub_CJB (ID, Code, Name, SalePrice, CostPrice, Unit) VALUES (?, ?, ?, ?, ?, '个')"),
                              {i + 1, goodsCode(i), QStringLiteral("商品%1").arg(i + 1), 10.0 + i % 50, 5.0 + i % 40}))
            return fail(gDbData->LastError());
    return gDbData->Execute(QStringLiteral("INSERT INTO JXC_CK (ID, Name, OrderNo) VALUES (1, '总仓', 1)"))
           && gDbData->Execute(QStringLiteral("INSERT INTO Pub_Customer (ID, Code, Name) VALUES (1, 'C001', '客户乙')"));
}

void Load(dlgImpData &d, const QString &path)
{
    const bool csv = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    d.optDbType[csv ? mdlIO::SourceCsv : mdlIO::SourceExcel]->setChecked(true);
    d.txtFile->setText(path);
    d.LoadImpFile(0);
    std::printf("previewed rows: %d, columns: %d\n", d.grdTbl->Rows() - 2, d.grdTbl->Cols() - 1);
}

// Maps the first columns to the captions of these keys, where the grid has them.
void Map(dlgImpData &d, const QStringList &keys)
{
    for (int i = 0; i < keys.size() && i + 1 < d.grdTbl->Cols(); ++i)
        if (const clsCalcParm *p = d.mdicCols.Item(keys[i]))
            d.SetMapping(i + 1, p->name);
}

void Say(const ui::TestScript &dialogs)
{
    for (const QString &m : dialogs.messages())
        std::printf("said: %s\n", qPrintable(m.size() > 300 ? m.left(300) + QStringLiteral("…") : m));
}

} // namespace

int main(int argc, char **argv)
{
    HeapTuning::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "make") == 0)
        return Make(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), argc == 5 ? std::atoi(argv[4]) : 0) ? 0 : 1;
    if (argc != 3 || (std::strcmp(argv[1], "csv") != 0 && std::strcmp(argv[1], "lines") != 0)) {
        std::fprintf(stderr, "usage: %s make wide|line|cell|sheet|longrows PATH | make goods PATH ROWS | csv PATH | lines PATH\n", argv[0]);
        return 2;
    }
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QTemporaryDir home;
    if (!bench::MakeProgramFolder(home))
        return 1;
    const QString setFile = QDir(home.path()).filePath(QStringLiteral("set.sys"));
    QString error;
    if (!TemplateData::MakeSqlite(QStringLiteral("acct"), setFile, &error))
        return fail(error), 1;
    gDbData = std::make_unique<DbTool>();
    gDbData->Source = setFile;
    if (!gDbData->Open() || !gDbSys->Open() || !Seed())
        return fail(QStringLiteral("cannot open the databases")), 1;
    bench::SignInAdministrator();
    ui::ScriptedDialogs dialogs;
    ui::DialogFeedback feedback;
    ui::SetFeedback(&feedback);
    mdlGridEx::InitGridDispFromDB();
    RegisterBillWindows();

    int result = 0;
    if (std::strcmp(argv[1], "csv") == 0) {
        dlgImpData d;
        d.setAttribute(Qt::WA_DeleteOnClose, false);
        d.Init(nullptr, 0, 2601, QStringLiteral("Pub_CusGroup"), QStringLiteral("Pub_Customer"), nullptr, QStringLiteral("客户资料"), 0);
        Load(d, file);
        Map(d, {QStringLiteral("Code"), QStringLiteral("Name")});
        d.tbrTop_ButtonClick(QStringLiteral("Import"));
        std::printf("customers: %d\n", gDbData->Scalar(QStringLiteral("SELECT COUNT(*) FROM Pub_Customer")).toInt());
    } else {
        auto w = std::make_unique<dlgOrder>();
        w->Init(nullptr, 41, 0, 0, QString());
        w->SetMsgID(1084);
        w->show();
        w->LineCommands().tbrProp_ButtonClick(QStringLiteral("Import"));
        dlgImpData *d = mdlIO::OpenImportDialog();
        if (!d)
            return fail(QStringLiteral("no import window")), 1;
        Load(*d, file);
        Map(*d, {QStringLiteral("CLCode"), QStringLiteral("Amount"), QStringLiteral("Price"), QStringLiteral("Remark")});
        d->chkCodeAuto->setChecked(true);
        d->chkCheck->setChecked(false);
        d->chkImpRowPos->setChecked(false);
        d->tbrTop_ButtonClick(QStringLiteral("Import"));
        std::printf("bill lines: %d\n", int(w->Document().LineCount()));
        d->close();
        w.reset();
    }
    Say(dialogs);
    ui::SetFeedback(nullptr);
    mdlNav::ClearRegistry();
    gDbData.reset();
    gDbSys.reset();
    return result;
}
