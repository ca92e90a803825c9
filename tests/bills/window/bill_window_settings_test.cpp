// The bill window's remembered choices, offscreen on both engines: the print options and the
// front desk's options kept per bill kind, the multi-unit switch with the auxiliary-unit columns
// of every line layout, the codes of the desk's tree, and the sizes of the panes the user drags.

#include "front_desk_fixture.h"

#include "bills/window/order_front_desk.h"
#include "bills/window/order_panes.h"
#include "core/globals.h"
#include "core/mdl_reg.h"

#include <QCheckBox>
#include <QSplitter>
#include <QTreeWidget>

#include <functional>

// Lists of texts print as their texts in failure messages.
static void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}

namespace {

using namespace frontdesk;

const QStringList kUnitCols = {QStringLiteral("FZUnit"),  QStringLiteral("UAmount1"), QStringLiteral("UAmount2"),
                               QStringLiteral("UBAmount"), QStringLiteral("UPrice1"),  QStringLiteral("UPrice2")};

class BillWindowSettings : public FrontDeskWindow
{
protected:
    void SetUp() override
    {
        FrontDeskWindow::SetUp();
        savedUseFZUnit = glngUseFZUnit;
        glngUseFZUnit = 0;
    }
    void TearDown() override
    {
        glngUseFZUnit = savedUseFZUnit;
        FrontDeskWindow::TearDown();
    }

    static QCheckBox *box(dlgOrder &w, const QString &name)
    {
        return w.findChild<QCheckBox *>(name);
    }

    // Which of the auxiliary-unit columns `grid` hides, as "key:1" or "key:0"; "key:-" when absent.
    static QStringList unitColsHidden(const FlexGrid &grid)
    {
        QStringList out;
        for (const QString &key : kUnitCols) {
            const int c = grid.ColIndex(key);
            out << key + (c < 0 ? QStringLiteral(":-") : grid.ColHidden(c) ? QStringLiteral(":1") : QStringLiteral(":0"));
        }
        return out;
    }
    static QStringList allUnitCols(const char *state)
    {
        QStringList out;
        for (const QString &key : kUnitCols)
            out << key + QLatin1Char(':') + QLatin1String(state);
        return out;
    }

    int savedUseFZUnit = 0;
};

// Each choice is kept under the window's name, its word and the bill kind, and the next window of
// the kind shows it; taken back, it is taken back in the next window too.
TEST_P(BillWindowSettings, EachChoiceSurvivesClosingAndReopeningTheWindow)
{
    const clsHotel room = seat(QStringLiteral("101"));
    struct Case {
        const char *word;
        QString box;
        int deskOp;  // 0 an ordinary sales issue
        bool dft;
    };
    const Case cases[] = {
        {"PrintDirect", QStringLiteral("chkPriintDirect"), 0, false},
        {"PrintMergeCode", QStringLiteral("chkMergeCode"), 0, false},
        {"PrintGroup", QStringLiteral("chkPrintGroup"), 1162, false},
        {"BCard", QStringLiteral("chkBCard"), 1162, false},
        {"chkPrintOrder", QStringLiteral("chkPrintOrder"), 1162, false},
        {"ShowCode", QStringLiteral("chkShowCode"), 1162, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const auto window = [&] { return c.deskOp ? openDesk(room, c.deskOp) : open(41, 1084); };
        dlgOrder *w = window();
        QCheckBox *b = box(*w, c.box);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isChecked(), c.dft);
        const QString key = QStringLiteral("dlgOrder") + QLatin1String(c.word) + QString::number(w->KindID());
        for (const bool value : {!c.dft, c.dft}) {
            b->setChecked(value);
            w->close();
            EXPECT_EQ(mdlReg::GetRegSetting(key).toInt(), value ? 1 : 0) << key.toStdString();
            w = window();
            b = box(*w, c.box);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->isChecked(), value);
        }
        w->close();
    }
}

// "多单位" shows the auxiliary-unit columns of the lines and their totals, keeping the typed lines,
// in this window and in every later window of any kind; taken back, it hides them again.
TEST_P(BillWindowSettings, TheMultiUnitSwitchShowsAndHidesTheAuxiliaryUnitColumns)
{
    dlgOrder *w = open(41, 1084);
    QCheckBox *units = box(*w, QStringLiteral("chkFZUnit"));
    ASSERT_NE(units, nullptr);
    EXPECT_TRUE(units->isVisibleTo(w));
    EXPECT_FALSE(units->isChecked());
    EXPECT_EQ(unitColsHidden(*w->grdPage), allUnitCols("1"));
    typeLines(*w, {{QStringLiteral("G01"), 2}});
    const int code = w->grdPage->ColIndex(u"CLCode");

    units->setChecked(true);
    EXPECT_EQ(unitColsHidden(*w->grdPage), allUnitCols("0"));
    EXPECT_EQ(unitColsHidden(*w->grdSum), allUnitCols("0"));
    EXPECT_EQ(w->grdPage->TextMatrix(w->grdPage->FixedRows(), code), QStringLiteral("G01"));
    EXPECT_EQ(glngUseFZUnit, 1);
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("UseFZUnit")).toInt(), 1);
    w->close();

    // Another kind's window opens with the columns shown and the switch on.
    dlgOrder *receipt = open(31, 1080);
    units = box(*receipt, QStringLiteral("chkFZUnit"));
    ASSERT_NE(units, nullptr);
    EXPECT_TRUE(units->isChecked());
    EXPECT_EQ(unitColsHidden(*receipt->grdPage), allUnitCols("0"));
    units->setChecked(false);
    EXPECT_EQ(unitColsHidden(*receipt->grdPage), allUnitCols("1"));
    EXPECT_EQ(unitColsHidden(*receipt->grdSum), allUnitCols("1"));
    EXPECT_EQ(mdlReg::GetRegSetting(QStringLiteral("UseFZUnit")).toInt(), 0);
    receipt->close();
    EXPECT_EQ(unitColsHidden(*open(41, 1084)->grdPage), allUnitCols("1"));

    // The front desk has no auxiliary units.
    EXPECT_FALSE(box(*openDesk(seat(QStringLiteral("101")), 1162), QStringLiteral("chkFZUnit"))->isVisibleTo(windows.back().get()));
}

// "显示编码" puts the code before the name of the desk tree's goods, at once and in the next
// window; a goods shown without its code is still taken by its code.
TEST_P(BillWindowSettings, ShowCodeDecidesWhetherTheDeskTreeShowsCodes)
{
    exec(QStringLiteral("INSERT INTO Pub_CJGroup (ID, ParentID, Code, Name, OrderNo) VALUES (901, 0, '01', '酒水', 0)"));
    exec(QStringLiteral("UPDATE Pub_CJB SET GroupID = 901, Name = '啤酒' WHERE Code = 'G01'"));
    const auto goodsText = [](OrderFrontDesk &desk) {
        const auto found = desk.treeNavigate->findItems(QStringLiteral("01|酒水"), Qt::MatchExactly);
        if (found.size() != 1)
            return QStringLiteral("no group");
        found.first()->setExpanded(true);
        return found.first()->childCount() > 0 ? found.first()->child(0)->text(0) : QStringLiteral("no goods");
    };
    dlgOrder *w = openDesk(clsHotel(), 1180);
    OrderFrontDesk *desk = OrderFrontDesk::Of(*w);
    EXPECT_TRUE(desk->chkShowCode->isVisibleTo(w));
    EXPECT_EQ(goodsText(*desk), QStringLiteral("G01|啤酒[11]"));
    desk->chkShowCode->setChecked(false);
    EXPECT_EQ(goodsText(*desk), QStringLiteral("啤酒[11]"));
    w->close();

    w = openDesk(clsHotel(), 1180);
    desk = OrderFrontDesk::Of(*w);
    EXPECT_FALSE(desk->chkShowCode->isChecked());
    EXPECT_EQ(goodsText(*desk), QStringLiteral("啤酒[11]"));
    take(*desk, QStringLiteral("01|酒水"));
    const int code = w->grdPage->ColIndex(u"Code");
    ASSERT_GT(code, 0);
    EXPECT_EQ(w->grdPage->TextMatrix(w->grdPage->FixedRows(), code), QStringLiteral("G01"));
    desk->chkShowCode->setChecked(true);
    EXPECT_EQ(goodsText(*desk), QStringLiteral("G01|啤酒[11]"));
}

// The header's height, the width of the per-unit code pane and the width of the desk's pick pane
// come back in the next window of the kind as the user dragged them.
TEST_P(BillWindowSettings, DraggedPaneSizesComeBack)
{
    struct Case {
        const char *pane;
        std::function<dlgOrder *()> window;
        // The splitter and the pane's index in it.
        std::function<std::pair<QSplitter *, int>(dlgOrder &)> find;
    };
    const auto codePane = [](dlgOrder &w) {
        QSplitter *s = w.Codes().Split();
        return std::pair{s, s->indexOf(w.findChild<QWidget *>(QStringLiteral("frameDetail")))};
    };
    const Case cases[] = {
        {"header", [&] { return open(41, 1084); },
         [](dlgOrder &w) { return std::pair{OrderPanes::Of(w)->elcMain, 0}; }},
        {"codes", [&] {
             dlgOrder *w = open(41, 1084);
             box(*w, QStringLiteral("chkShowFZInPut"))->setChecked(true);
             box(*w, QStringLiteral("chkBarCodeMode"))->setChecked(true);
             return w;
         }, codePane},
        {"pick", [&] { return openDesk(seat(QStringLiteral("101")), 1162); },
         [](dlgOrder &w) {
             QSplitter *s = w.Codes().Split();
             return std::pair{s, s->indexOf(w.findChild<QWidget *>(QStringLiteral("frameLeft")))};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pane);
        dlgOrder *w = c.window();
        auto [split, at] = c.find(*w);
        ASSERT_NE(split, nullptr);
        ASSERT_GE(at, 0);
        QList<int> sizes = split->sizes();
        const int before = sizes.at(at);
        ASSERT_GT(before, 0);
        // Dragged 40 pixels larger, taken from the pane beside it.
        const int other = at + 1 < sizes.size() ? at + 1 : at - 1;
        sizes[at] += 40;
        sizes[other] -= 40;
        split->setSizes(sizes);
        const int dragged = split->sizes().at(at);
        ASSERT_NE(dragged, before);
        w->close();
        w = c.window();
        std::tie(split, at) = c.find(*w);
        EXPECT_EQ(split->sizes().value(at), dragged);
        w->close();
    }
}

INSTANTIATE_ENGINES(BillWindowSettings);

} // namespace
