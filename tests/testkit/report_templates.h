#pragma once
// Copies the shipped print templates (data/report) into a report folder, as the run command
// installs them.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace testkit {

inline bool InstallTemplates(const QString &to)
{
    const QString from = QStringLiteral(VIREL_DATA_SOURCE "/report");
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    bool any = false;
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(file, target))
            return false;
        any = true;
    }
    return any;
}

} // namespace testkit
