#include "commandline.h"
#include "mainwindow.h"
#include "programconstants.h"
#include "programhost.h"
#include "qttranslation.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const CommandLine command = ReadCommandLine(argc, argv);
    if (!command.run)
        return command.exitStatus;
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
