// The dictionary editor's "导入" on both engines: the entries of the shown dictionary come in
// through the import dialog and belong to that dictionary.

#include "designers/designers_fixture.h"

#include "import/dlg_imp_data.h"
#include "import/import_entry.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using GoodsExtraDictionaryImport = DesignersTest;

TEST_P(GoodsExtraDictionaryImport, EntriesOfTheShownDictionaryComeInThroughTheImportDialog)
{
    dlgTypeSet &w = open(QStringLiteral("72K"));
    ASSERT_EQ(w.TableName(), QStringLiteral("Pub_TypeDetail"));
    ASSERT_NE(w.Button(QStringLiteral("Import")), nullptr);
    EXPECT_TRUE(w.Button(QStringLiteral("Import"))->isVisible());
    const int before = value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail WHERE ObjID = 72")).toInt();

    // The toolbar handler is called directly with the button's key. The dialog it leaves open is
    // then fetched through mdlIO, and its parent ID of 72 shows that the target is the dictionary
    // opened as 72K.
    w.tbrTop_ButtonClick(QStringLiteral("Import"));
    dlgImpData *d = mdlIO::OpenImportDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mstrTable, QStringLiteral("Pub_TypeDetail"));
    EXPECT_EQ(d->mlngParentID, 72);
    EXPECT_EQ(d->mlngImpType, 2);

    QTemporaryDir dir;
    QFile csv(dir.filePath(QStringLiteral("types.csv")));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The file's header is lower-case while the column is looked up as Name.
    csv.write("name\r\n退货入库\r\n样品出库\r\n");
    // Closing flushes the buffered bytes, so the dialog can read the whole file by its path.
    csv.close();
    d->optDbType[2]->setChecked(true);
    d->txtFile->setText(csv.fileName());
    d->LoadImpFile(0);
    ASSERT_TRUE(d->mdicCols.Item(QStringLiteral("Name")));
    d->SetMapping(1, d->mdicCols.Item(QStringLiteral("Name"))->name);
    d->tbrTop_ButtonClick(QStringLiteral("Import"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail WHERE ObjID = 72")).toInt(), before + 2);
    // Counting by name as well catches rows that arrived under the right parent but with garbled
    // text.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Pub_TypeDetail WHERE ObjID = 72 AND Name IN ('退货入库', '样品出库')")).toInt(), 2);
    d->close();
    // A closed Qt widget is only hidden unless it is set to delete itself, so the dialog is freed
    // here.
    delete d;
}

} // namespace

INSTANTIATE_ENGINES(GoodsExtraDictionaryImport);
