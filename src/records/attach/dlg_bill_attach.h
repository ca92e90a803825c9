#pragma once
// The attachments of one saved bill ("附件"): the attachment panel over the bill kind's
// attachment table (its header table's name followed by "FJ"), opened for a bill type and a
// bill ID. A bill not yet saved (ID 0) lists nothing and refuses additions.

#include <QDialog>

class AttachmentPanel;

class dlgBillAttach : public QDialog
{
    Q_OBJECT
public:
    explicit dlgBillAttach(QWidget *parent = nullptr);

    // Shows the stored attachments of bill `billID` of type `orderType`.
    void Init(int orderType, qint64 billID);

    AttachmentPanel *panel = nullptr;
};

namespace mdlDraw {

// The attachment table of a bill type ("" for a type without a header table).
QString BillAttachTable(int orderType);
// Opens the attachments of bill `billID` of type `orderType` modally over `parent`.
void ShowBillAttachments(QWidget *parent, int orderType, qint64 billID);

} // namespace mdlDraw
