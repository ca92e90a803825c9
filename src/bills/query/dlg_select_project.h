#pragma once
// The project chooser of the project audit list: the projects (HTB) by code and name; the
// chosen project's ID is what the caller gets.

#include <QDialog>

class QListWidget;

class dlgSelectProject : public QDialog
{
    Q_OBJECT
public:
    explicit dlgSelectProject(QWidget *parent = nullptr);
    // The projects of the open account set; false when none could be read.
    bool LoadProjects();
    // The chosen project's ID; 0 when none is chosen.
    qint64 ChosenID() const;
    QListWidget *lstProject = nullptr;
};
