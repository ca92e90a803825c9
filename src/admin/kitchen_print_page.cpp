/*
 * Shows and collects the printer choices for the front desk and the kitchen. Show fills the
 * controls from the global settings and the grid from Pub_CJGroup, and it has to run before the
 * values are collected. Saving then takes two paths: Settings returns the four general values for
 * the caller to write, while SaveClassPrinters updates the class rows itself in one transaction.
 * The box for a single kitchen printer decides whether the per-class frame is visible.
 */
#include "admin/kitchen_print_page.h"

#include "core/default_printer.h"
#include "core/globals.h"
#include "core/transaction_run.h"
#include "platform/db/dbtool.h"
#include "platform/grid/flexgrid.h"
#include "printing/cls_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The order of the entries in kColumns is the column order of the grid. Show and SaveClassPrinters
// address ID, Code and Name by the numbers 0 to 2 and look up only DftPrint by its key, so the
// first three must keep their places.
struct ColumnDef {
    const char *key;
    const char16_t *caption;
    int width; // twips
};
// The ID column is wide enough for the numbers a set's classes reach.
const ColumnDef kColumns[] = {
    {"ID", u"ID", 600}, {"Code", u"代码", 690}, {"Name", u"类别", 1155}, {"DftPrint", u"设置缺省打印机", 3780}};

// The printers the system knows, for the boxes and the grid's drop-down.
QStringList printerNames()
{
    // Skipping empty parts keeps a leading, trailing or doubled separator from becoming a blank
    // printer entry.
    return gPrint().GetCmbListString().split(u'|', Qt::SkipEmptyParts);
}

QComboBox *printerBox(const QString &name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    // An editable box accepts a name that is not in its list, so a stored printer the system
    // doesn't list at the moment is still shown and is returned unchanged by Settings.
    box->setEditable(true);
    box->setMinimumWidth(220);
    return box;
}

} // namespace

KitchenPrintPage::KitchenPrintPage(QWidget *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("KitchenPrintPage"));
    mPage = new QWidget(owner);
    mPage->setObjectName(QStringLiteral("pagePrint"));

    auto *printing = new QGroupBox(QStringLiteral("打印设置"), mPage);
    auto *printingLayout = new QGridLayout(printing);
    cmbPrint[0] = printerBox(QStringLiteral("cmbPrint0"), printing);
    cmbPrint[1] = printerBox(QStringLiteral("cmbPrint1"), printing);
    chkPrintAfter = new QCheckBox(QStringLiteral("启用统一后厨打印"), printing);
    chkPrintAfter->setObjectName(QStringLiteral("chkPrintAfter"));
    printingLayout->addWidget(new QLabel(QStringLiteral("前台打印机"), printing), 0, 0);
    printingLayout->addWidget(cmbPrint[0], 0, 1);
    printingLayout->addWidget(chkPrintAfter, 1, 0);
    printingLayout->addWidget(cmbPrint[1], 1, 1);
    printingLayout->setColumnStretch(1, 1);

    frameByType = new QGroupBox(mPage);
    frameByType->setObjectName(QStringLiteral("frameByType"));
    auto *byTypeLayout = new QVBoxLayout(frameByType);
    chkPrintByType = new QCheckBox(QStringLiteral("按照商品类别设置后厨打印"), frameByType);
    chkPrintByType->setObjectName(QStringLiteral("chkPrintByType"));
    grdPrint = new FlexGrid(frameByType);
    grdPrint->setObjectName(QStringLiteral("grdPrint"));
    grdPrint->SetFixedRows(1);
    grdPrint->SetFixedCols(0);
    grdPrint->SetCols(int(std::size(kColumns)));
    grdPrint->SetRows(1);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        grdPrint->SetColKey(c, QString::fromLatin1(kColumns[c].key));
        grdPrint->SetTextMatrix(0, c, QString::fromUtf16(kColumns[c].caption));
        grdPrint->SetColWidth(c, kColumns[c].width);
    }
    grdPrint->SetEditable(flex::EditKeyboardMouse);
    grdPrint->SetExtendLastCol(true);
    byTypeLayout->addWidget(chkPrintByType);
    byTypeLayout->addWidget(grdPrint, 1);

    auto *layout = new QVBoxLayout(mPage);
    layout->addWidget(printing);
    layout->addWidget(frameByType, 1);

    connect(chkPrintAfter, &QCheckBox::toggled, this, [this] { chkPrintAfter_Click(); });
    connect(grdPrint, &FlexGrid::BeforeEdit, this, &KitchenPrintPage::grdPrint_BeforeEdit);
}

void KitchenPrintPage::Show()
{
    const QStringList printers = printerNames();
    const QString fallback = GetDftPrintName();
    for (QComboBox *box : cmbPrint) {
        // Show may run again on the same page; without the clear the printer names would be added
        // a second time.
        box->clear();
        box->addItems(printers);
    }
    chkPrintByType->setChecked(glngPrintByType == 1);
    cmbPrint[0]->setCurrentText(gstrPrinterDftNamePre);
    cmbPrint[1]->setCurrentText(gstrPrinterDftNameAfter);
    chkPrintAfter->setChecked(glngPrintAfter == 1);
    // toggled fires only when the state changes. If the box already had the loaded state, nothing
    // has updated the frame yet, hence the direct call.
    chkPrintAfter_Click();

    const int printCol = grdPrint->ColIndex(u"DftPrint");
    grdPrint->SetColComboList(printCol, printers.join(u'|'));
    // The class rows of an earlier Show go before the database is checked, so without an account
    // set or a readable table the grid holds just its header.
    grdPrint->SetRows(1);
    if (!gDbData)
        return;
    const auto rs = gDbData->OpenReadOnly(QStringLiteral("Select ID, Code, Name, DftPrint From Pub_CJGroup Order By OrderNo, ID"));
    if (!rs)
        return;
    for (; !rs->IsEOF(); rs->MoveNext()) {
        const int row = grdPrint->Rows();
        grdPrint->SetRows(row + 1);
        grdPrint->SetTextMatrix(row, 0, rs->Text(QStringLiteral("ID")));
        grdPrint->SetTextMatrix(row, 1, rs->Text(QStringLiteral("Code")));
        grdPrint->SetTextMatrix(row, 2, rs->Text(QStringLiteral("Name")));
        const QString printer = rs->Text(QStringLiteral("DftPrint"));
        // The fallback becomes ordinary cell text here. SaveClassPrinters writes each row, so a
        // class that named no printer gets the default one stored even if its row was not edited.
        grdPrint->SetTextMatrix(row, printCol, printer.isEmpty() ? fallback : printer);
    }
}

// The boxes become 1 or 0 because Show tests the loaded values against 1. The per-class choice is
// returned even while its frame is hidden, so switching to one kitchen printer doesn't lose it.
QList<QPair<QString, QVariant>> KitchenPrintPage::Settings() const
{
    return {{QStringLiteral("PrintAfter"), chkPrintAfter->isChecked() ? 1 : 0},
            {QStringLiteral("PrintByType"), chkPrintByType->isChecked() ? 1 : 0},
            {QStringLiteral("PrinterDftNamePre"), cmbPrint[0]->currentText()},
            {QStringLiteral("PrinterDftNameAfter"), cmbPrint[1]->currentText()}};
}

QString KitchenPrintPage::SaveClassPrinters(DbTool &db) const
{
    const int printCol = grdPrint->ColIndex(u"DftPrint");
    mdlJxc::RunFailure failure;
    // The first update that fails leaves the loop through ThrowDbFailure, so the remaining classes
    // are not tried; the text collected in failure then becomes the return value.
    const bool done = mdlJxc::RunInTransaction(db, [&](DbTool &t) {
        for (int row = grdPrint->FixedRows(); row < grdPrint->Rows(); ++row) {
            // Column 0 holds the class ID as text and is turned back into a number for the Where
            // clause.
            if (!t.Execute(QStringLiteral("Update Pub_CJGroup Set DftPrint = ? Where ID = ?"),
                           {grdPrint->TextMatrix(row, printCol), grdPrint->TextMatrix(row, 0).toLongLong()}))
                mdlJxc::ThrowDbFailure(t);
        }
    }, &failure);
    return done ? QString() : failure.Text;
}

void KitchenPrintPage::chkPrintAfter_Click()
{
    const bool one = chkPrintAfter->isChecked();
    frameByType->setVisible(!one);
    chkPrintByType->setVisible(!one);
}

// Cancelling the edit in the other columns matters beyond display: the ID cell picks the record
// that SaveClassPrinters updates, so a changed ID would send the printer to another class.
void KitchenPrintPage::grdPrint_BeforeEdit(int, int col, bool &cancel)
{
    if (grdPrint->ColKey(col) != QLatin1String("DftPrint"))
        cancel = true;
}
