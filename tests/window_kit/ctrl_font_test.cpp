// The interface font size on the kinds of control of a window.

#include "core/globals.h"
#include "core/mdl_reg.h"
#include "platform/grid/flexgrid.h"
#include "window_kit/form_pos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Builds one window with captions, text boxes, lists, a toolbar, a frame and a tab page, so that
// controls at several depths can be checked after the size is applied. The size itself is a
// global, which the constructor saves and the destructor puts back for later tests.
class CtrlFont : public ::testing::Test
{
protected:
    CtrlFont()
    {
        saved = gstrSysFontSize;
        QFont design = form.font();
        // The controls get 9 points by inheriting from the window and have no font of their own.
        // The WA_SetFont checks below rely on that.
        design.setPointSize(9);
        form.setFont(design);
        label = new QLabel(QStringLiteral("名称"), &form);
        edit = new QLineEdit(&form);
        combo = new QComboBox(&form);
        grid = new FlexGrid(&form);
        toolbar = new QToolBar(&form);
        // The action makes the toolbar create a button, which gives the button check something to
        // look at.
        toolbar->addAction(QStringLiteral("增加"));
        frame = new QGroupBox(QStringLiteral("选项"), &form);
        inFrame = new QLineEdit(frame);
        option = new QRadioButton(QStringLiteral("男"), frame);
        tabs = new QTabWidget(&form);
        // Created without a parent, since addTab hands the page over to the tab widget.
        auto *page = new QWidget;
        pageLabel = new QLabel(QStringLiteral("页"), page);
        pageEdit = new QLineEdit(page);
        tabs->addTab(page, QStringLiteral("基本"));
        tree = new QTreeWidget(&form);
    }
    ~CtrlFont() override { gstrSysFontSize = saved; }

    void apply(const char *size)
    {
        gstrSysFontSize = QString::fromLatin1(size);
        mdlReg::LoadCtrlFont(&form);
    }

    QWidget form;
    // Plain pointers are enough here: the controls belong to the window through their Qt parents
    // and go with it.
    QLabel *label, *pageLabel;
    QLineEdit *edit, *inFrame, *pageEdit;
    QComboBox *combo;
    FlexGrid *grid;
    QToolBar *toolbar;
    QGroupBox *frame;
    QRadioButton *option;
    QTabWidget *tabs;
    QTreeWidget *tree;
    QString saved;
};

TEST_F(CtrlFont, LargeSizeEnlargesCaptionsAndListsButNotTextBoxesOrToolbars)
{
    apply("LargeSize");
    for (const QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(grid), static_cast<QWidget *>(frame),
                             static_cast<QWidget *>(option), static_cast<QWidget *>(pageLabel),
                             static_cast<QWidget *>(tabs->tabBar()), static_cast<QWidget *>(tree)})
        EXPECT_EQ(w->font().pointSize(), 13) << w->metaObject()->className();
    // inFrame lies in a frame that now has 13 points, and Qt passes a parent's font down to its
    // children. It stays at 9 only if the text box is given its design size back or is kept apart
    // from the frame's font.
    for (const QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(combo), static_cast<QWidget *>(inFrame),
                             static_cast<QWidget *>(pageEdit), static_cast<QWidget *>(tabs), static_cast<QWidget *>(&form)})
        EXPECT_EQ(w->font().pointSize(), 9) << w->metaObject()->className();
    // The toolbar and its buttons keep their design font.
    EXPECT_EQ(toolbar->font().pointSize(), 9);
    for (const QToolButton *b : toolbar->findChildren<QToolButton *>())
        EXPECT_EQ(b->font().pointSize(), 9);
    // The flag is set once a widget gets a font of its own, so false shows that the toolbar was
    // left alone and not just set to 9 again.
    EXPECT_FALSE(toolbar->testAttribute(Qt::WA_SetFont));
}

TEST_F(CtrlFont, MiddleThenNormalReturnsAnOpenWindowToItsDesign)
{
    apply("MiddleSize");
    EXPECT_EQ(label->font().pointSize(), 11);
    EXPECT_EQ(grid->font().pointSize(), 11);
    apply("NormalSize");
    for (const QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(grid), static_cast<QWidget *>(frame),
                             static_cast<QWidget *>(inFrame), static_cast<QWidget *>(option)}) {
        EXPECT_EQ(w->font().pointSize(), 9) << w->metaObject()->className();
        EXPECT_FALSE(w->testAttribute(Qt::WA_SetFont)) << w->metaObject()->className();
    }
    // Inherited again: the window's own font reaches them.
    QFont bigger = form.font();
    // 10 is none of the sizes used so far, so the controls can only have it from the window.
    bigger.setPointSize(10);
    form.setFont(bigger);
    EXPECT_EQ(inFrame->font().pointSize(), 10);
    EXPECT_EQ(label->font().pointSize(), 10);
}

TEST_F(CtrlFont, NormalSizeLeavesANewWindowAlone)
{
    QFont own = label->font();
    // 15 points stand for a font set on purpose. Without an earlier enlargement there is nothing
    // to undo, so the normal size must not reset it.
    own.setPointSize(15);
    label->setFont(own);
    apply("NormalSize");
    EXPECT_EQ(label->font().pointSize(), 15);
    EXPECT_EQ(grid->font().pointSize(), 9);
}

TEST_F(CtrlFont, AGridHandedOverAloneTakesTheSize)
{
    gstrSysFontSize = QStringLiteral("LargeSize");
    // Only the grid is passed, so the label in the same window stays at its design size.
    mdlReg::LoadCtrlFont(grid);
    EXPECT_EQ(grid->font().pointSize(), 13);
    EXPECT_EQ(label->font().pointSize(), 9);
}

} // namespace
