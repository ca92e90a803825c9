// The "…" buttons of every seeded bill kind's header and the partner code typed into it: each
// button opens its picker or its dictionary, never the dictionary editor on a field without one.

#include "bill_window_fixture.h"

#include "fields/field_clicks.h"
#include "shell/nav_registry.h"

#include <QPushButton>

namespace {

class HeaderButtonsTest : public BillWindowTest
{
protected:
    void SetUp() override
    {
        BillWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        savedPickers = mdlControl::Pickers();
        mdlControl::FieldPickers &p = mdlControl::Pickers();
        p = {};
        p.ShowCustomerPick = [this](QWidget *, int, const QString &) { opened << QStringLiteral("customers"); };
        p.ShowVenderPick = [this](QWidget *, int, const QString &) { opened << QStringLiteral("suppliers"); };
        p.ShowCustomerPick7 = [this](QWidget *, int) { opened << QStringLiteral("employees"); };
        p.ShowTypeDetailPick = [](QWidget *form, ControlItems &items, ControlItem &item) {
            mdlControl::DictionaryPick(items, item, form);
        };
        p.ShowTypeSet = [this](const mdlControl::DictionaryRequest &r) {
            opened << QStringLiteral("dictionary ") + r.selector;
            return mdlControl::DictionaryChoice{};
        };
        mdlNav::RegisterWindow(QStringLiteral("frmGoods"), [this](QWidget *owner) {
            opened << QStringLiteral("goods");
            return new QWidget(owner, Qt::Window);
        });
    }
    void TearDown() override
    {
        mdlControl::Pickers() = savedPickers;
        mdlNav::UnregisterWindow(QStringLiteral("frmGoods"));
        BillWindowTest::TearDown();
    }

    // The kinds the program offers.
    static std::vector<int> seededKinds()
    {
        std::vector<int> kinds;
        // The front desk's kinds (they name tables of their own) open in the desk's mode.
        auto rs = gDbSys->OpenRecordset(QStringLiteral("SELECT ID FROM OrderList WHERE COALESCE(TableName, '') = '' ORDER BY ID"));
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            kinds.push_back(int(rs->Number(QStringLiteral("ID"))));
        return kinds;
    }

    QStringList opened;

private:
    mdlControl::FieldPickers savedPickers;
};

TEST_P(HeaderButtonsTest, EveryHeaderButtonOfEveryKindOpensItsPicker)
{
    // What each button's field opens; the partner code opens the picker of the bill's partner.
    const QHash<QString, QString> expected{{QStringLiteral("customer"), QStringLiteral("customers")},
                                           {QStringLiteral("vender"), QStringLiteral("suppliers")},
                                           {QStringLiteral("empman"), QStringLiteral("employees")},
                                           {QStringLiteral("htcode"), QStringLiteral("dictionary 2701K")},
                                           {QStringLiteral("clcode"), QStringLiteral("goods")}};
    int buttons = 0;
    for (const int kind : seededKinds()) {
        SCOPED_TRACE(kind);
        dlgOrder *w = open(kind, 0);
        ASSERT_TRUE(w->CtrlItems());
        for (ControlItem *item : w->CtrlItems()->Items()) {
            if (item->ControlType != CtrlType::Button || !item->cmdButton)
                continue;
            SCOPED_TRACE(item->FieldName.toStdString());
            const QString name = item->FieldName.toLower();
            QString want = expected.value(name);
            if (name == QLatin1String("customercode"))
                want = field(*w, QStringLiteral("Vender")) ? QStringLiteral("suppliers") : QStringLiteral("customers");
            ASSERT_FALSE(want.isEmpty()) << "a button nobody expects";
            opened.clear();
            const qsizetype shown = messages().size();
            item->cmdButton->click();
            EXPECT_EQ(opened, QStringList{want});
            EXPECT_EQ(messages().mid(shown), QStringList{});
            ++buttons;
        }
        w->close();
    }
    EXPECT_GE(buttons, 30);
}

// The contract number of a purchase receipt is picked from its dictionary: the entry chosen in the
// dictionary editor fills the field; a closed editor changes nothing.
TEST_P(HeaderButtonsTest, TheContractNumberIsPickedFromItsDictionary)
{
    exec(QStringLiteral("INSERT INTO Pub_TypeDetail (ID, ObjID, Name, OrderNo) VALUES (990001, 2701, 'HT-01', 1)"));
    bool choose = false;
    mdlControl::Pickers().ShowTypeSet = [&choose](const mdlControl::DictionaryRequest &r) {
        mdlControl::DictionaryChoice c;
        if (!choose || r.selector != QLatin1String("2701K"))
            return c;
        c.accepted = true;
        c.id = 990001;
        c.name = QStringLiteral("HT-01");
        return c;
    };
    dlgOrder *w = open(31, 1056);
    ControlItem *contract = field(*w, QStringLiteral("HTCode"));
    ASSERT_NE(contract, nullptr);
    QPushButton *button = nullptr;
    for (ControlItem *item : w->CtrlItems()->Items())
        if (item->ControlType == CtrlType::Button && item->FieldName.compare(QLatin1String("HTCode"), Qt::CaseInsensitive) == 0)
            button = item->cmdButton;
    ASSERT_NE(button, nullptr);
    for (const bool chosen : {false, true}) {
        choose = chosen;
        button->click();
        EXPECT_EQ(contract->Text(), chosen ? QStringLiteral("HT-01") : QString()) << chosen;
    }
}

struct CodeCase {
    int kind;
    QString partnerField;
    QString code;
    QString name;
};

TEST_P(HeaderButtonsTest, ThePartnerCodeTakesThePartnerOnEnter)
{
    exec(QStringLiteral("INSERT INTO Pub_Vender (ID, Code, Name) VALUES (2, 'GYS0001', '东方五金')"));
    std::vector<CodeCase> cases;
    // Every purchase-side kind, and a sales kind for the customers.
    for (const int kind : {1, 5, 31, 33, 35, 36, 71, 101})
        cases.push_back({kind, QStringLiteral("Vender"), QStringLiteral("GYS0001"), QStringLiteral("东方五金")});
    cases.push_back({2, QStringLiteral("Customer"), QStringLiteral("c001"), QStringLiteral("客户乙")});
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(c.kind);
        dlgOrder *w = open(c.kind, 0);
        ControlItem *code = field(*w, QStringLiteral("CustomerCode"));
        ControlItem *partner = field(*w, c.partnerField);
        ASSERT_TRUE(code && partner);
        opened.clear();
        code->SetText(c.code);
        pressEnter(*code);
        EXPECT_EQ(partner->Text(), c.name);
        EXPECT_EQ(w->Order()->CustomerCode.toUpper(), c.code.toUpper());
        EXPECT_EQ(opened, QStringList{}); // Enter is not a click on the button

        // An unknown code says so and leaves the partner as it was; nothing else opens.
        opened.clear();
        const qsizetype shown = messages().size();
        code->SetText(QStringLiteral("GYS9999"));
        pressEnter(*code);
        const QString who = c.partnerField == QLatin1String("Vender") ? QStringLiteral("供应商") : QStringLiteral("客户");
        EXPECT_EQ(messages().mid(shown), QStringList{QStringLiteral("没有编号为【GYS9999】的") + who
                                                     + QStringLiteral("，请检查编号，或点击“…”选择") + who + QStringLiteral("。")});
        EXPECT_EQ(partner->Text(), c.name);
        EXPECT_EQ(opened, QStringList{});
        w->close();
    }
}

INSTANTIATE_ENGINES(HeaderButtonsTest);

} // namespace
