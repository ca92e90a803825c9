#pragma once
// The report sheet control of the preview window: it opens and saves a template, keeps a copy of
// it in memory, binds row sets, fills the template into a report, shows the report's pages (the
// preview) or the editable sheet (design), prints and exports.
//
// The sheet the designer edits and the fill starts from is Sheet(); Refresh() makes the filled
// report from it and the bound row sets, which Report() then paints.

#include "platform/report/rpt_design_view.h"
#include "platform/report/rpt_renderer.h"

#include <QWidget>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;
class QStackedWidget;
class Recordset;

namespace rpt {

class RptControl : public QWidget
{
    Q_OBJECT
public:
    explicit RptControl(QWidget *parent = nullptr);
    ~RptControl() override;

    // ---- the template ----
    // Opens a ".tab" file; false (sheet unchanged) with a message when it cannot be read.
    bool Open(const QString &path, QString *error = nullptr);
    bool Save(const QString &path, QString *error = nullptr);
    QString FileName() const { return mFileName; }
    QByteArray SaveToMemory() const;
    bool RestoreFromMemory(const QByteArray &bytes);
    bool Modified() const { return mModified; }
    void SetModified(bool on) { mModified = on; }
    RptSheet &Sheet() { return mSheet; }
    const RptSheet &Sheet() const { return mSheet; }
    // After the sheet was changed from outside: the designer shows it again, it counts as modified.
    void SheetChanged();

    // ---- data ----
    void Bind(const Recordset *rs);
    void BindMasterDetail(const Recordset *master, const Recordset *detail);
    void ClearBindings();
    // Fills the sheet with the bound row sets into the report and shows its pages.
    void Refresh();
    // The same from another sheet (a filled copy of the template); the template stays as it is.
    void Refresh(const RptSheet &from);
    const RptRenderer &Report() const { return *mReport; }

    // ---- modes ----
    // Editable: the sheet is shown for design; otherwise the report's pages.
    bool Editable() const { return mEditable; }
    void SetEditable(bool on);
    RptDesignView &Designer() { return *mDesigner; }
    QPrintPreviewWidget &Preview() { return *mPreview; }

    // ---- clipboard (design) ----
    // The selected cells' texts as tab-separated lines; Cut also empties them; Paste writes the
    // clipboard's lines from the current cell on (as far as the sheet reaches).
    void OnCut();
    void OnCopy();
    void OnPaste();

    // ---- output ----
    bool Print(QPrinter &printer, QString *error = nullptr) const;
    bool ExportXlsx(const QString &path, QString *error = nullptr) const;

signals:
    // The current cell of the designer moved (a cell is about to be worked on).
    void CellChanged();
    // The user typed into a cell or resized a line.
    void Edited();

private:
    RptSheet mSheet;
    std::unique_ptr<RptRenderer> mReport;
    const Recordset *mMaster = nullptr;
    const Recordset *mDetail = nullptr;
    QString mFileName;
    bool mModified = false;
    bool mEditable = false;
    QStackedWidget *mStack = nullptr;
    RptDesignView *mDesigner = nullptr;
    QPrintPreviewWidget *mPreview = nullptr;
};

} // namespace rpt
