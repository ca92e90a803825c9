// Adding a node to a tree dictionary through the record dialog the program joins to the
// dictionary editor, on both engines: the code and name typed there become a node under the
// chosen one; a cancelled dialog adds nothing.

#include "designers/designers_fixture.h"

#include "app/program_registration.h"
#include "fields/control_item.h"
#include "fields/control_items.h"
#include "records/dialog/dlg_input_ex.h"
#include "testkit/when_modal.h"

namespace {

// Runs each test body once per parameter of the fixture.
class TreeDictionaryNodes : public DesignersTest
{
};

TEST_P(TreeDictionaryNodes, ANodeTypedInTheRecordDialogGoesUnderTheChosenNode)
{
    RegisterTreeNodeRecords();
    dlgTypeSet &w = open(QStringLiteral("13K"));
    w.WinCmdMsg(15);
    w.tbrTop_ButtonClick(QStringLiteral("Add"));
    // The single node after Add is the tree's root, addressed as Node(1) from here on; both later
    // AddChild commands go under it.
    ASSERT_EQ(w.treeRight->Count(), 1);
    // A missing row converts to 0, so the check below stops the test before a meaningless parent
    // ID is compared at the end.
    const qint64 root = value(QStringLiteral("SELECT ID FROM Pub_TypeDetail WHERE ObjID = 13 AND Name = '所有'")).toLongLong();
    ASSERT_GT(root, 0);
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail")).toInt();

    // Cancelled: nothing stored, no node.
    testkit::WhenModal<dlgInputEx>([](dlgInputEx *d) { d->reject(); });
    w.treeRight->SetSelectedItem(w.treeRight->Node(1));
    w.tbrTop_ButtonMenuClick(QStringLiteral("AddChild"));
    EXPECT_EQ(w.treeRight->Count(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail")).toInt(), before);

    // Filled inside the dialog handler, so it stays empty if the dialog never appears, and the
    // comparison below then fails too.
    QStringList fields;
    // Set up before the menu click, because the click does not return while the modal dialog is
    // open.
    testkit::WhenModal<dlgInputEx>([&, this](dlgInputEx *d) {
        for (ControlItem *item : d->Items()->Items())
            fields << item->FieldName;
        d->SetFieldText(QStringLiteral("Code"), QStringLiteral("01"));
        d->SetFieldText(QStringLiteral("Name"), QStringLiteral("华东"));
        d->tbrTop_ButtonClick(QStringLiteral("OK"));
        // A dialog still visible after OK has refused the save. Rejecting it lets the menu click
        // return, so the test reports the last message instead of hanging.
        if (d->isVisible()) {
            ADD_FAILURE() << "not saved: " << dialogs.lastMessage().toStdString();
            d->reject();
        }
    });
    w.treeRight->SetSelectedItem(w.treeRight->Node(1));
    w.tbrTop_ButtonMenuClick(QStringLiteral("AddChild"));
    EXPECT_EQ(fields, (QStringList{QStringLiteral("Code"), QStringLiteral("Name")}));
    // The selection is expected to have moved from the root to the new node; the assertion
    // protects the dereferences that follow.
    ASSERT_NE(w.treeRight->SelectedItem(), nullptr);
    // Code and name are joined by a bar: "01" and "华东" give "01|华东".
    EXPECT_EQ(w.treeRight->SelectedItem()->Text(), QStringLiteral("01|华东"));
    EXPECT_EQ(w.treeRight->SelectedItem()->Parent(), w.treeRight->Node(1));
    EXPECT_EQ(value(QStringLiteral("SELECT ParentID FROM Pub_TypeDetail WHERE Code = '01' AND Name = '华东'")).toLongLong(),
              root);
    EXPECT_EQ(value(QStringLiteral("SELECT ObjID FROM Pub_TypeDetail WHERE Code = '01' AND Name = '华东'")).toInt(), 13);
}

INSTANTIATE_ENGINES(TreeDictionaryNodes);

} // namespace
