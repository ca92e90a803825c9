#pragma once
// The export wizard "导出向导": the file type (spreadsheet, database file or CSV), the folder
// with its history and the file name. The caller shows it modally, reads the result members
// after OK (mRet 1) and then drops it; Cancel gives mRet 2.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class dlgExport : public QDialog
{
    Q_OBJECT
public:
    explicit dlgExport(QWidget *parent = nullptr);

    // Types in the list, by their item data.
    enum ExportType { TypeExcel = 0, TypeAccess = 1, TypeCsv = 2 };
    // The extension a type's file gets.
    static QString Extension(int type);

    // Sets the wizard up for an export (direction 1) of the window whose caption starts the name.
    void Init(int direction, QWidget *frmDoc, const QString &strCaption);
    // The file the wizard points at: the folder, the name's base name and the type's extension.
    QString TargetPath() const;

    int mRet = 2;
    int mlngExportType = 0;
    QString mstrPath;
    QString mstrFileName;
    int mlImpExpType = 1;

    QLabel *lblType;
    QListWidget *lstType;
    QLabel *Label4;
    QPlainTextEdit *lblNote;
    QCheckBox *chkExcelType;
    QLabel *lblFileName;
    QLineEdit *txtFileName;
    QToolButton *cmbBrowFile;
    QLabel *lblFilePath;
    QComboBox *cmbFilePath;
    QToolButton *cmbBrowFilePath;
    QPushButton *cmdBrowFolder;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

    // The default file name for a caption on a day: caption + yyyymmdd, "导出文件" for an empty
    // caption, every "|" removed.
    static QString DefaultFileName(const QString &caption, const QDate &day);

public slots:
    void lstType_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmbBrowFilePath_Click();
    void cmdBrowFolder_Click();

private:
    QString mstrCaption;
};
