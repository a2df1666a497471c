#include "commandline.h"
#include "headlessrun.h"
#include "mainwindow.h"
#include "programconstants.h"
#include "programhost.h"
#include "qttranslation.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    // No machine code for regular expressions: its per-thread stack lives in a
    // thread_local object, and MinGW's runtime destroys those after freeing
    // them, so a helper thread that matched a pattern (Qt's plugin scan does)
    // crashed as it ended on Windows. The program matches few, short patterns.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
    const CommandLine command = ReadCommandLine(argc, argv);
    if (!command.run)
        return command.exitStatus;
    if (command.task != CommandLine::Task::Window) {
        // No window, so no window system: the runs work on a console or in a pipe.
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(ProgramName);
        ProgramHost host(command.lookup);
        const HeadlessOutcome outcome = RunWithoutWindow(host, command);
        ProgramHost::WriteConsoleText(outcome.output, outcome.errors);
        return outcome.exitStatus;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(ProgramName);
    InstallQtGermanTranslation(app);
    ProgramHost host(command.lookup);
    TMain Main(host);
    if (Main.endRequested()) {
        host.EndProcess();
        return 0;
    }
    Main.show();
    return app.exec();
}
