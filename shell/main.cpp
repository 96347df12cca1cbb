// VelmoraMain: the main window and its start-up.
#include "shell/allpanes.h"
#include "shell/appinfo.h"
#include "shell/desktop.h"
#include "shell/startup.h"
#include "platform/wheelguard.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::appinfo::kTitle);
    QApplication::setApplicationVersion(shell::appinfo::fullVersion());
    platform::guardWheel(app);

    shell::registerAllPanes();

    // The Desktop lives on main's stack, so it outlasts the event loop.
    shell::Desktop desktop;
    shell::Startup startup(desktop, shell::StartupEnv::fromProcess());
    // Startup does its work before exec() starts the event loop.
    startup.run();
    return app.exec();
}
