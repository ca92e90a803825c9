// The bill window's printing: the template box and print options, preview, direct print, export
// and template design through the preview window, the one-print and print-marks-executed rules,
// the style menu, finishing production bills and the bill's attachments.

#include "bills/window/order_printing.h"

#include "bills/window/dlg_order.h"
#include "bills/window/order_desk_printing.h"
#include "bills/window/order_front_desk.h"
#include "bills/window/order_window_host.h"
#include "bills/window/order_window_state.h"
#include "bills/window/order_status_panel.h"
#include "bills/window/order_toolbar.h"

#include "bills/editing/bill_kind.h"
#include "bills/engine/order_tables.h"
#include "bills/engine/order_print_data.h"
#include "bills/engine/order_print_sizes.h"
#include "bills/model/cls_mtl.h"
#include "bills/model/mtl_columns.h"
#include "platform/grid/flexgrid.h"
#include "platform/sys/runtime.h"
#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "grid/grid_style_files.h"
#include "grid/keyed_toolbar.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "printing/frm_preview.h"
#include "bills/print/order_print.h"
#include "records/attach/dlg_bill_attach.h"
#include "users/right_check.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

#include <exception>

namespace {

// Prints, previews, exports and designs a bill's report, and runs the print menus, finishing and
// attachments. Toolbar keys go to the window's ButtonClick and menu entries straight to
// PrintMenuClick, which turns a key into a mode for ProcPrintPreview: 0 preview or print, 1
// design, 2 export. That method checks rights, bill and template before it gathers data, runs the
// preview window and marks a printed bill. The template box and check boxes steer it, and some of
// the boxes are kept per bill kind. An administrator here is a user denied neither of two
// operations.
bool isAdministrator()
{
    return !mdlSystem::IsOperDenied(1249, 1) && !mdlSystem::IsOperDenied(1073, 1);
}

// The key is stored twice: as object name so the entry can be found, as data because the triggered
// handler reads it there.
QAction *menuEntry(QMenu *menu, const QString &caption, const QString &key)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(key);
    a->setData(key);
    return a;
}

} // namespace

OrderPrinting::OrderPrinting(dlgOrder &window, OrderWindowHost &host)
    : QObject(&window), mWin(window), mHost(host)
{
    tbrPrint = mdlGridEx::MakeKeyedToolBar(&mWin, QStringLiteral("tbrPrint"),
                                           {{u"打印", "PrintPreview"}, {u"导出", "Export"}, {u"附件", "Attach"}},
                                           [this](const QString &key) { mWin.ButtonClick(key); });
    mdlGridEx::KeyedButton(tbrPrint, "PrintPreview")->setToolTip(QStringLiteral("打印预览当前单据"));
    mdlGridEx::KeyedButton(tbrPrint, "Export")->setToolTip(QStringLiteral("导出当前单据到电子表格"));
    mdlGridEx::KeyedButton(tbrPrint, "Attach")->setToolTip(QStringLiteral("查看和增加当前单据的附件"));
    auto *printMenu = new QMenu(&mWin);
    printMenu->setObjectName(QStringLiteral("mnuPrint"));
    menuEntry(printMenu, QStringLiteral("直接打印"), QStringLiteral("PrintDirect"));
    menuEntry(printMenu, QStringLiteral("报表设置"), QStringLiteral("PrintSet"));
    mdlGridEx::KeyedButton(tbrPrint, "PrintPreview")->setMenu(printMenu);
    auto *styleMenu = new QMenu(&mWin);
    styleMenu->setObjectName(QStringLiteral("mnuDesign"));
    menuEntry(styleMenu, QStringLiteral("导出设计样式"), QStringLiteral("styleexp"));
    menuEntry(styleMenu, QStringLiteral("导入设计样式"), QStringLiteral("styleimp"));
    mWin.Button(QStringLiteral("Design"))->setMenu(styleMenu);
    for (QMenu *menu : {printMenu, styleMenu})
        connect(menu, &QMenu::triggered, this, [this](QAction *a) { PrintMenuClick(a->data().toString()); });

    auto *label = new QLabel(QStringLiteral("打印样式"), tbrPrint);
    cmbFile = new QComboBox(tbrPrint);
    cmbFile->setObjectName(QStringLiteral("cmbFile"));
    cmbFile->setMinimumContentsLength(12);
    // Keeps the box at about twelve characters, so a long template name does not stretch the
    // toolbar.
    cmbFile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    chkPriintDirect = new QCheckBox(QStringLiteral("直接到打印机"), tbrPrint);
    chkPriintDirect->setObjectName(QStringLiteral("chkPriintDirect"));
    chkMergeCode = new QCheckBox(QStringLiteral("编码相同打印合并"), tbrPrint);
    chkMergeCode->setObjectName(QStringLiteral("chkMergeCode"));
    chkPrintCM = new QCheckBox(QStringLiteral("打印尺码"), tbrPrint);
    chkPrintCM->setObjectName(QStringLiteral("chkPrintCM"));
    tbrPrint->addSeparator();
    for (QWidget *w : std::initializer_list<QWidget *>{label, cmbFile, chkPriintDirect, chkMergeCode})
        tbrPrint->addWidget(w);
    // The action is kept because a widget placed in a toolbar is shown and hidden through its
    // action, as LoadTemplates does.
    mPrintCM = tbrPrint->addWidget(chkPrintCM);
}

namespace {

// Only the goods lines of stock bills and orders know sizes.
bool linesWithSizes(const QString &lineTable)
{
    return lineTable == u"JXC_IOCKCJB" || lineTable == u"JXC_OrderCJB";
}

} // namespace

// The box is emptied before it is filled, so calling this again does not double the entries; the
// kind and its line table must be known by then.
void OrderPrinting::LoadTemplates()
{
    if (OrderFrontDesk::Of(mWin))
        OrderDeskPrinting::Of(mWin).InitHotelUI(mHost.State().msgID);
    mPrintCM->setVisible(linesWithSizes(mHost.State().tableProp));
    cmbFile->clear();
    mdlRpt::LoadOrderDftRpt(mHost.Kind().OrderType, mHost.Kind().RptFileName, cmbFile);
}

namespace {

// Kind 12 and the word PrintDirect give dlgOrderPrintDirect12, so kinds do not share their
// options.
QString printSettingKey(const char *word, int kindID)
{
    return QStringLiteral("dlgOrder") + QLatin1String(word) + QString::number(kindID);
}

} // namespace

// A setting never stored reads as 0 and leaves its box clear; only the value 1 ticks it.
void OrderPrinting::LoadSettings()
{
    const int kind = mWin.KindID();
    const auto setting = [kind](const char *word) {
        return int(vb::Val(mdlReg::GetRegSetting(printSettingKey(word, kind), 0).toString())) == 1;
    };
    chkPriintDirect->setChecked(setting("PrintDirect"));
    chkMergeCode->setChecked(setting("PrintMergeCode"));
    // The group box is not built here, so it is looked up by name and skipped in windows without
    // one.
    if (auto *group = mWin.findChild<QCheckBox *>(QStringLiteral("chkPrintGroup")))
        group->setChecked(setting("PrintGroup"));
}

// Writes the same keys LoadSettings reads, as 1 or 0; the size box is not among them and is not
// kept.
void OrderPrinting::SaveSettings() const
{
    const int kind = mWin.KindID();
    mdlReg::SaveRegSetting(printSettingKey("PrintDirect", kind), chkPriintDirect->isChecked() ? 1 : 0);
    mdlReg::SaveRegSetting(printSettingKey("PrintMergeCode", kind), chkMergeCode->isChecked() ? 1 : 0);
    if (auto *group = mWin.findChild<QCheckBox *>(QStringLiteral("chkPrintGroup")))
        mdlReg::SaveRegSetting(printSettingKey("PrintGroup", kind), group->isChecked() ? 1 : 0);
}

// The text in the template box wins; an empty or blank one falls back to the kind's own file.
QString OrderPrinting::RptFilePath() const
{
    QString name = cmbFile && !cmbFile->currentText().trimmed().isEmpty() ? cmbFile->currentText().trimmed()
                                                                          : mHost.Kind().RptFileName;
    // Whatever extension the kind's file carries, the template is the ".tab" of its name.
    const QFileInfo info(name);
    // Cuts the extension with its dot: sale.rpt has 8 characters and a suffix of 3, so the left 4
    // remain and the path ends in sale.tab.
    name = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    return mdlFile::AddPath(mdlFile::AddPath(gstrDftPathRpt, mHost.Kind().ParentPath), name + QStringLiteral(".tab"));
}

// lngPrintNew only matters to the front desk, which takes over mode 0 entirely; its design and
// export modes go on through the steps below.
void OrderPrinting::ProcPrintPreview(int lngPrintType, int lngDirectToPrint, int lngMergeCode, int lngPrintNew)
{
    // The front desk prints its seat's bill, and only there are there new consumption lines.
    if (OrderFrontDesk *desk = OrderFrontDesk::Of(mWin); desk && lngPrintType == 0)
        return desk->PrintBill(lngDirectToPrint, lngPrintNew);
    try {
        if (mdlSystem::IsOperDeniedMsg(mHost.State().msgID, 7))
            return;
        if (!mWin.Order() || mWin.Order()->ID == 0) {
            ui::MsgBox(QStringLiteral("当前单据还未保存到数据库中，或者还未选择单据！请先保存当前单据或重新选择单据！"),
                       ui::vbExclamation);
            return;
        }
        // The template is checked before anything is asked or written.
        const QString path = RptFilePath();
        if (!QFileInfo::exists(path)) {
            ui::MsgBox(QStringLiteral("报表文件[") + path + QStringLiteral("]不存在，请在样式设计中选择相应的报表文件！"),
                       ui::vbExclamation);
            return;
        }
        // Applies to printing alone: the same bill can still be exported or have its template
        // designed, and an administrator may print it again.
        if (lngPrintType == 0 && mdlJxc::PrintOneRefused(mWin.Order()->FlagE, glngPrintOne, isAdministrator())) {
            ui::MsgBox(QStringLiteral("该单据已经打印过，不能重复打印,只有管理员权限可重复打印!"), ui::vbExclamation);
            return;
        }
        QString excelFile;
        if (lngPrintType == 2) {
            excelFile = mdlFile::ShowSaveDlg(mWin.Order()->Code, QStringLiteral("xls"));
            if (excelFile.isEmpty())
                return;
        }
        if (!gDbData)
            return;
        // The preview receives plain pointers to these parameters and to the recordsets below, so
        // they are declared before it and outlive it.
        vb::OrderedDict<QString> parms;
        mdlJxc::BuildRptParm(*gDbData, parms, *mWin.Order(), mHost.Kind().OrderType, mHost.State().tableProp);
        const auto header = mdlJxc::BuildOrderPrintSql(*gDbData, *mWin.Order(), mdlJxc::GetOrderTable(mHost.Kind().OrderType), mHost.Kind().OrderType);
        if (!header) {
            ui::MsgBox(QStringLiteral("无法读取单据的打印数据！"), ui::vbExclamation);
            return;
        }
        std::unique_ptr<Recordset> lines;
        if (lngPrintType != 1)
            lines = PrintLines(lngMergeCode);
        // Design mode gets no detail; if no line recordset came back, the header recordset serves
        // as the detail as well.
        Recordset *detail = lngPrintType == 1 ? nullptr : lines ? lines.get() : header.get();

        auto preview = std::make_unique<frmPreview>(&mWin);
        preview->Init(lngPrintType == 1 ? 1 : 0, path, gDbData.get(), header.get(), detail);
        if (lngPrintType == 0)
            preview->SetDirectToPrint(lngDirectToPrint);
        else if (lngPrintType == 2)
            preview->SetExportExcel(1, excelFile);
        preview->SetParms(&parms, QString(), nullptr);
        preview->exec();
        // Only a bill that really went to the printer counts as printed.
        if (lngPrintType == 0 && preview->Printed() && glngPrintExec == 1 && mWin.Order()->FlagE >= 0
            && mdlJxc::MarkOrderPrinted(mdlJxc::GetOrderTable(mHost.Kind().OrderType), mWin.Order()->ID)) {
            // Mirrors the stored mark in the open bill. Voided bills, at -1, are kept out by the
            // condition, since adding 1 would bring them to 0 and lose the void; a bill at 0 goes
            // to 1 and counts as executed from then on.
            mWin.Order()->FlagE += 1;
            // The mark raised the version this window read; its own later save starts from there.
            mWin.Order()->Version += 1;
            mWin.Status().UpdateFlagLabel(*mWin.Order());
        }
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcPrintPreview"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Size printing wins over merging: lngMergeCode is ignored then. The line table is tested as well
// as the box, because a hidden box can still be ticked.
std::unique_ptr<Recordset> OrderPrinting::PrintLines(int lngMergeCode) const
{
    if (!gDbData || !mWin.Order())
        return nullptr;
    if (linesWithSizes(mHost.State().tableProp) && chkPrintCM->isChecked())
        return GetSubRsEx();
    return mdlJxc::BuildOrderLines(*gDbData, *mWin.Order(), mHost.Kind().OrderType, mHost.State().tableProp, lngMergeCode);
}

// Joins the lines built for printing with the size quantities shown in the grid, matched by line
// ID.
std::unique_ptr<Recordset> OrderPrinting::GetSubRsEx() const
{
    if (!gDbData || !mWin.Order())
        return nullptr;
    // Merging is off, since a merged line would no longer stand for the one grid line its ID is
    // looked up by.
    auto lines = mdlJxc::BuildOrderLines(*gDbData, *mWin.Order(), mHost.Kind().OrderType, mHost.State().tableProp, 0);
    if (!lines)
        return lines;
    // The size columns stand between the first heading starting with "尺码" and "SizeEx".
    const FlexGrid &grid = *mWin.grdPage;
    const int sizeEx = grid.ColIndex(u"SizeEx");
    // Stays -1 when no heading matches; the count is then 0 and no size fields are collected.
    int first = -1;
    for (int c = grid.FixedCols(); c < grid.Cols() && grid.Rows() > 0 && first < 0; ++c)
        if (grid.TextMatrix(0, c).startsWith(QStringLiteral("尺码")))
            first = c;
    // SizeEx itself is not counted: with the first size in column 6 and SizeEx in column 10,
    // columns 6 to 9 give 4 sizes.
    const int count = first >= 0 && sizeEx > first ? sizeEx - first : 0;
    // The quantities are the lines' own, in the order their columns stand.
    const auto map = MtlColumns::Shared();
    QList<int> fields;
    for (int c = first; c >= 0 && c < first + count; ++c)
        fields << map->Field(grid.ColKey(c));
    QHash<qint64, mdlJxc::PrintSizes> shown;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const std::shared_ptr<clsMtl> line = grid.RowObject<clsMtl>(r);
        if (!line)
            continue;
        mdlJxc::PrintSizes &entry = shown[line->ID];
        for (const int field : fields)
            entry.Amounts << map->Number(*line, field);
        entry.PerJS = line->PerJS();
    }
    return mdlJxc::LinesWithSizes(*lines, shown, count);
}

// Returns true when the key belongs here, even if the command was refused or cancelled, and false
// only for an unknown key. Keys are compared in lower case, so PrintPreview and printpreview are
// the same.
bool OrderPrinting::PrintMenuClick(const QString &key)
{
    const QString k = key.toLower();
    if (k == u"printpreview") {
        // A changed bill is printed as stored.
        if (mHost.State().changed && !mWin.ProcSaveOrder(false))
            return true;
        ProcPrintPreview(0, chkPriintDirect->isChecked() ? 1 : 0, chkMergeCode->isChecked() ? 1 : 0, 0);
    } else if (k == u"export" || k == u"excel") {
        ProcPrintPreview(2, 0, 0, 0);
    } else if (k == u"attach") {
        ShowAttachments();
    } else if (k == u"printdirect") {
        ProcPrintPreview(0, 1, chkMergeCode->isChecked() ? 1 : 0, 0);
    } else if (k == u"printset" || k == u"styleimp" || k == u"styleexp") {
        // Templates and styles change the kind for every user: the administrator's.
        if (!isAdministrator()) {
            ui::MsgBox(mdlSystem::PermRefusalText(), ui::vbExclamation);
            return true;
        }
        // For a style the first argument is the direction: 1 brings it in, -1 writes it out.
        if (k == u"printset")
            ProcPrintPreview(1, 0, 0, 0);
        else
            mdlGridEx::GridDispImpExp(k == u"styleimp" ? 1 : -1, mWin.grdPage, mHost.Kind().ChildGridType, mHost.State().kindID, 0);
    } else if (k == u"finishwork" || k == u"unfinishwork") {
        ProcFinish(k == u"finishwork" ? 1 : 0);
    } else {
        return false;
    }
    return true;
}

void OrderPrinting::ProcFinish(int lngFinish)
{
    try {
        if (!mWin.Order() || mWin.Order()->ID == 0)
            return;
        // Only finishing asks for an audited bill; taking the finish back is not held to that.
        if (lngFinish == 1 && mWin.Order()->CheckFlag == 0) {
            ui::MsgBox(QStringLiteral("还未审核不能做完工处理！"), ui::vbExclamation);
            return;
        }
        // On failure the method leaves before the menu is touched, so the menu keeps offering what
        // fits the old state.
        if (!mdlJxc::SetOrderFinish(mdlJxc::GetOrderTable(mHost.Kind().OrderType), mWin.Order()->ID, lngFinish)) {
            ui::MsgBox(QStringLiteral("无法完成此操作"), ui::vbExclamation);
            return;
        }
        // The menu offers what the new state allows.
        mWin.Toolbar().EnableOrderOperMenu(lngFinish);
    } catch (const std::exception &e) {
        mdlFile::WriteErrLog(&mWin, QStringLiteral("ProcFinish"), {}, 0, QString::fromUtf8(e.what()));
    }
}

// Attachments are opened by kind and bill ID, so a bill without an ID has nothing to hang them on.
void OrderPrinting::ShowAttachments()
{
    if (!mWin.Order() || mWin.Order()->ID == 0) {
        ui::MsgBox(QStringLiteral("当前单据还未保存，请先保存单据再管理附件！"), ui::vbExclamation);
        return;
    }
    mdlDraw::ShowBillAttachments(&mWin, mHost.Kind().OrderType, mWin.Order()->ID);
}
