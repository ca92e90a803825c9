/*
 * Builds the export wizard, fills it from saved settings and turns the user's choices into a
 * target path. Init must run before the dialog is shown: it loads the folder history, the type
 * list and a default file name. Picking a type runs lstType_Click, which updates the description
 * and remembers the row. cmdOK_Click checks the input, copies it into the public members that
 * TargetPath reads, and sets mRet to 1, which callers test after the dialog closes.
 */
#include "export/dlg_export.h"

#include "core/file_paths.h"
#include "window_kit/form_helpers.h"
#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/sys/clock.h"
#include "platform/ui/dialogs.h"
#include "window_kit/form_pos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TypeEntry {
    const char16_t *text;
    int data;
    const char16_t *note;
};

// Init adds the list rows in this order and lstType_Click uses the row number as index here, so
// the two must stay in step. The ExportType setting also stores the row, so reordering the entries
// changes what a saved choice means.
const TypeEntry kTypes[] = {
    {u"Excel文件", dlgExport::TypeExcel, u"导出为 Excel 文件格式"},
    {u"导出到 Access文件", dlgExport::TypeAccess, u"导出为 Access 文件格式"},
    {u"导出到 CSV 文件", dlgExport::TypeCsv, u""},
};

} // namespace

dlgExport::dlgExport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgExport"));
    setWindowTitle(QStringLiteral("导出向导"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // 8895 × 5925 twips.
    resize(593, 395);

    lblType = new QLabel(QStringLiteral("导出类型："), this);
    lstType = new QListWidget(this);
    Label4 = new QLabel(QStringLiteral("描述："), this);
    lblNote = new QPlainTextEdit(this);
    lblNote->setReadOnly(true);
    lblNote->setMaximumHeight(60);
    chkExcelType = new QCheckBox(QStringLiteral("导出到Excel时自动调整格式"), this);
    lblFileName = new QLabel(QStringLiteral("文件名称："), this);
    txtFileName = new QLineEdit(this);
    cmbBrowFile = new QToolButton(this);
    cmbBrowFile->setText(QStringLiteral("..."));
    cmbBrowFile->hide();
    lblFilePath = new QLabel(QStringLiteral("文件路径："), this);
    cmbFilePath = new QComboBox(this);
    cmbFilePath->setObjectName(QStringLiteral("cmbFilePath"));
    cmbFilePath->setEditable(false);
    cmbFilePath->setMinimumContentsLength(30);
    cmbBrowFilePath = new QToolButton(this);
    cmbBrowFilePath->setText(QStringLiteral("..."));
    cmdBrowFolder = new QPushButton(QStringLiteral("打开"), this);
    cmdOk = new QPushButton(QStringLiteral("确定"), this);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    // Without a default button, pressing Enter in the file name box does not start the export.
    for (QPushButton *b : {cmdBrowFolder, cmdOk, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(lblType);
    left->addWidget(lstType);
    top->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(Label4);
    right->addWidget(lblNote);
    right->addWidget(chkExcelType);
    right->addStretch();
    top->addLayout(right, 1);
    root->addLayout(top, 1);
    auto *files = new QGridLayout;
    files->addWidget(lblFileName, 0, 0);
    files->addWidget(txtFileName, 0, 1);
    files->addWidget(cmbBrowFile, 0, 2);
    files->addWidget(lblFilePath, 1, 0);
    files->addWidget(cmbFilePath, 1, 1);
    files->addWidget(cmbBrowFilePath, 1, 2);
    files->addWidget(cmdBrowFolder, 1, 3);
    files->setColumnStretch(1, 1);
    root->addLayout(files);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);

    connect(lstType, &QListWidget::currentRowChanged, this, [this] { lstType_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, &dlgExport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgExport::cmdCancel_Click);
    connect(cmbBrowFilePath, &QToolButton::clicked, this, &dlgExport::cmbBrowFilePath_Click);
    connect(cmdBrowFolder, &QPushButton::clicked, this, &dlgExport::cmdBrowFolder_Click);
}

// TypeExcel and any unknown number fall to the default and get ".xlsx".
QString dlgExport::Extension(int type)
{
    switch (type) {
    case TypeAccess: return QStringLiteral(".mdb");
    case TypeCsv: return QStringLiteral(".csv");
    default: return QStringLiteral(".xlsx");
    }
}

// Caption "A|B" gives "AB" followed by the eight digits of the day. The empty test comes before
// the bars are removed, so a caption of bars alone leaves just the digits.
QString dlgExport::DefaultFileName(const QString &caption, const QDate &day)
{
    QString name = (caption.isEmpty() ? QStringLiteral("导出文件") : caption) + day.toString(QStringLiteral("yyyyMMdd"));
    return name.remove(QLatin1Char('|'));
}

void dlgExport::Init(int direction, QWidget *frmDoc, const QString &strCaption)
{
    Q_UNUSED(frmDoc);
    mdlReg::LoadComboList(this, cmbFilePath);
    mstrCaption = strCaption;
    mdlMachine::AddToComboBoxList(cmbFilePath, gstrDftPathOutput);
    cmbFilePath->setCurrentIndex(cmbFilePath->count() > 0 ? 0 : -1);
    // The saved index is used only if it fits the list as loaded now; otherwise the first folder
    // stays selected, or none when the list is empty.
    const int saved = mdlReg::GetRegSetting(QStringLiteral("ImpExpcmbFilePath"), 0).toInt();
    if (saved >= 0 && saved < cmbFilePath->count())
        cmbFilePath->setCurrentIndex(saved);
    mlImpExpType = direction;
    cmbBrowFile->hide();
    lblType->setText(QStringLiteral("导出类型："));
    {
        // Signals stay blocked while the list is refilled, so that lstType_Click cannot store a
        // row in ExportType before the saved one is read below.
        const QSignalBlocker block(lstType);
        lstType->clear();
        for (const TypeEntry &t : kTypes) {
            auto *item = new QListWidgetItem(QString::fromUtf16(t.text), lstType);
            item->setData(Qt::UserRole, t.data);
        }
    }
    const int n = mdlReg::GetRegSetting(QStringLiteral("ExportType"), 0).toInt();
    lstType->setCurrentRow(n >= 0 && n < lstType->count() ? n : 0);
    lstType_Click();
    // Has to come after lstType_Click, which rewrites the file name box.
    txtFileName->setText(DefaultFileName(strCaption, vb::Clock::Today()));
}

void dlgExport::lstType_Click()
{
    const int row = lstType->currentRow();
    // The row is -1 when nothing is selected, and that must not index kTypes.
    if (row < 0)
        return;
    const TypeEntry &t = kTypes[row];
    lblNote->setPlainText(QString::fromUtf16(t.note));
    mlngExportType = lstType->item(row)->data(Qt::UserRole).toInt();
    txtFileName->setText(mstrFileName);
    chkExcelType->setVisible(mlngExportType == TypeExcel);
    // Stored at once, so the chosen type is remembered even if the wizard is cancelled.
    mdlReg::SaveRegSetting(QStringLiteral("ExportType"), row);
}

// Valid only after cmdOK_Click has filled mstrPath and mstrFileName. The text after the name's
// last dot is replaced: "stock.xls" exported as CSV becomes "stock.csv".
QString dlgExport::TargetPath() const
{
    return mdlFile::AddPath(mstrPath, QFileInfo(mstrFileName).completeBaseName() + Extension(mlngExportType));
}

void dlgExport::cmdOK_Click()
{
    if (txtFileName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("文件名不能为空！请重新输入！"), ui::vbExclamation);
        txtFileName->setFocus();
        return;
    }
    // The folder history and its index are saved before the overwrite question, so they are kept
    // even when the user declines it.
    mdlReg::SaveComboList(this, cmbFilePath);
    mdlReg::SaveRegSetting(QStringLiteral("ImpExpcmbFilePath"), cmbFilePath->currentIndex());
    // These members must be set before TargetPath is called below, since it reads them and not the
    // controls.
    mstrPath = cmbFilePath->currentText();
    mstrFileName = txtFileName->text();
    if (lstType->currentRow() < 0) {
        ui::MsgBox(QStringLiteral("请选择导出文件类型！"), ui::vbExclamation);
        return;
    }
    mlngExportType = lstType->currentItem()->data(Qt::UserRole).toInt();
    const QString path = TargetPath();
    // Declining returns without closing the dialog, so the user can change the name and press OK
    // again.
    if (QFileInfo::exists(path)
        && ui::MsgBox(QStringLiteral("文件") + path + QStringLiteral("已经存在！确实要覆盖吗？"), ui::vbInformation | ui::vbOKCancel)
               != ui::vbOK) {
        txtFileName->setFocus();
        return;
    }
    mRet = 1;
    hide();
    accept();
}

void dlgExport::cmdCancel_Click()
{
    // 2 is also the initial value, so closing a fresh wizard from its title bar counts as a cancel
    // too.
    mRet = 2;
    reject();
}

void dlgExport::cmbBrowFilePath_Click()
{
    const QString folder = mdlFile::BrowseFolderEx(this, cmbFilePath->currentText());
    if (folder.isEmpty())
        return;
    // AddToComboBoxList answers the index to select, which makes the picked folder the current
    // one.
    cmbFilePath->setCurrentIndex(mdlMachine::AddToComboBoxList(cmbFilePath, folder));
}

void dlgExport::cmdBrowFolder_Click()
{
    ui::ShellOpen(cmbFilePath->currentText());
}
