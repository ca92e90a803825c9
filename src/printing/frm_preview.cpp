/*
 * Loads a report template into a sheet control, fills a copy of it with data for preview, printing
 * and export, and lets administrators edit the template itself. Init and the setters store the
 * request; the first show then queues Form_Load, which runs OpenRptFile and through it
 * PrintPreviewEx. Open type 0 means preview and 1 design, the same numbers as the tab positions.
 * mRptSnapshot keeps the unfilled template for design mode to return to, and mChanged says whether
 * there are design changes to save. Init clears the print, export and picture requests, so those
 * setters come after it.
 */
#include "printing/frm_preview.h"

#include "printing/dlg_rpt_pick.h"

#include "core/error_log.h"
#include "core/file_paths.h"
#include "core/globals.h"
#include "core/machine_info.h"
#include "core/mdl_reg.h"
#include "core/progress.h"
#include "platform/db/recordset.h"
#include "platform/report/rpt_file.h"
#include "platform/report/rpt_formula.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "printing/cls_print.h"
#include "printing/grid_report.h"
#include "printing/rpt_user_value.h"
#include "users/right_check.h"
#include "window_kit/combo_lists.h"
#include "window_kit/form_pos.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using rpt::RptRange;
using rpt::RptStyleData;

namespace {

const QString kModified = QStringLiteral("报表已经修改,是否保存更改?");
// The position in this list is the border kind handed to DrawBorder and ClearBorder, so the order
// must match theirs. 外框线 at position 1 is sent as menu index 2 and becomes kind 1 again in
// tbToolBar_ButtonMenuClick.
const QStringList kBorderItems = {
    QStringLiteral("画所有线"), QStringLiteral("外框线"),   QStringLiteral("上表格线"), QStringLiteral("下表格线"),
    QStringLiteral("左表格线"), QStringLiteral("右表格线"), QStringLiteral("上下框线"), QStringLiteral("左右框线"),
    QStringLiteral("内框线"),   QStringLiteral("横框线"),   QStringLiteral("竖框线"),
};

// An operator counts as administrator when neither right is denied; one denial is enough to lose
// the design tab in Form_Load.
bool isAdministrator()
{
    return !mdlSystem::IsOperDenied(1073, 1) && !mdlSystem::IsOperDenied(1249, 1);
}

} // namespace

frmPreview::frmPreview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("报表预览"));
    buildUi();
}

frmPreview::~frmPreview() = default;

QToolBar *frmPreview::newBar(QWidget *parent, const QString &name)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

void frmPreview::addMenuButton(QToolBar *bar, const QString &text, const MenuItems &items)
{
    auto *button = new QToolButton(bar);
    button->setText(text);
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu does not take ownership, so the menu is made a child of the button and goes with it.
    auto *menu = new QMenu(button);
    for (const auto &[caption, act] : items)
        menu->addAction(caption, this, act);
    button->setMenu(menu);
    bar->addWidget(button);
}

// Makes one action per definition and files it in mButtons under its key, which the other methods
// use to find and press it. The bars share that map, so a key used twice would replace the earlier
// entry.
void frmPreview::addButtons(QToolBar *bar, std::initializer_list<ButtonDef> buttons,
                            void (frmPreview::*handler)(const QString &))
{
    for (const ButtonDef &b : buttons) {
        const QString key = QString::fromUtf16(b.key), tip = QString::fromUtf16(b.tip);
        QAction *action = bar->addAction(tip);
        action->setObjectName(key);
        action->setToolTip(tip);
        action->setCheckable(b.check);
        mButtons.insert(key, action);
        // triggered comes from a user's click and not from setChecked, so ExcelRpt_CellChange can
        // press buttons without running commands.
        connect(action, &QAction::triggered, this, [this, key, handler] { (this->*handler)(key); });
    }
}

void frmPreview::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    mTabs = new QTabBar(this);
    mTabs->setObjectName(QStringLiteral("tabRpt"));
    mTabs->addTab(QStringLiteral("1.预览"));
    mTabs->addTab(QStringLiteral("2.设计"));
    layout->addWidget(mTabs);

    // The preview bar: print, choose the printer, export, zoom.
    mPreviewBar = newBar(this, QStringLiteral("tbPreview"));
    addButtons(mPreviewBar,
               {{u"PreviewPrint", u"打印"}, {u"PreviewPrintSet", u"打印设置"}, {u"PreviewExport", u"导出"},
                {u"ZoomIn", u"放大"}, {u"ZoomOut", u"缩小"}, {u"FitWidth", u"适合宽度"}},
               &frmPreview::tbPreview_ButtonClick);
    layout->addWidget(mPreviewBar);

    // The design bars: file and print commands; text format, lines and fonts; cell commands.
    mDesignBars = new QWidget(this);
    mDesignBars->setObjectName(QStringLiteral("elcRpt"));
    auto *bars = new QVBoxLayout(mDesignBars);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    layout->addWidget(mDesignBars);
    mToolBar = newBar(mDesignBars, QStringLiteral("tbToolBar"));
    addButtons(mToolBar,
               {{u"Open", u"打开"}, {u"Save", u"保存"}, {u"SaveAs", u"另存为"}, {u"PrintPreview", u"打印预览"},
                {u"Print", u"打印"}, {u"PrintPaperSet", u"页面设置"}, {u"PrintSet", u"打印设置"}},
               &frmPreview::tbToolBar_ButtonClick);
    auto *format = newBar(mDesignBars, QStringLiteral("tbFormat"));
    addButtons(format,
               {{u"Bold", u"粗体", true}, {u"Italic", u"斜体", true}, {u"Underline", u"下划线", true},
                {u"AutoWrap", u"设置文字自动换行", true}, {u"Horz Left", u"居左", true},
                {u"Horz Center", u"横向居中", true}, {u"Horz Right", u"居右", true}, {u"Vert Top", u"居上", true},
                {u"Vert Center", u"纵向居中", true}, {u"Vert Bottom", u"居下", true}},
               &frmPreview::tbToolBar_ButtonClick);
    mButtons.value(QStringLiteral("AutoWrap"))->setText(QStringLiteral("换行"));
    for (const QString &key : {QStringLiteral("DrawLine"), QStringLiteral("ClearCellBorder")}) {
        MenuItems items;
        // The menus hold eleven entries each and report them from 1. key and i are captured by
        // value because the loop variables are gone when an entry is clicked.
        for (int i = 0; i < kBorderItems.size(); ++i)
            items.append({(key == u"ClearCellBorder" && i == 0) ? QStringLiteral("所有表线") : kBorderItems.at(i),
                          [this, key, i] { tbToolBar_ButtonMenuClick(key, i + 1); }});
        addMenuButton(format, key == u"DrawLine" ? QStringLiteral("画边框线") : QStringLiteral("清除画线"), items);
    }
    mLineStyle = new QComboBox(format);
    mLineStyle->setObjectName(QStringLiteral("cmbLineStyle"));
    // The index of the chosen entry is passed to DrawBorder as the line style, so these positions
    // have a meaning.
    mLineStyle->addItems({QStringLiteral("细线"), QStringLiteral("中线"), QStringLiteral("粗线"), QStringLiteral("点线"),
                          QStringLiteral("虚线"), QStringLiteral("点划线"), QStringLiteral("点点划线")});
    format->addWidget(mLineStyle);
    mMainSub = new QCheckBox(QStringLiteral("是否为主从"), mToolBar);
    mMainSub->setObjectName(QStringLiteral("chkMainSub"));
    connect(mMainSub, &QCheckBox::clicked, this, [this] { chkMainSub_Click(); });
    mToolBar->addWidget(mMainSub);
    bars->addWidget(mToolBar);
    bars->addWidget(format);

    // Second row: cell commands, the fonts, and the two menus.
    auto *second = new QWidget(mDesignBars);
    auto *secondLayout = new QHBoxLayout(second);
    secondLayout->setContentsMargins(0, 0, 0, 0);
    mRptEx = newBar(second, QStringLiteral("tbRptEx"));
    addButtons(mRptEx,
               {{u"cell combination", u"单元组合"}, {u"cell uncombination", u"单元取消组合"}, {u"insert row", u"前插行"},
                {u"insert col", u"前插列"}, {u"ClearCell", u"清除单元"}, {u"DeleteRow", u"删除行"},
                {u"DeleteCol", u"删除列"}, {u"cell backcolor", u"单元背景色"}, {u"text color", u"字体颜色"},
                {u"Sum", u"求和"}, {u"function", u"函数列表"}, {u"databasewizard", u"数据库向导"}, {u"OnSetCellUserStringValue", u"设置用户自定义字符串"},
                {u"SetRowLabel", u"设置固定行表头", true}},
               &frmPreview::tbRptEx_ButtonClick);
    mButtons.value(QStringLiteral("OnSetCellUserStringValue"))->setText(QStringLiteral("参数"));
    mFontName = new QComboBox(format);
    mFontName->setObjectName(QStringLiteral("cmbFontName"));
    mFontName->setMinimumWidth(120);
    mFontSize = new QComboBox(format);
    mFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    mFontSize->setEditable(true);
    mdlSystem::LoadFontNames(mFontName);
    mdlSystem::LoadFontSizes(mFontSize);
    // activated is raised by the user's choice and not when ExcelRpt_CellChange sets the text, so
    // moving the cell cursor does not restyle the cell.
    connect(mFontName, &QComboBox::activated, this, [this] { cmbFontName_Click(); });
    connect(mFontSize, &QComboBox::activated, this, [this] { cmbFontSize_Click(); });
    format->addWidget(mFontName);
    format->addWidget(mFontSize);
    secondLayout->addWidget(mRptEx);

    mToolBarEx = new QToolBar(second);
    mToolBarEx->setObjectName(QStringLiteral("tbToolBarEx"));
    auto menuButton = [this](const QString &text, const QList<QPair<QString, QString>> &keys) {
        MenuItems items;
        for (const auto &[key, caption] : keys)
            items.append({caption, [this, key] { tbToolBarEx_ButtonMenuClick(key); }});
        addMenuButton(mToolBarEx, text, items);
    };
    menuButton(QStringLiteral("常规操作"),
               {{QStringLiteral("databasewizard"), QStringLiteral("设置取数向导")},
                {QStringLiteral("PrintPaperSet"), QStringLiteral("页面设置")},
                {QStringLiteral("PrintSet"), QStringLiteral("打印设置")},
                {QStringLiteral("SetOnePrintPageDetailZoneRows"), QStringLiteral("设置每页打印行数")},
                {QStringLiteral("SetMinRows"), QStringLiteral("设置每页打印最少记录数")},
                {QStringLiteral("SetPageFooterRows"), QStringLiteral("设置打印页脚行数")},
                {QStringLiteral("SetPagePreFooterRows"), QStringLiteral("设置打印页前脚行数")},
                {QStringLiteral("InsertImageFile"), QStringLiteral("插入图片")},
                {QStringLiteral("InsertImageFileCell"), QStringLiteral("插入图片到单元格")},
                {QStringLiteral("SetCellFinanceHeadType"), QStringLiteral("设置财务表头")},
                {QStringLiteral("SetCellFinanceType"), QStringLiteral("设置财务表览")},
                {QStringLiteral("SetCellNormalType"), QStringLiteral("删除财务类型")}});
    menuButton(QStringLiteral("函数公式"),
               {{QStringLiteral("OnFunctionList"), QStringLiteral("公式向导")},
                {QStringLiteral("SumVert"), QStringLiteral("纵向求和")},
                {QStringLiteral("FieldPageCount"), QStringLiteral("设置分页小计")},
                {QStringLiteral("PAGE"), QStringLiteral("设置打印页码")},
                {QStringLiteral("Now"), QStringLiteral("设置打印时间")}});
    secondLayout->addWidget(mToolBarEx);
    secondLayout->addStretch();
    bars->addWidget(second);

    mRpt = new rpt::RptControl(this);
    layout->addWidget(mRpt, 1);
    connect(mRpt, &rpt::RptControl::CellChanged, this, [this] { ExcelRpt_CellChange(); });
    connect(mRpt, &rpt::RptControl::Edited, this, [this] {
        if (CurrentTab() == 1)
            mChanged = true;
    });

    // The sheet's own cell menu in design mode.
    rpt::RptDesignView &view = mRpt->Designer();
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&view, &QWidget::customContextMenuRequested, this, [this, &view](const QPoint &pos) {
        QMenu menu(this);
        // An empty caption stands for a separator. The caption is also the command CellMenuClick
        // compares, so a changed wording has to be changed there as well.
        for (const char16_t *caption : {u"设置单元字体", u"设置单元数字显示格式", u"", u"设置用户自定义数值",
                                         u"设置用户自定义字符串", u"设置文字自动换行"}) {
            const QString text = QString::fromUtf16(caption);
            if (text.isEmpty()) {
                menu.addSeparator();
                continue;
            }
            QAction *a = menu.addAction(text, this, [this, text] { CellMenuClick(text); });
            if (text == u"设置文字自动换行") {
                a->setCheckable(true);
                const RptRange sel = mRpt->Designer().Selection();
                // The tick shows the wrap state of the selection's first cell, the one AutoWrap
                // also toggles from.
                a->setChecked(mRpt->Sheet().cell(sel.r1, sel.c1).style->wrap);
            }
        }
        menu.exec(view.viewport()->mapToGlobal(pos));
    });

    // Form_Load removes and selects tabs while mSettingUp is set; without this test those changes
    // could start a tab switch in the middle of loading.
    connect(mTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!mSettingUp)
            tabRpt_Switch(index);
    });
    resize(900, 640);
}

// ---- set-up ----------------------------------------------------------------------------------

void frmPreview::Init(int lPriViewType, const QString &sFileName, DbTool *db, Recordset *rs, Recordset *rsSub)
{
    // The row sets stay the caller's and are read again at later fills, so they must outlive the
    // window's use of them.
    mPriViewType = lPriViewType;
    mFileName = sFileName;
    mDb = db;
    mRs = rs;
    mRsSub = rsSub;
    mLoaded = false;
    mChanged = false;
    mDirectToPrint = 0;
    mJobPrinter.clear();
    mExportExcel = 0;
    mCloseRequested = false;
    mPrinted = false;
    mPrintPicture = false;
}

void frmPreview::SetPrintPicture(const QImage &picChart)
{
    mPicChart = picChart;
    mPrintPicture = !picChart.isNull();
}

void frmPreview::SetDirectToPrint(int lDirectToPrint)
{
    mDirectToPrint = lDirectToPrint;
}

void frmPreview::SetExportExcel(int lngExportExcel, const QString &strExcelFile)
{
    mExportExcel = lngExportExcel;
    mExcelFile = strExcelFile;
}

void frmPreview::SetParms(vb::OrderedDict<QString> *dicParms, const QString &strTitle, const FlexGrid *grid)
{
    // The dictionary is kept by pointer: AddParm writes into the caller's own, and a null one is
    // replaced by mOwnParms when it is first needed.
    mDicParms = dicParms;
    mTitle = strTitle;
    mGrid = grid;
}

void frmPreview::AddParm(const QString &sKey, const QString &sValue)
{
    if (!mDicParms)
        mDicParms = &mOwnParms;
    // Keys are stored in lower case and an existing one is replaced: adding Title and then TITLE
    // leaves one entry, title, with the second value.
    mDicParms->Remove(sKey.toLower());
    mDicParms->Add(sKey.toLower(), sValue);
}

void frmPreview::SetRecordset(Recordset *rs)
{
    mRpt->Bind(rs);
}

void frmPreview::SetMainSubRecordSet(Recordset *rsMain, Recordset *rsSub)
{
    mRpt->BindMasterDetail(rsMain, rsSub);
}

int frmPreview::CurrentTab() const
{
    return mTabs->currentIndex();
}

bool frmPreview::DesignAllowed()
{
    return isAdministrator();
}

bool frmPreview::HasDesignTab() const
{
    return mTabs->count() > 1;
}

// ---- loading ---------------------------------------------------------------------------------

void frmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The load waits until control is back in the event loop, so the window can appear first. The
    // inner test skips a queued call when an earlier one has already loaded the file.
    if (!mLoaded)
        QTimer::singleShot(0, this, [this] {
            if (!mLoaded)
                Form_Load();
        });
}

void frmPreview::Form_Load()
{
    // An export runs without the window; OpenRptFile shows it again when exportTo returns false.
    if (mExportExcel == 1)
        hide();
    mdlReg::LoadFormPos(this);
    // Design belongs to administrators.
    mSettingUp = true;
    if (!isAdministrator() && mTabs->count() > 1)
        mTabs->removeTab(1);
    // Without a design tab a request for design is turned into a preview, so the file is not
    // opened as editable.
    if (!HasDesignTab())
        mPriViewType = 0;
    mTabs->setCurrentIndex(mPriViewType == 1 ? 1 : 0);
    mSettingUp = false;
    OpenRptFile(mFileName, mPriViewType);
    mLoaded = true;
}

// Replaces the loaded template: changes to the old one are offered for saving, the new file is
// checked and read, its unfilled state is kept as the snapshot, and then it is shown, exported or
// printed. The checks before Open return with the old template still loaded, though the bars
// already follow lOpentype.
void frmPreview::OpenRptFile(const QString &sFileName, int lOpentype)
{
    ui::WaitCursor wait;
    if (lOpentype == -1)
        lOpentype = CurrentTab();
    AdjustRptChange(lOpentype);
    if (!mRpt->FileName().isEmpty() && mRpt->Modified() && mChanged && lOpentype == 1) {
        if (ui::MsgBox(kModified, ui::vbQuestion | ui::vbYesNo) == ui::vbYes && saveTo(mRpt->FileName()))
            mChanged = false;
    }
    if (sFileName.isEmpty())
        return;
    if (!QFileInfo::exists(sFileName)) {
        ui::MsgBox(QStringLiteral("报表文件") + sFileName + QStringLiteral("不存在!\r请拷贝相应的文件拷贝到报表格式目录下"),
                   ui::vbInformation);
        return;
    }
    if (QFileInfo(sFileName).suffix().toUpper() != u"TAB")
        return; // only the program's own templates open here
    QString error;
    if (!mRpt->Open(sFileName, &error)) {
        mdlFile::WriteErrLog(mTabs, QStringLiteral("OpenRptFile"), QString::number(CurrentTab()), 10002,
                             QStringLiteral("打开报表文件出错!") + error);
        return;
    }
    mFileName = sFileName;
    {
        const QSignalBlocker block(mMainSub);
        // User number 1 in cell (1,1) marks a master-detail report, the same value buildRptData
        // tests.
        mMainSub->setChecked(mRpt->Sheet().UserNumber(1, 1) == 1);
    }
    // A file without the flag is marked and written back at once, so merely opening it can change
    // it on disk.
    if (!mRpt->Sheet().TemplateFlag()) {
        mRpt->Sheet().SetTemplateFlag(true);
        saveTo(mFileName);
    }
    // Must come before PrintPreviewEx, which restores the sheet from the snapshot when design is
    // opened.
    mRptSnapshot = mRpt->SaveToMemory();
    PrintPreviewEx(false, lOpentype);

    if (mExportExcel == 1) {
        if (exportTo(ExportTarget(mExcelFile))) {
            mChanged = false;
            requestClose();
        } else {
            show();
        }
    }
    // Direct printing applies to the preview alone. The window closes whether or not the job was
    // printed; mPrinted holds the outcome.
    if (lOpentype == 0 && mDirectToPrint != 0) {
        hide();
        printReport();
        requestClose();
    }
}

// Closes once the running load has returned to the event loop, not in the middle of it. A visible
// dialog ends as accepted; a hidden one, as after direct printing, is closed with close().
void frmPreview::requestClose()
{
    mCloseRequested = true;
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            done(QDialog::Accepted);
        else
            close();
    });
}

QString frmPreview::ExportTarget(const QString &path)
{
    // The export writes the current spreadsheet format, whose files end in ".xlsx".
    return QFileInfo(path).suffix().compare(QStringLiteral("xls"), Qt::CaseInsensitive) == 0 ? path + u'x' : path;
}

// Writes the report as it stands in the control, then offers to open the file. False means that
// the export failed or that the user declined to open it, so a false result does not prove that no
// file was written.
bool frmPreview::exportTo(const QString &path)
{
    QString error;
    // The file's extension says what it holds: a PDF of the pages, or a workbook.
    const bool pdf = QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0;
    QPrinter printer(QPrinter::HighResolution);
    if (pdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setFontEmbeddingEnabled(true);
    }
    if (pdf ? !mRpt->Print(printer, &error) : !mRpt->ExportXlsx(path, &error)) {
        ui::MsgBox(QStringLiteral("导出文件【") + path + QStringLiteral("】失败！") + error, ui::vbCritical);
        return false;
    }
    if (ui::MsgBox(QStringLiteral("已成功导出,是否打开相应的文件? 单击是打开相应的文件！"), ui::vbQuestion | ui::vbYesNo)
        != ui::vbYes)
        return false;
    ui::ShellOpen(path);
    return true;
}

void frmPreview::tbPreview_ButtonClick(const QString &key)
{
    QPrintPreviewWidget &preview = mRpt->Preview();
    if (key == u"PreviewPrint") {
        printReport();
    } else if (key == u"PreviewPrintSet") {
        tbToolBarEx_ButtonMenuClick(QStringLiteral("PrintSet"));
    } else if (key == u"PreviewExport") {
        const QString path = ui::GetSaveFile(QStringLiteral("导出"),
                                             QStringLiteral("Excel 工作簿(*.xlsx)|*.xlsx|PDF 文件(*.pdf)|*.pdf"),
                                             gstrDftPathOutput, QFileInfo(mFileName).completeBaseName(), QStringLiteral("xlsx"));
        if (!path.isEmpty())
            exportTo(ExportTarget(path));
    } else if (key == u"ZoomIn") {
        preview.zoomIn();
    } else if (key == u"ZoomOut") {
        preview.zoomOut();
    } else if (key == u"FitWidth") {
        preview.fitToWidth();
    }
}

// Decides where the report's rows come from. The user text of cell (1,1) is the switch: 1000 takes
// them from the grid, 1001 and 1003 leave the sheet unbound, anything else binds the row sets.
// False can come from the grid route alone.
bool frmPreview::buildRptData(rpt::RptSheet &work)
{
    const QString code = work.UserText(1, 1).trimmed();
    mRpt->ClearBindings();
    if (code == u"1001" || code == u"1003")
        return true;
    // mDicParms is dereferenced here; fillReport has made sure that it is set.
    if (code == u"1000")
        return mdlRptGrid::BuildRptDataFromGrid(mGrid, work, mTitle, *mDicParms);
    // Dropped after ClearBindings, since the last fill may have bound the report to this copy.
    mRsPadded.reset();
    if (work.UserNumber(1, 1) == 1 && mRs) {
        Recordset *detail = mRsSub;
        const int n = int(work.UserNumber(1, 2));
        // The n > 0 test also guards the remainder against division by zero. With 7 records and n
        // = 5 the remainder is 2, so i runs from 2 to 4 and three blanks make 10; 10 or 0 records
        // need none.
        if (detail && n > 0 && detail->RecordCount() % n != 0) {
            // Blank records fill the last page; they go into a copy, never the caller's rows.
            mRsPadded = detail->Clone();
            mRsPadded->Disconnect();
            for (int i = detail->RecordCount() % n; i < n; ++i) {
                mRsPadded->AddNew();
                mRsPadded->Update();
            }
            detail = mRsPadded.get();
        }
        mRpt->BindMasterDetail(mRs, detail);
    } else {
        mRpt->Bind(mRsSub);
    }
    return true;
}

// Refills the report from the template and the data; used by the preview and before printing from
// design. It changes a copy of the sheet and hands that to Refresh, and false means the grid gave
// no data.
bool frmPreview::fillReport()
{
    if (!mDicParms)
        mDicParms = &mOwnParms;
    rpt::RptSheet work = mRpt->Sheet();
    if (mPrintPicture) {
        // The picture alone, below an empty first row, as wide as it is, on the template's paper.
        mRpt->ClearBindings();
        // Read before work is replaced, or the paper settings would be lost.
        const rpt::RptPage paper = work.Page();
        work = rpt::RptSheet(25, 2);
        work.Page() = paper;
        work.SetColWidth(1, 10);
        work.SetColWidth(2, mPicChart.width());
        // Rows 2 to 25 are 24 rows sharing the height, rounded up so the picture fits: 480 gives
        // 20 each, 481 gives 21.
        for (int r = 2; r <= 25; ++r)
            work.SetRowHeight(r, (mPicChart.height() + 23) / 24);
        work.Merge({2, 2, 25, 2});
        work.cellAt(2, 2)->picture = mPicChart;
        mRpt->Refresh(work);
        return true;
    }
    if (!buildRptData(work)) {
        mdlFile::WriteErrLog(mRpt, QStringLiteral("BuildRptData"), {}, 0, QStringLiteral("没有可取数的网格数据"));
        // The template is still shown without data, so the window is not left with an earlier
        // report.
        mRpt->Refresh(work);
        return false;
    }
    mdlRpt::CalcRptUserValue(work, *mDicParms);
    Progress::On(QStringLiteral("正在加载报表数据，请稍侯！"));
    Progress::Value(30);
    mRpt->Refresh(work);
    Progress::Value(50);
    Progress::On(QStringLiteral("正在设置报表格式，请稍候！"));
    Progress::Value(100);
    Progress::Off();
    return true;
}

// Brings the sheet into the state of an open type: design gets the unfilled template back from the
// snapshot, preview gets it filled. PreviewMode adds a separate print preview window and has no
// effect for design.
void frmPreview::PrintPreviewEx(bool PreviewMode, int lOpentype)
{
    ui::WaitCursor wait;
    if (lOpentype == 1) {
        if (!mRptSnapshot.isEmpty())
            mRpt->RestoreFromMemory(mRptSnapshot);
        mRpt->SetEditable(true);
        return;
    }
    if (lOpentype != 0)
        return;
    fillReport();
    // From the design tab this runs for the print preview window, and the sheet stays editable
    // there.
    if (CurrentTab() == 0)
        mRpt->SetEditable(false);
    if (PreviewMode) {
        // The dialog is shown without blocking, so a member keeps it alive after this method;
        // assigning a new one deletes the previous.
        mPrintPreview = std::make_unique<QPrintPreviewDialog>(this);
        mPrintPreview->setWindowTitle(QStringLiteral("Virel打印预览"));
        gPrint().SetUpJob(*mPrintPreview->printer());
        connect(mPrintPreview.get(), &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter *printer) { mRpt->Print(*printer); });
        mPrintPreview->show();
    }
}

// Prints what the control now holds. False covers a cancelled job as well as a failed one;
// mPrinted is set after a success and stays set until Init.
bool frmPreview::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    const QString document = QFileInfo(mFileName).completeBaseName();
    // A printer named for this window is used for its job alone; otherwise the program's job
    // printer is taken. The base name of the template is proposed for a PDF file.
    if (mJobPrinter.isEmpty() ? !gPrint().PrepareJob(printer, document) : !gPrint().PrepareJobOn(printer, mJobPrinter, document))
        return false;
    QString error;
    if (!mRpt->Print(printer, &error)) {
        ui::MsgBox(QStringLiteral("打印失败：") + error, ui::vbCritical);
        return false;
    }
    mPrinted = true;
    return true;
}

bool frmPreview::saveTo(const QString &path)
{
    QString error;
    if (mRpt->Save(path, &error))
        return true;
    ui::MsgBox(QStringLiteral("保存文件【") + path + QStringLiteral("】失败！") + error, ui::vbCritical);
    return false;
}

void frmPreview::closeEvent(QCloseEvent *event)
{
    // Both answers lead to closing; No discards the edits. mChanged and the control's own Modified
    // flag must both be set for the question to appear.
    if (mChanged && mRpt->Modified() && CurrentTab() == 1) {
        if (ui::MsgBox(kModified, ui::vbQuestion | ui::vbYesNo) == ui::vbYes && saveTo(mFileName))
            mRptSnapshot = mRpt->SaveToMemory();
    }
    mdlReg::SaveFormPos(this);
    mChanged = false;
    event->accept();
}

// ---- design ----------------------------------------------------------------------------------

void frmPreview::AdjustRptChange(int lOpentype)
{
    if (lOpentype != 0 && lOpentype != 1)
        return;
    const bool design = lOpentype == 1;
    mDesignBars->setVisible(design);
    mPreviewBar->setVisible(!design);
    setWindowTitle(design ? QStringLiteral("报表设计") : QStringLiteral("报表预览"));
}

void frmPreview::tabRpt_Switch(int newTab)
{
    const int oldTab = newTab == 0 ? 1 : 0;
    if (mRpt->FileName().isEmpty())
        return;
    if (oldTab == 1 && mChanged && mRpt->Modified()) {
        if (ui::MsgBox(kModified, ui::vbQuestion | ui::vbYesNo) == ui::vbYes) {
            if (saveTo(mFileName)) {
                mRptSnapshot = mRpt->SaveToMemory();
                mChanged = false;
            }
        } else if (!mRptSnapshot.isEmpty()) {
            // After No the template goes back to the snapshot, so the preview is not filled from
            // discarded edits.
            mRpt->RestoreFromMemory(mRptSnapshot);
            mChanged = false;
        }
    }
    AdjustRptChange(newTab);
    PrintPreviewEx(false, newTab);
}

void frmPreview::chkMainSub_Click()
{
    if (mLoaded)
        ui::MsgBox(QStringLiteral("对于一般的打印单个出库单，入库单等应设置为主从报表，就是一条主表记录和一个从表记录，切勿随意更改！"),
                   ui::vbExclamation);
    // The flag lives in the template as the user number of cell (1,1), where OpenRptFile and
    // buildRptData read it, so it is saved with the file.
    mRpt->Sheet().SetUserNumber({1, 1, 1, 1}, mMainSub->isChecked() ? 1 : 0);
    mRpt->SetModified(true);
    mChanged = true;
}

// Common path for style changes: EditStyle applies the callback to the selection, SheetChanged
// tells the control, and mChanged makes leaving the design tab ask about saving.
void frmPreview::setCellFormat(const std::function<void(RptStyleData &)> &change)
{
    mRpt->Sheet().EditStyle(mRpt->Designer().Selection(), change);
    mRpt->SheetChanged();
    mChanged = true;
}

void frmPreview::cmbFontName_Click()
{
    const QString name = mFontName->currentText();
    if (!name.isEmpty())
        setCellFormat([&](RptStyleData &s) { s.fontName = name; });
}

void frmPreview::cmbFontSize_Click()
{
    double size = 0;
    // A listed size carries its value times four in the item data, so 42 stands for 10.5 points;
    // other text is read as the size itself. Text that is no number, and sizes of zero or below,
    // change nothing.
    const int item = mFontSize->findText(mFontSize->currentText(), Qt::MatchExactly);
    if (item < 0) {
        bool ok = false;
        size = mFontSize->currentText().trimmed().toDouble(&ok);
        if (!ok)
            return;
    } else {
        size = mFontSize->itemData(item).toDouble() / 4;
    }
    if (size > 0)
        setCellFormat([&](RptStyleData &s) { s.fontSize = size; });
}

// Makes the buttons and font boxes show the style of the selection's first cell; on the preview
// tab there is nothing to show.
void frmPreview::ExcelRpt_CellChange()
{
    if (CurrentTab() != 1)
        return;
    const RptRange sel = mRpt->Designer().Selection();
    const RptStyleData &s = *mRpt->Sheet().cell(sel.r1, sel.c1).style;
    auto press = [this](const char16_t *key, bool on) {
        if (QAction *a = mButtons.value(QString::fromUtf16(key)))
            a->setChecked(on);
    };
    // The values 1, 2 and 3 are the ones tbToolBar_ButtonClick writes; any other value leaves the
    // three buttons released.
    press(u"Horz Left", s.hAlign == 1);
    press(u"Horz Center", s.hAlign == 2);
    press(u"Horz Right", s.hAlign == 3);
    press(u"Vert Top", s.vAlign == 1);
    press(u"Vert Center", s.vAlign == 2);
    press(u"Vert Bottom", s.vAlign == 3);
    press(u"Bold", s.bold);
    press(u"Italic", s.italic);
    press(u"Underline", s.underline);
    press(u"AutoWrap", s.wrap);
    press(u"SetRowLabel", mRpt->Sheet().FixedHeaderRows() > 0);
    const QSignalBlocker a(mFontSize), b(mFontName);
    // Rounded for display: 10.5 points show as 11, while the cell keeps its real size.
    mFontSize->setEditText(QString::number(qRound(s.fontSize)));
    mFontName->setCurrentText(s.fontName);
}

void frmPreview::tbToolBar_ButtonClick(const QString &key)
{
    rpt::RptSheet &sheet = mRpt->Sheet();
    if (key == u"Open") {
        const QString path = mdlFile::ShowOpenDlg(mFileName, QStringLiteral("tab"), false, gstrDftPathRpt);
        if (!path.isEmpty())
            OpenRptFile(path, -1);
    } else if (key == u"Save") {
        // For a template whose file name begins with 表格 the user is asked for a path first, and
        // that path becomes the window's file.
        if (QFileInfo(mFileName).fileName().startsWith(QStringLiteral("表格"))) {
            const QString path = mdlFile::ShowSaveDlg(mFileName, QStringLiteral("tab"));
            if (!path.isEmpty() && saveTo(path)) {
                mFileName = path;
                mRptSnapshot = mRpt->SaveToMemory();
                mChanged = false;
            }
            return;
        }
        if (saveTo(mFileName)) {
            mRptSnapshot = mRpt->SaveToMemory();
            mChanged = false;
            ui::MsgBox(QStringLiteral("保存文件【") + mFileName + QStringLiteral("】成功！"), ui::vbInformation);
        }
    } else if (key == u"SaveAs") {
        // A copy is written under the new name; the window goes on with its old file, snapshot and
        // change state.
        const QString path = mdlFile::ShowSaveDlg(mdlFile::AddPath(gstrDftPathRpt, QFileInfo(mFileName).completeBaseName()),
                                                  QStringLiteral("tab"));
        if (!path.isEmpty() && saveTo(path))
            ui::MsgBox(QStringLiteral("另存为文件【") + path + QStringLiteral("】成功！"), ui::vbInformation);
    } else if (key == u"PrintPreview") {
        PrintPreviewEx(true, 0);
    } else if (key == u"Print") {
        // The design tab shows the template unfilled, so the data is put in first; the preview tab
        // was filled when it was opened.
        if (CurrentTab() == 1)
            fillReport();
        printReport();
    } else if (key == u"PrintPaperSet") {
        tbToolBarEx_ButtonMenuClick(key);
    } else if (key == u"PrintSet") {
        tbToolBarEx_ButtonMenuClick(key);
    } else if (key == u"Bold" || key == u"Italic" || key == u"Underline" || key == u"AutoWrap") {
        const RptRange sel = mRpt->Designer().Selection();
        const RptStyleData &cur = *sheet.cell(sel.r1, sel.c1).style;
        // The new state is the opposite of the first cell's and goes to the whole selection: if
        // the first cell is bold, all selected cells lose bold. It is computed before the edit,
        // because cur refers into the sheet that the edit changes.
        const bool on = !(key == u"Bold" ? cur.bold : key == u"Italic" ? cur.italic : key == u"Underline" ? cur.underline : cur.wrap);
        setCellFormat([&](RptStyleData &s) {
            (key == u"Bold" ? s.bold : key == u"Italic" ? s.italic : key == u"Underline" ? s.underline : s.wrap) = on;
        });
        // The click has already flipped the button by itself; this sets it to what the cells now
        // have.
        if (QAction *a = mButtons.value(key))
            a->setChecked(on);
    } else if (key.startsWith(QStringLiteral("Horz ")) || key.startsWith(QStringLiteral("Vert "))) {
        // Both prefixes are five characters long, so "Horz Left" leaves "Left". Left and Top
        // become 1, Center 2, Right and Bottom 3.
        const QString where = key.mid(5);
        const int value = (where == u"Left" || where == u"Top") ? 1 : (where == u"Center") ? 2 : 3;
        const bool horizontal = key.startsWith(u'H');
        setCellFormat([&](RptStyleData &s) { (horizontal ? s.hAlign : s.vAlign) = value; });
        // The buttons are not exclusive by themselves; this releases the one that no longer
        // applies.
        ExcelRpt_CellChange();
    }
}

void frmPreview::tbToolBar_ButtonMenuClick(const QString &buttonKey, int index)
{
    // Back from the 1-based menu entry to the border kind; the eleven entries give 0 to 10.
    const int kind = index - 1;
    if (kind < 0 || kind > 10)
        return;
    const RptRange sel = mRpt->Designer().Selection();
    if (buttonKey == u"DrawLine")
        mRpt->Sheet().DrawBorder(sel, kind, mLineStyle->currentIndex(), Qt::black);
    else if (buttonKey == u"ClearCellBorder")
        mRpt->Sheet().ClearBorder(sel, kind);
    else
        return;
    mRpt->SheetChanged();
    mChanged = true;
}

void frmPreview::insertFormula(const QString &formula, int row, int col)
{
    rpt::RptSheet &sheet = mRpt->Sheet();
    // A sum can go below the last row, so the sheet grows first: with 20 rows and a selection
    // ending in row 20 the formula needs row 21.
    if (row > sheet.Rows())
        sheet.SetRows(row);
    sheet.SetText(row, col, formula);
    mRpt->SheetChanged();
    mChanged = true;
}

// Runs a cell command on the selection. Branches that reach the end are marked as changes; those
// that return early did nothing or passed the work to a method that marks its own.
void frmPreview::tbRptEx_ButtonClick(const QString &key)
{
    rpt::RptSheet &sheet = mRpt->Sheet();
    rpt::RptDesignView &view = mRpt->Designer();
    const RptRange sel = view.Selection();
    if (key == u"cell combination") {
        sheet.Merge(sel);
    } else if (key == u"cell uncombination") {
        sheet.Unmerge(sel);
    } else if (key == u"insert row") {
        sheet.InsertRows(sel.r1, 1);
    } else if (key == u"insert col") {
        sheet.InsertCols(sel.c1, 1);
    } else if (key == u"ClearCell") {
        sheet.ClearText(sel);
    } else if (key == u"DeleteRow") {
        // Both ends count: rows 3 to 5 give 5 - 3 + 1 = 3.
        sheet.DeleteRows(sel.r1, sel.r2 - sel.r1 + 1);
    } else if (key == u"DeleteCol") {
        sheet.DeleteCols(sel.c1, sel.c2 - sel.c1 + 1);
    } else if (key == u"cell backcolor" || key == u"text color") {
        const bool back = key == u"cell backcolor";
        const QColor color = QColorDialog::getColor(back ? Qt::white : Qt::black, this);
        if (!color.isValid())
            return;
        sheet.EditStyle(sel, [&](RptStyleData &s) { (back ? s.backColor : s.textColor) = color; });
    } else if (key == u"Sum") {
        // Each selected column summed in the row below the selection.
        for (int c = sel.c1; c <= sel.c2; ++c)
            insertFormula(QStringLiteral("=Sum(%1%2:%1%3)").arg(rpt::ColumnName(c)).arg(sel.r1).arg(sel.r2), sel.r2 + 1, c);
    } else if (key == u"OnSetCellUserStringValue") {
        CellMenuClick(QStringLiteral("设置用户自定义字符串"));
        return;
    } else if (key == u"databasewizard" || key == u"function") {
        tbToolBarEx_ButtonMenuClick(key == u"function" ? QStringLiteral("OnFunctionList") : key);
        return;
    } else if (key == u"SetRowLabel") {
        QAction *button = mButtons.value(key);
        // The button toggles by the sheet's state, not its own: existing fixed rows are released,
        // otherwise rows 1 to the current one are fixed. In each case the button is set
        // afterwards, since the click has flipped it already.
        if (sheet.FixedHeaderRows() > 0) {
            sheet.SetFixedHeaderRows(0);
            button->setChecked(false);
        } else {
            const int row = view.CurrentRow();
            if (row >= 1 && sheet.SetFixedHeaderRows(row)) {
                button->setChecked(true);
                ui::MsgBox(QStringLiteral("已经成功设置将前【%1】行固定行表头！").arg(row), ui::vbInformation);
            } else {
                button->setChecked(false);
                ui::MsgBox(QStringLiteral("设置固定表头失败，不能选择具有组合行的单元设置,请选择没有组合行的行设置！"), ui::vbCritical);
                return;
            }
        }
    } else {
        return;
    }
    mRpt->SheetChanged();
    mChanged = true;
}

// Asks for a number and returns true when one was entered. Cancel and an empty answer leave value
// alone, but text that is no number sets it to 0 before false is returned, so callers use it after
// true only.
bool frmPreview::askNumber(const QString &title, const QString &prompt, double current, double *value)
{
    bool cancelled = false;
    const QString answer = ui::InputBox(prompt, title, QString::number(current), &cancelled);
    if (cancelled || answer.isEmpty())
        return false;
    bool ok = false;
    *value = answer.trimmed().toDouble(&ok);
    if (!ok) {
        mdlFile::WriteErrLog(mToolBarEx, QStringLiteral("tbToolBarEx_ButtonMenuClick"), QString::number(CurrentTab()), 13);
        return false;
    }
    return true;
}

// Shared by the menus and by buttons of both modes. As in tbRptEx_ButtonClick, reaching the end
// marks the sheet as changed, and an early return does not.
void frmPreview::tbToolBarEx_ButtonMenuClick(const QString &key)
{
    rpt::RptSheet &sheet = mRpt->Sheet();
    const RptRange sel = mRpt->Designer().Selection();
    double value = 0;
    if (key == u"PrintPaperSet") {
        QPrinter printer;
        gPrint().SetUpJob(printer);
        // Set after SetUpJob so the dialog opens with the template's page and not the printer's
        // default.
        printer.setPageLayout(rpt::RptRenderer(sheet).PageLayout());
        QPageSetupDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QPageLayout layout = printer.pageLayout();
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        rpt::RptPage &page = sheet.Page();
        page.landscape = layout.orientation() == QPageLayout::Landscape;
        const QPageSize::PageSizeId id = layout.pageSize().id();
        // A size outside this list is stored as A4.
        page.paper = id == QPageSize::A5 ? QStringLiteral("A5") : id == QPageSize::A3 ? QStringLiteral("A3")
                   : id == QPageSize::B5 ? QStringLiteral("B5") : id == QPageSize::Letter ? QStringLiteral("Letter")
                                         : QStringLiteral("A4");
        page.margins[0] = m.left(), page.margins[1] = m.top(), page.margins[2] = m.right(), page.margins[3] = m.bottom();
    } else if (key == u"PrintSet") {
        QPrinter printer;
        gPrint().SetUpJob(printer);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() == QDialog::Accepted) {
            // Printing to a file in the dialog chooses the file target: "打印" then asks for the file.
            gPrint().SetPrinterAsDefault(printer.outputFormat() == QPrinter::PdfFormat ? clsPrint::PdfTarget()
                                                                                      : printer.printerName());
        }
        // The choice belongs to the program's jobs and not to the template, so the sheet is not
        // marked as changed.
        return;
    } else if (key == u"SetOnePrintPageDetailZoneRows") {
        if (!askNumber(QStringLiteral("设置每页打印的行数"),
                       QStringLiteral("说明：打印时每页显示的行数,不包括表头和表尾页脚、页前脚的行数(如果为0行,则表示没有设置每页打印的行数,系统按缺省进行分页)。 请输入每页打印的行数："),
                       sheet.DetailRowsPerPage(), &value))
            return;
        // The fraction is cut off, so 12.7 becomes 12 rows.
        sheet.SetDetailRowsPerPage(int(value));
    } else if (key == u"SetMinRows") {
        if (!askNumber(QStringLiteral("每页最少打印记录数"),
                       QStringLiteral("说明：设置了每页最少打印的记录数之后，如果表的记录数不足此记录数，则自动添加空行填充，如果为0则不自动填充空白行！"),
                       sheet.UserNumber(1, 2), &value))
            return;
        // Cell (1,2) is where buildRptData finds n; it pads the detail rows of a master-detail
        // report to a multiple of it, so 12 with 30 records gives 36.
        sheet.SetUserNumber({1, 2, 1, 2}, value);
    } else if (key == u"SetPageFooterRows") {
        if (!askNumber(QStringLiteral("设置打印页脚行数"),
                       QStringLiteral("说明：页脚的行从报表最后一行向上算起。   如:报表共有20行,设置页脚行数是2行,则属于页脚的是第19,20行。                 请输入设置为打印页脚行数："),
                       sheet.FooterRows(), &value))
            return;
        sheet.SetFooterRows(int(value));
    } else if (key == u"SetPagePreFooterRows") {
        if (!askNumber(QStringLiteral("设置打印页前脚行数"),
                       QStringLiteral("说明：页前脚的行是从报表页脚前一行开始向上算起,如果没有页脚,则从最后一行开始。 如:报表共有20行,设置的页脚行数是0行,设置的页前脚是2行,则属于页前脚的是第19,20行，如:报表共有20行,设置的页脚行数是2行,设置的页前脚是2行,则属于页脚的是第19,20行,属于页前脚的是第17,18行。         请输入设置为打印页前脚行数："),
                       sheet.PreFooterRows(), &value))
            return;
        sheet.SetPreFooterRows(int(value));
    } else if (key == u"InsertImageFile" || key == u"InsertImageFileCell") {
        // Pictures always sit in a cell (or its merged block) here.
        const QString file = mdlFile::ShowOpenDlg({}, QStringLiteral("pic"));
        if (file.isEmpty())
            return;
        const QImage picture(file);
        if (picture.isNull()) {
            ui::MsgBox(QStringLiteral("图片文件【") + file + QStringLiteral("】无法读取！"), ui::vbExclamation);
            return;
        }
        rpt::RptCell *cell = sheet.cellAt(sel.r1, sel.c1);
        if (!cell)
            return;
        cell->picture = picture;
    } else if (key == u"databasewizard" || key == u"OnFunctionList") {
        const bool fields = key == u"databasewizard";
        // The fields come from the row sets given to Init, so a window opened without data has
        // none to offer, while the formula list is never empty.
        const QList<QPair<QString, QString>> entries =
            fields ? dlgRptPick::FieldEntries(mRs, mRsSub) : dlgRptPick::FormulaEntries(sel.c1);
        if (entries.isEmpty()) {
            ui::MsgBox(QStringLiteral("没有可以选取的数据字段，请从有数据的报表或单据打开报表设计！"), ui::vbExclamation);
            return;
        }
        dlgRptPick wizard(this);
        wizard.Init(fields ? QStringLiteral("设置取数向导") : QStringLiteral("公式向导"),
                    fields ? QStringLiteral("选择要放入当前单元格的数据字段：") : QStringLiteral("选择要放入当前单元格的公式："),
                    entries);
        if (wizard.exec() != QDialog::Accepted || wizard.Chosen().isEmpty())
            return;
        if (fields)
            sheet.SetText(sel.r1, sel.c1, wizard.Chosen());
        else
            insertFormula(wizard.Chosen(), sel.r1, sel.c1);
    } else if (key == u"SetCellFinanceHeadType" || key == u"SetCellFinanceType" || key == u"SetCellNormalType") {
        const int kind = key == u"SetCellFinanceHeadType" ? rpt::FinanceHead
                         : key == u"SetCellFinanceType"   ? rpt::FinanceAmount
                                                          : rpt::FinanceNone;
        sheet.EditStyle(sel, [kind](RptStyleData &s) { s.finance = kind; });
    } else if (key == u"SumVert") {
        // The selected cells of the column, summed in the cell below them.
        const QString col = rpt::ColumnName(sel.c1);
        // With rows 4 to 8 of column C selected, =Sum(C4:C8) goes into row 9. insertFormula marks
        // the change, so this branch returns.
        insertFormula(QStringLiteral("=Sum(%1%2:%1%3)").arg(col).arg(sel.r1).arg(sel.r2), sel.r2 + 1, sel.c1);
        return;
    } else if (key == u"FieldPageCount") {
        insertFormula(QStringLiteral("=FieldPageCount(\"@SumP\"，0)"), sel.r1, sel.c1);
        ui::MsgBox(QStringLiteral("已经成功设置缺省对SumP字段做分页小计，如果要对其他字段做分页小计，请修改SumP"), ui::vbExclamation);
        return;
    } else if (key == u"PAGE") {
        insertFormula(QStringLiteral("=\"第\"&Page()&\"页  共\"& MaxPage()&\"页\""), sel.r1, sel.c1);
        return;
    } else if (key == u"Now") {
        insertFormula(QStringLiteral("=Now()"), sel.r1, sel.c1);
        return;
    } else {
        return;
    }
    mRpt->SheetChanged();
    mChanged = true;
}

// Runs an entry of the cell menu. The first cell of the selection supplies the present values;
// font and number format are applied to the whole selection, the user number and user text to that
// one cell.
void frmPreview::CellMenuClick(const QString &caption)
{
    rpt::RptSheet &sheet = mRpt->Sheet();
    const RptRange sel = mRpt->Designer().Selection();
    const rpt::RptCell &cell = sheet.cell(sel.r1, sel.c1);
    bool cancelled = false;
    if (caption == u"设置单元字体") {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, rpt::CellFont(*cell.style), this);
        if (!ok)
            return;
        sheet.EditStyle(sel, [&](RptStyleData &s) {
            s.fontName = font.family();
            s.fontSize = font.pointSizeF();
            s.bold = font.bold();
            s.italic = font.italic();
            s.underline = font.underline();
        });
    } else if (caption == u"设置单元数字显示格式") {
        const QString answer = ui::InputBox(
            QStringLiteral("数字显示格式：0 原样，1 数值，4 百分比，5 千分位，8 文本；小数位数写在逗号后，如 5,2"),
            caption, QStringLiteral("%1,%2").arg(cell.style->numStyle).arg(cell.style->decimals), &cancelled);
        // The full-width comma is accepted too. "5,2" gives style 5 with 2 decimals, and "5" alone
        // gives 0 decimals, because a missing part reads as 0.
        const QStringList parts = answer.split(QRegularExpression(QStringLiteral("[,，]")));
        bool ok = false;
        const int style = parts.value(0).trimmed().toInt(&ok);
        // Styles not in the list are refused, whereas decimals are clamped: "5,12" is taken as 10
        // decimals.
        if (cancelled || !ok || !QList<int>{0, 1, 4, 5, 8}.contains(style))
            return;
        const int decimals = std::clamp(parts.value(1).trimmed().toInt(), 0, 10);
        sheet.EditStyle(sel, [&](RptStyleData &s) { s.numStyle = style, s.decimals = decimals; });
    } else if (caption == u"设置用户自定义数值") {
        double value = 0;
        if (!askNumber(caption, QStringLiteral("请输入单元的用户自定义数值："), cell.userNumber, &value))
            return;
        sheet.SetUserNumber({sel.r1, sel.c1, sel.r1, sel.c1}, value);
    } else if (caption == u"设置用户自定义字符串") {
        const QString text = ui::InputBox(QStringLiteral("请输入单元的用户自定义字符串（参数名，多个用|隔开）："), caption,
                                          cell.userText, &cancelled);
        if (cancelled)
            return;
        // An empty answer clears the text. On cell (1,1) the text also acts as the source code
        // buildRptData looks for.
        sheet.SetUserText(sel.r1, sel.c1, text.trimmed());
    } else if (caption == u"设置文字自动换行") {
        tbToolBar_ButtonClick(QStringLiteral("AutoWrap"));
        return;
    } else {
        return;
    }
    mRpt->SheetChanged();
    mChanged = true;
}
