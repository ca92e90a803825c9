/*
 * Takes picture files through their life in the account set: adding, reading, renaming, deleting
 * and opening from the stored bytes. Files are written under the home folder, stored for goods 1
 * and read back as records whose IDs drive the later steps. The steps build on one another, so
 * their order matters.
 */
#include "goods/goods_pictures.h"

#include "goods/goods_fixture.h"

#include <QDir>
#include <QFile>

class GoodsPictures : public GoodsTest
{
protected:
    QString picture(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(home.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
};

INSTANTIATE_ENGINES(GoodsPictures);

TEST_P(GoodsPictures, PicturesKeepTheirBytesAndNamesInTheAccountSet)
{
    addGoods(1, QStringLiteral("A"));
    // The length is given because the ninth byte is zero; without it the array would end after
    // eight bytes.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\x00\x01", 10);
    const QString a = picture(QStringLiteral("正面.png"), bytes);
    QString message;
    EXPECT_FALSE(mdlMtl::AddMtlPictures(db(), 0, {{a, QStringLiteral("x")}}, message));
    EXPECT_EQ(message, QStringLiteral("无主项目或者主属性，无法增加图片"));
    // An unreadable file adds none of the files.
    EXPECT_FALSE(mdlMtl::AddMtlPictures(db(), 1, {{a, QString()}, {a + QStringLiteral(".gone"), QString()}}, message));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Pub_CJImg")), 0);

    ASSERT_TRUE(mdlMtl::AddMtlPictures(db(), 1, {{a, QString()}, {a, QStringLiteral("侧面")}}, message)) << message.toStdString();
    auto pics = mdlMtl::ReadMtlPictures(db(), 1);
    ASSERT_EQ(pics.size(), 2);
    // With no name given, the file's base name is used, without its extension.
    EXPECT_EQ(pics.at(0).FileName, QStringLiteral("正面"));
    EXPECT_EQ(pics.at(1).FileName, QStringLiteral("侧面"));
    EXPECT_EQ(pics.at(0).Content, bytes);
    EXPECT_EQ(pics.at(0).FileExt, QStringLiteral("png"));

    ASSERT_TRUE(mdlMtl::RenameMtlPicture(db(), pics.at(0).ID, QStringLiteral("包装"), message));
    ASSERT_TRUE(mdlMtl::DeleteMtlPicture(db(), pics.at(1).ID, message));
    pics = mdlMtl::ReadMtlPictures(db(), 1);
    ASSERT_EQ(pics.size(), 1);
    EXPECT_EQ(pics.at(0).FileName, QStringLiteral("包装"));

    // The stored bytes open when the original file is gone.
    QFile::remove(a);
    // The original was removed above, so the copy can only come from Content.
    const QString copy = mdlMtl::PictureFileToOpen(pics.at(0), QDir(home.path()).filePath(QStringLiteral("open")));
    QFile f(copy);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_TRUE(copy.endsWith(QStringLiteral(".png")));
}
