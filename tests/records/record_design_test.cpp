// The record dialog's "设计" on both engines: the metadata designer opens on the dialog's record
// type, and a template added there is offered by the dialog after OK, the earlier choice kept.

#include "records/records_fixture.h"

#include "core/globals.h"
#include "designers/dlg_db_style.h"
#include "platform/grid/flexgrid.h"
#include "shell/nav_registry.h"
#include "testkit/when_modal.h"
#include "users/right_check.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class RecordDesign : public RecordTest
{
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The designer is the administrator's: no rights left over from elsewhere.
        gdicUserPerm.Clear();
        mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [](QWidget *owner) { return new dlgDBStyle(owner); });
        savedRpt = gstrDftPathRpt;
        gstrDftPathRpt = reports.path();
    }
    void TearDown() override
    {
        mdlNav::UnregisterWindow(QStringLiteral("dlgDBStyle"));
        gstrDftPathRpt = savedRpt;
        RecordTest::TearDown();
    }
    QTemporaryDir reports;
    QString savedRpt;
};

TEST_P(RecordDesign, ATemplateAddedInTheDesignerIsOfferedAfterOK)
{
    auto d = open(2, 2601, QStringLiteral("Pub_Customer"), -1, 2);
    ASSERT_EQ(d->cmbFile->count(), 1);
    const QString before = d->cmbFile->currentText();
    const QString chosen = reports.filePath(QStringLiteral("客户卡片.tab"));
    {
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("template");
    }
    QString category;
    int shownType = 0;
    testkit::WhenModal<dlgDBStyle>([&](dlgDBStyle *s) {
        category = s->cmbType->currentText();
        shownType = s->GetSelObj();
        s->tbrTop_ButtonClick(QStringLiteral("Add"));
        FlexGrid &g = *s->grdProp;
        dialogs.answerFile(chosen);
        s->grdProp_CellButtonClick(g.Row(), g.ColIndex(u"FileName"));
        s->tbrToolBar_ButtonClick(QStringLiteral("OK"));
    });
    d->tbrTop_ButtonClick(QStringLiteral("Design"));
    EXPECT_EQ(category, QStringLiteral("进销存管理"));
    EXPECT_EQ(shownType, 2601);
    ASSERT_EQ(d->cmbFile->count(), 2);
    EXPECT_GE(d->cmbFile->findText(QStringLiteral("客户卡片")), 0);
    EXPECT_EQ(d->cmbFile->currentText(), before);

    // Close changes nothing; without the design right the designer stays shut.
    testkit::WhenModal<dlgDBStyle>([](dlgDBStyle *s) { s->tbrToolBar_ButtonClick(QStringLiteral("Close")); });
    d->tbrTop_ButtonClick(QStringLiteral("Design"));
    EXPECT_EQ(d->cmbFile->count(), 2);
    perm(d->GetMsgID(), QStringLiteral("AAAAA"));
    int made = 0;
    mdlNav::RegisterWindow(QStringLiteral("dlgDBStyle"), [&made](QWidget *) {
        ++made;
        return nullptr;
    });
    d->tbrTop_ButtonClick(QStringLiteral("Design"));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("您没有权限执行此项操作，需要获得相应的操作执行权限！"));
}

} // namespace

INSTANTIATE_ENGINES(RecordDesign);
