// The tree picker opened from a window's group button, answering through SetControlText.
#include "trees_fixture.h"

#include "fields/trees/dlg_tree.h"
#include "testkit/when_modal.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

using testkit::WhenModal;

// A record form with a group field and its "..." button, as the record windows will have.
class GroupForm : public QWidget
{
    Q_OBJECT
public:
    GroupForm()
    {
        cmdGroup = new QPushButton(QStringLiteral("..."), this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(cmdGroup);
        // The lambda reads groupID and allRight at the moment of the click, so a test may set them
        // after the form is made.
        connect(cmdGroup, &QPushButton::clicked, this,
                [this] { mdlDoc::ShowTreePick(this, 0, groupID, QStringLiteral("Pub_CJGroup"), allRight); });
    }
    QPushButton *cmdGroup;
    qint64 groupID = 0;
    int allRight = 0;
    // Counts the answers, which tells a picker left by Exit from one that answered with group 0.
    int calls = 0;
    QString groupText;

public slots:
    // The answer overwrites groupID, so the next click passes it on as the current group.
    void SetControlText(const QString &, const QString &text, qint64 id)
    {
        ++calls;
        groupText = text;
        groupID = id;
    }
};

class TreePicker : public TreesTest
{
protected:
    void SetUp() override
    {
        TreesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each entry is ID, parent, name and OrderNo. Group 15 lies under 14, 13 and 1, deep
        // enough to show whether the picker opens the path to a group.
        groups({{1, 0, "所有", 0}, {12, 1, "食品", 0}, {13, 1, "饮料", 1}, {14, 13, "果汁", 0}, {15, 14, "橙汁", 0}});
        glngPermUserID = glngUserID;
    }
    // Picks the node `key` in the next picker (or presses Exit for an empty key); `shown`
    // receives the key of the node selected when it opened.
    static void pick(const QString &key, QString *shown = nullptr, bool *stayed = nullptr)
    {
        // Has to be set up before the click, which does not return until the picker is closed. The
        // key is captured by value because pick() is over by then; shown and stayed must outlive
        // the click.
        WhenModal<dlgTree>([key, shown, stayed](dlgTree *d) {
            if (shown)
                *shown = d->treeGroup->SelectedItem() ? d->treeGroup->SelectedItem()->Key() : QString();
            if (key.isEmpty()) {
                d->tbrGroup_ButtonClick(QStringLiteral("Exit"));
                return;
            }
            // The root is opened first so that a key below it can be found.
            d->treeGroup->Node(QStringLiteral("1K"))->SetExpanded(true);
            d->treeGroup->SetSelectedItem(d->treeGroup->Node(key));
            d->tbrGroup_ButtonClick(QStringLiteral("Sel"));
            if (stayed)
                *stayed = d->isVisible();
            // A refused choice leaves the picker open, and the click would then never return.
            if (d->isVisible())
                d->tbrGroup_ButtonClick(QStringLiteral("exit"));
        });
    }
};

// The right is checked again when a group is chosen, not only when the tree is filled. The refused
// double-click must neither close the picker nor call the form, so only the second one is counted.
TEST_P(TreePicker, OutsideTheUsersGroupsIsRefusedAndThePickerStays)
{
    grant(glngUserID, 105014, QStringLiteral("|1|12|13|"));
    GroupForm form;
    // the rights narrow while the picker is open: the root is shown but may not be chosen
    WhenModal<dlgTree>([this](dlgTree *d) {
        // Takes group 1 out of the list after the tree has already been loaded with it.
        exec(QStringLiteral("UPDATE Sys_Permission SET PermString = '|12|13|' WHERE RoleID = 105014"));
        d->treeGroup->SetSelectedItem(d->treeGroup->Node(QStringLiteral("1K")));
        d->treeGroup_DblClick();
        EXPECT_TRUE(d->isVisible());
        d->treeGroup->Node(QStringLiteral("1K"))->SetExpanded(true);
        d->treeGroup->SetSelectedItem(d->treeGroup->Node(QStringLiteral("13K")));
        d->treeGroup_DblClick();
    });
    form.cmdGroup->click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("用户无法操作分组[所有],请选择该分组子节点，重试！"));
    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(form.groupID, 13);
    EXPECT_EQ(form.groupText, QStringLiteral("饮料"));
}

TEST_P(TreePicker, ExitCallsNothingAndTheCurrentGroupOpensSelected)
{
    GroupForm form;
    form.groupID = 15;
    QString shown;
    pick(QString(), &shown);
    form.cmdGroup->click();
    // The current group is three levels below the root, so its ancestors had to be opened to
    // select it.
    EXPECT_EQ(shown, QStringLiteral("15K"));
    EXPECT_EQ(form.calls, 0);

    form.allRight = 1;
    // Starts as true, so the check fails if the handler never ran.
    bool stayed = true;
    pick(QStringLiteral("1K"), nullptr, &stayed);
    form.cmdGroup->click();
    EXPECT_FALSE(stayed);
    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(form.groupID, 1);
}

TEST_P(TreePicker, ARestrictedUserWithoutTheRootSeesNothingAndSelPassesZero)
{
    // The list holds 12 and 13 but not their parent 1, and the tree stays empty.
    grant(glngUserID, 105014, QStringLiteral("|12|13|"));
    GroupForm form;
    WhenModal<dlgTree>([](dlgTree *d) {
        EXPECT_EQ(d->treeGroup->Count(), 0);
        d->tbrGroup_ButtonClick(QStringLiteral("Sel"));
    });
    // A value other than 0, so the 0 below can only come from the answer.
    form.groupID = 99;
    form.cmdGroup->click();
    EXPECT_EQ(form.calls, 1);
    EXPECT_EQ(form.groupID, 0);
    EXPECT_EQ(form.groupText, QString());
}

INSTANTIATE_ENGINES(TreePicker);

} // namespace

#include "dlg_tree_test.moc"
