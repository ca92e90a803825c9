/*
 * Opens the manual through a file URL with the section's anchor as its fragment; an empty anchor
 * goes straight to the whole manual.
 */
#include "shell/help_section.h"

#include "platform/ui/dialogs.h"
#include "shell/workbench_lists.h"

#include <QFileInfo>
#include <QUrl>

namespace mdlSystem {

void ShowHelpSection(QWidget *owner, const QString &anchor)
{
    const QString path = HelpFilePath();
    if (!anchor.isEmpty() && QFileInfo::exists(path)) {
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setFragment(anchor);
        if (ui::ShellOpen(url.toString()))
            return;
    }
    ShowHelpFile(owner);
}

} // namespace mdlSystem
