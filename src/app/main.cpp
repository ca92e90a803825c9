#include "admin/admin_hooks.h"
#include "core/definition_copy.h"
#include "grid/grid_layouts.h"
#include "platform/ui/dialog_feedback.h"
#include "shell/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("virel"));
    // Standard buttons and dialogs of the toolkit speak Chinese like the rest of the program.
    QTranslator qtChinese;
    if (qtChinese.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtChinese);
    // What the routines below the windows have to say appears in message boxes.
    ui::UseDialogFeedback();
    // Subsystems above the core join the start-up here.
    mdlSystem::RegisterAccountSetSteps(&mdlGridEx::InitGridDispFromDB);
    RegisterAccountSetWindows();
    return mdlMain::Main();
}
