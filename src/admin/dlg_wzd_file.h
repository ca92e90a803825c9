#pragma once
// The account-set chooser: lists the account sets of the manager database (table DBList of
// gDbMng), opens the chosen one with a login, creates, imports, renames and deletes sets, marks
// the default set and, for server sets, edits the connection settings.

#include <QDialog>
#include <QString>

#include <functional>

class FlexGrid;
class QAction;
class QKeyEvent;
class QToolBar;

class dlgWzdFile : public QDialog
{
    Q_OBJECT
public:
    // Builds the window and loads it (Form_Load): with an empty list it offers to create a set.
    explicit dlgWzdFile(QWidget *parent = nullptr);
    ~dlgWzdFile() override;

    // 2 once a set has been opened and the login accepted; 0 otherwise.
    int ModalResult = 0;

    // The list of sets, laid out by the grid kind of GridList.TblName "wzdFile".
    FlexGrid *grdPage = nullptr;
    QToolBar *tbrTop = nullptr;
    // The toolbar button with that key ("OK", "Cancel", "Add", "Delete", "Import", "Set").
    QAction *Button(const QString &key) const;

    // The cell of `row` in the column keyed `key` (any case); "" when there is no such column.
    QString TextByKey(int row, const QString &key) const;

    int GridType() const { return mlngGridType; }
    QString CaptionWord() const { return mstrCaption; }
    QString TemplatePath() const { return mstrTemplate; }

    void LoadDbList();
    void ProcOpenFile();
    void ProcReName();
    // 0: the list's pop-up menu at the mouse.
    void ShowPopupMenu(int menuType);
    // 2 creates a set, 4 deletes the current one; any other value only works out the template.
    void ProcAddDelFile(int lngOperType);
    void ProcImportDB();
    // Saves the window position and the list's column widths; runs once, at the latest when the
    // window is destroyed.
    void Form_Unload();

public slots:
    void tbrTop_ButtonClick(const QString &key);
    void grdPage_BeforeEdit(int row, int col, bool &cancel);
    void grdPage_AfterEdit(int row, int col);
    void CmdBars_Execute(int id);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetTextByKey(int row, const QString &key, const QString &text);
    void Form_Load();
    void BuildWindow();
    void ShowLoginDB();

    void CreateSet();
    void DeleteSet();
    // Adds the DBList row of a made set and its row in the list; false (told) when refused.
    bool RegisterSet(const QString &code, const QString &name, const QString &source);
    // Asks for code and name until `check` accepts the code; false when cancelled.
    bool AskCodeAndName(const QString &caption, QString &code, QString &name,
                        const std::function<QString(const QString &code)> &check);
    // The refusal of a code for a new or imported set ("" when it is free and well-formed).
    QString CodeRefusal(const QString &code) const;
    bool DBListHas(const QString &code) const;
    // The first free code: EXEName + counter, past the codes of DBList, then past existing files
    // (file sets) or databases (server sets).
    QString ProposeCode(int &counter) const;
    // Backs up the set about to be deleted when the user names a file; false when a backup was
    // asked for and failed.
    bool OfferBackup(const QString &dbName);
    // Server sets: true when the server of `source` is this machine; otherwise the refusal is
    // shown with `what` ("创建"/"删除") and the addresses.
    bool IsServerMachine(const QString &source, bool creating);

    int mlngGridType = 0;
    QString mstrCaption;
    QString mstrTemplate;
    bool mUnloaded = false;
};
