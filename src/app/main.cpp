#include "platform/sys/heap_tuning.h"
#include "app/program_registration.h"
#include "platform/ui/connect_waiter.h"
#include "platform/ui/dialog_feedback.h"
#include "shell/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    // As the program runs: freed memory kept for the next save (see HeapTuning).
    HeapTuning::KeepFreedMemory();
    // The toolkit's file dialog writes its dates in the desktop's time format, which it reads
    // from the environment at start: it is the program's Chinese one unless the user forces
    // every category.
    if (qEnvironmentVariableIsEmpty("LC_ALL"))
        qputenv("LC_TIME", "zh_CN.UTF-8");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("virel"));
    // Standard buttons and dialogs of the toolkit speak Chinese like the rest of the program, and
    // dates, numbers and the file dialog follow the Chinese conventions.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China));
    QTranslator qtChinese;
    if (qtChinese.load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtChinese);
    // What the routines below the windows have to say appears in message boxes.
    ui::UseDialogFeedback();
    // A server that does not answer shows a progress display the user can cancel.
    ConnectWait::SetWaiter(ui::WaitForServer);
    RegisterProgramWindows();
    return mdlMain::Main();
}
