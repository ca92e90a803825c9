/*
 * Ties one template sheet, edited in place by the designer, to a separate filled report that the
 * preview paints. Edits, loading and restoring touch the sheet; the preview, Print and ExportXlsx
 * read the report, so a change reaches them only after a Refresh. The bound row sets are kept as
 * plain pointers and read when Refresh fills the sheet, so they must still be alive then. Code
 * that alters the sheet directly has to reload the designer, which SheetChanged does along with
 * setting the modified flag.
 */
#include "platform/report/rpt_control.h"

#include "platform/report/rpt_file.h"
#include "platform/report/rpt_fill.h"
#include "platform/report/rpt_xlsx.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace rpt {

RptControl::RptControl(QWidget *parent)
    : QWidget(parent), mReport(std::make_unique<RptRenderer>(RptSheet()))
{
    setObjectName(QStringLiteral("ExcelRpt"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mStack = new QStackedWidget(this);
    layout->addWidget(mStack);
    mPreview = new QPrintPreviewWidget(mStack);
    mDesigner = new RptDesignView(&mSheet, mStack);
    mStack->addWidget(mPreview);
    mStack->addWidget(mDesigner);
    // Reaches the report through the member at each paint, because Refresh puts a new renderer in
    // its place.
    connect(mPreview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) { mReport->Print(*printer); });
    connect(mDesigner, &RptDesignView::CellChanged, this, &RptControl::CellChanged);
    connect(&mDesigner->Model(), &RptSheetModel::SheetEdited, this, [this] {
        mModified = true;
        emit Edited();
    });
    SetEditable(false);
}

RptControl::~RptControl() = default;

bool RptControl::Open(const QString &path, QString *error)
{
    // Loaded into a local sheet first. The designer holds the address of mSheet, so the result is
    // moved into that object.
    RptSheet sheet;
    if (!LoadTab(path, sheet, error))
        return false;
    mSheet = std::move(sheet);
    mFileName = path;
    mModified = false;
    mDesigner->Reload();
    return true;
}

bool RptControl::Save(const QString &path, QString *error)
{
    if (!SaveTab(mSheet, path, error))
        return false;
    mModified = false;
    return true;
}

QByteArray RptControl::SaveToMemory() const
{
    return ToBytes(mSheet);
}

bool RptControl::RestoreFromMemory(const QByteArray &bytes)
{
    // FromBytes assigns the sheet as its last step, so bytes it refuses leave the sheet and the
    // modified flag as they were.
    if (!FromBytes(bytes, mSheet))
        return false;
    mModified = false;
    mDesigner->Reload();
    return true;
}

void RptControl::SheetChanged()
{
    mModified = true;
    mDesigner->Reload();
}

void RptControl::Bind(const Recordset *rs)
{
    // A lone row set counts as detail; dropping the master keeps an earlier BindMasterDetail from
    // leaking into the next fill.
    mMaster = nullptr;
    mDetail = rs;
}

void RptControl::BindMasterDetail(const Recordset *master, const Recordset *detail)
{
    mMaster = master;
    mDetail = detail;
}

void RptControl::ClearBindings()
{
    mMaster = mDetail = nullptr;
}

void RptControl::Refresh()
{
    Refresh(mSheet);
}

void RptControl::Refresh(const RptSheet &from)
{
    mReport = std::make_unique<RptRenderer>(FillSheet(from, mMaster, mDetail));
    mPreview->updatePreview();
}

void RptControl::SetEditable(bool on)
{
    mEditable = on;
    mDesigner->Model().SetEditable(on);
    mStack->setCurrentWidget(on ? static_cast<QWidget *>(mDesigner) : mPreview);
    if (on)
        mDesigner->Reload();
}

void RptControl::OnCopy()
{
    const RptRange b = mSheet.clamp(mDesigner->Selection());
    QStringList lines;
    for (int r = b.r1; r <= b.r2; ++r) {
        QStringList cells;
        for (int c = b.c1; c <= b.c2; ++c)
            cells.append(mSheet.Text(r, c));
        lines.append(cells.join(u'\t'));
    }
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

void RptControl::OnCut()
{
    if (!mEditable)
        return;
    // Copying comes first, since the next step empties the same cells.
    OnCopy();
    mSheet.ClearText(mDesigner->Selection());
    SheetChanged();
    emit Edited();
}

void RptControl::OnPaste()
{
    if (!mEditable)
        return;
    const RptRange at = mDesigner->Selection();
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n');
    // Text that ends in a newline splits into an extra empty last line; it is skipped so that it
    // doesn't blank a cell below the block. "a\tb\n" thus writes two cells in one row.
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lines.at(i).split(u'\t');
        for (int j = 0; j < cells.size(); ++j)
            if (!(i == lines.size() - 1 && lines.at(i).isEmpty()))
                mSheet.SetText(at.r1 + i, at.c1 + j, cells.at(j));
    }
    SheetChanged();
    emit Edited();
}

bool RptControl::Print(QPrinter &printer, QString *error) const
{
    return mReport->Print(printer, error);
}

bool RptControl::ExportXlsx(const QString &path, QString *error) const
{
    // The namespace is spelled out because the member of the same name hides the free function.
    return rpt::ExportXlsx(*mReport, path, error);
}

} // namespace rpt
