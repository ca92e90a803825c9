// The pickers opened from field buttons: each list picker is set up before it shows.

#include "record_ops_fixture.h"

#include "fields/cmb_lists.h"
#include "lists/dlg_customer.h"
#include "records/list_ops/field_pickers.h"
#include "testkit/when_modal.h"

#include <QWidget>

namespace {

class FieldPickers : public RecordOpsTest
{
protected:
    struct Seen
    {
        int multi = -1;
        bool prop = true;
        QString table;
        QString caption;
    };
    // Opens the picker through `open` and records how the list window was set up when it showed.
    Seen seen(const std::function<void(QWidget *)> &open)
    {
        Seen s;
        testkit::WhenModal<dlgCustomer>([&s](dlgCustomer *d) {
            s = {d->mlngIsMulInsert, d->mbShowProp, d->mstrTableName, d->mstrCaption};
            d->reject();
        });
        QWidget form;
        open(&form);
        return s;
    }
};

TEST_P(FieldPickers, CustomerAndSupplierPickersChooseUnderTheirSettings)
{
    const Seen customers = seen([](QWidget *f) { mdlDoc::ShowCustomerPick(f, 1, QString()); });
    EXPECT_EQ(customers.multi, 1);
    EXPECT_FALSE(customers.prop);
    EXPECT_EQ(customers.table.toLower(), QStringLiteral("pub_customer"));
    const Seen suppliers = seen([](QWidget *f) { mdlDoc::ShowVenderPick(f, 0, QStringLiteral("选择供应商")); });
    EXPECT_EQ(suppliers.multi, 0);
    EXPECT_FALSE(suppliers.prop);
    EXPECT_EQ(suppliers.table.toLower(), QStringLiteral("pub_vender"));
    EXPECT_EQ(suppliers.caption, QStringLiteral("选择供应商"));

    // In edition 22 the first customer picker switches every later one to the members.
    const int savedMode = glngSoft22Mode;
    glngSoftID = 22;
    EXPECT_EQ(seen([](QWidget *f) { mdlDoc::ShowCustomerPick(f, 0, QString()); }).table.toLower(), QStringLiteral("member"));
    glngSoftID = 14;
    EXPECT_EQ(seen([](QWidget *f) { mdlDoc::ShowCustomerPick(f, 0, QString()); }).table.toLower(), QStringLiteral("member"));
    glngSoft22Mode = savedMode;
}

INSTANTIATE_ENGINES(FieldPickers);

} // namespace
