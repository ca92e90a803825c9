// The attachments of a saved bill through the bill window's "附件" button, both engines: a file
// added in the attachment dialog is listed, the reopened bill lists it, and with the local copy
// gone "查看" writes it back byte for byte from the account set and hands it to the opener.

#include "bill_window_fixture.h"

#include "bills/model/cls_order.h"
#include "core/globals.h"
#include "platform/ui/dialogs.h"
#include "records/attach/attachment_panel.h"
#include "records/attach/dlg_bill_attach.h"
#include "testkit/when_modal.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class BillAttachments : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(photos.isValid() && sources.isValid());
        savedPhoto = gstrDftPathPhoto;
        gstrDftPathPhoto = photos.path();
    }
    void TearDown() override
    {
        gstrDftPathPhoto = savedPhoto;
        BillWindowTest::TearDown();
    }

    // A window on the stored sales issue "XSCK-1".
    dlgOrder *openIssue()
    {
        auto order = std::make_unique<clsOrder>();
        order->SetOrderType(41);
        order->Code = QStringLiteral("XSCK-1");
        dlgOrder *w = open(41, 1084, order.get());
        orders.push_back(std::move(order));
        return w;
    }

    // Clicks "附件" on `w` and runs `act` in the attachment dialog, which is closed afterwards.
    static void inAttachments(dlgOrder &w, const std::function<void(AttachmentPanel &)> &act)
    {
        bool ran = false;
        testkit::WhenModal<dlgBillAttach>([&](dlgBillAttach *d) {
            act(*d->panel);
            ran = true;
            d->reject();
        });
        w.ButtonClick(QStringLiteral("Attach"));
        EXPECT_TRUE(ran);
    }

    QTemporaryDir photos, sources;
    std::vector<std::unique_ptr<clsOrder>> orders;

private:
    QString savedPhoto;
};

TEST_P(BillAttachments, AddedFileIsListedAfterReopeningAndRestoredByteForByte)
{
    exec(QStringLiteral("INSERT INTO JXC_IOCK (ID, Code, OrderType, Customer, CustomerCode, OutCK, BillDate) "
                        "VALUES (7, 'XSCK-1', 41, '客户乙', 'C001', '总仓', '2026-03-02 09:00:00')"));
    QByteArray bytes(10000, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 13 + 5) % 256);
    const QString chosen = QDir(sources.path()).filePath(QStringLiteral("发票.pdf"));
    {
        QFile f(chosen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    dlgOrder *w = openIssue();
    ASSERT_EQ(w->Order()->ID, 7);
    QStringList listed;
    inAttachments(*w, [&](AttachmentPanel &panel) {
        dialogs.answerFiles({chosen});
        dialogs.answerInput(QStringLiteral("销售发票"));
        panel.tbrPropEx_ButtonClick(QStringLiteral("Add"));
        for (int i = 0; i < panel.lstProp->count(); ++i)
            listed << panel.lstProp->item(i)->text();
    });
    EXPECT_EQ(listed, QStringList{QStringLiteral("销售发票")});
    EXPECT_EQ(db().Scalar(QStringLiteral("SELECT ContB FROM JXC_IOCKFJ WHERE ObjID = 7")).toByteArray(), bytes);

    // The bill opened again lists what is stored; the local copy removed, "查看" restores it.
    dlgOrder *again = openIssue();
    const QString copy = db().Scalar(QStringLiteral("SELECT FilePath FROM JXC_IOCKFJ WHERE ObjID = 7")).toString();
    ASSERT_TRUE(copy.startsWith(photos.path())) << copy.toStdString();
    ASSERT_TRUE(QFile::remove(copy));
    QStringList relisted;
    inAttachments(*again, [&](AttachmentPanel &panel) {
        for (int i = 0; i < panel.lstProp->count(); ++i)
            relisted << panel.lstProp->item(i)->text();
        panel.lstProp->setCurrentRow(0);
        panel.tbrPropEx_ButtonClick(QStringLiteral("Find"));
    });
    EXPECT_EQ(relisted, QStringList{QStringLiteral("销售发票")});
    ASSERT_FALSE(dialogs.shown().isEmpty());
    const ui::ShownDialog &opened = dialogs.shown().last();
    ASSERT_EQ(opened.kind, ui::DialogKind::Shell) << opened.prompt.toStdString();
    EXPECT_EQ(opened.prompt, copy);
    EXPECT_EQ(readFile(copy), bytes);
}

INSTANTIATE_ENGINES(BillAttachments);
