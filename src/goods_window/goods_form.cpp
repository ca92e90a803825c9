/*
 * Shows a modal dialog that adds, copies or changes one goods row of Pub_CJB. The inputs are built
 * at run time from stored field definitions, and SerialAdoRs moves values between them and the
 * recordset: true fills the inputs, false writes them back. Run opens the dialog and returns the
 * saved ID, or 0 when it is cancelled. The recordset the constructor leaves in mRs is the one Save
 * writes to, so the constructor's last query decides what a save acts on.
 */
#include "goods_window/goods_form.h"

#include "core/edit_versions.h"
#include "core/globals.h"
#include "fields/control_items.h"
#include "fields/entry_fields.h"
#include "fields/field_binding.h"
#include "goods/goods_edits.h"
#include "platform/db/dbtool.h"
#include "platform/db/recordset.h"
#include "platform/sys/feedback.h"
#include "platform/sys/runtime.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The field rows of the goods' record type, with its layout numbers.
std::unique_ptr<Recordset> fieldRows()
{
    if (!gDbSys)
        return nullptr;
    // The join repeats the layout numbers on every field row, so one recordset carries both.
    return gDbSys->OpenRecordset(
        QStringLiteral("SELECT L.lblWidth, L.ColWidth, L.RowHeight, L.SpaceColWidth, L.SpaceRowHeight, F.* FROM "
                       "DBTblList AS L INNER JOIN DBTblField AS F ON L.ID = F.ObjID WHERE L.GridType = 4 "
                       "ORDER BY F.Row, F.Col"));
}

} // namespace

GoodsForm::GoodsForm(QWidget *parent, DbTool &db, int oper, int groupID, int recordID)
    : QDialog(parent), mDb(db), mOper(oper), mGroupID(groupID)
{
    setObjectName(QStringLiteral("dlgInputEx"));
    setWindowTitle(oper == 3 ? QStringLiteral("修改商品资料") : QStringLiteral("增加商品资料"));
    auto *layout = new QVBoxLayout(this);
    mFrame = new QWidget(this);
    layout->addWidget(mFrame, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("cmdSave"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Enter in an input could press a button, since QDialog push buttons are
    // auto-default.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    mItems = new ControlItems(this);
    mItems->SetForm(this, mFrame);
    if (auto defs = fieldRows(); defs && defs->RecordCount() > 0) {
        defs->MoveFirst();
        mdlControl::InitControls(*mItems, *defs);
    }
    int right = 0, bottom = 0;
    for (QWidget *w : mFrame->findChildren<QWidget *>()) {
        right = std::max(right, w->geometry().right());
        bottom = std::max(bottom, w->geometry().bottom());
    }
    // Leaves a margin of 12 past the furthest edges: a rightmost edge at 400 gives a minimum width
    // of 412.
    mFrame->setMinimumSize(right + 12, bottom + 12);

    // Operation 2 starts blank, so it looks up -1 instead of the caller's record.
    const int sourceID = oper == 2 ? -1 : recordID;
    mRs = mDb.OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"), {sourceID});
    // Save tests for the null recordset and reports the database error then.
    if (!mRs)
        return;
    if (oper == 3 && mRs->RecordCount() > 0) {
        mRs->MoveFirst();
        mOldCode = mRs->Text(QStringLiteral("Code"));
        mdlControl::SerialAdoRs(mItems, mRs.get(), true);
        return;
    }
    // A copy shows the source row's values but clears the code. It then falls through to the query
    // for ID -1, so saving adds a row and leaves the source alone.
    if (oper == 8 && mRs->RecordCount() > 0) {
        mRs->MoveFirst();
        mdlControl::SerialAdoRs(mItems, mRs.get(), true);
        if (ControlItem *code = mItems->GetItem(QStringLiteral("Code")))
            code->SetText(QString());
    }
    mRs = mDb.OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"), {-1});
}

GoodsForm::~GoodsForm() = default;

int GoodsForm::Run(QWidget *parent, DbTool &db, int oper, int groupID, int recordID)
{
    GoodsForm form(parent, db, oper, groupID, recordID);
    if (form.exec() != QDialog::Accepted)
        return 0;
    return form.SavedID();
}

bool GoodsForm::Save()
{
    if (!mRs) {
        ui::Tell(QStringLiteral("保存失败：") + mDb.LastError(), ui::vbExclamation);
        return false;
    }
    const bool adding = mOper != 3;
    if (adding) {
        // A row already begun is reused, not added twice.
        if (!mRs->IsEditing())
            mRs->AddNew();
        mRs->SetValue(QStringLiteral("GroupID"), mGroupID);
        mRs->SetValue(QStringLiteral("BillMan"), gstrUserName);
        mRs->SetValue(QStringLiteral("BillDate"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    mdlControl::SerialAdoRs(mItems, mRs.get(), false);
    QString message;
    // An edit passes the code as it was read at opening, even if the user has typed another.
    if (!mdlMtl::SaveMtlRecord(mDb, *mRs, adding ? QString() : mOldCode, message)) {
        mRs->CancelUpdate();
        // A failed save reads the row again, so the next attempt starts from what is stored; a
        // goods another workstation changed meanwhile keeps the version this form read, so the
        // form cannot save over that change until the goods is opened again.
        if (!mdlVersion::IsRefusal(message)) {
            const int id = adding ? -1 : int(vb::Val(mRs->Text(QStringLiteral("ID"))));
            // Only the recordset is replaced; the inputs keep what the user typed, and the next
            // attempt writes them again.
            mRs = mDb.OpenRecordset(QStringLiteral("SELECT * FROM Pub_CJB WHERE ID = ?"), {id});
            if (mRs && mRs->RecordCount() > 0)
                mRs->MoveFirst();
        }
        ui::Tell(message, ui::vbExclamation);
        return false;
    }
    // For an added goods this relies on the ID being in the recordset once SaveMtlRecord has
    // succeeded.
    mSavedID = int(vb::Val(mRs->Text(QStringLiteral("ID"))));
    return true;
}
