// VelmoraMain: the main window and its start-up.
#include "shell/appinfo.h"
#include "shell/desktop.h"
#include "shell/startup.h"

#ifdef VELMORA_HAVE_ORGPANES
#include "panels/org/orgpanes.h"
#endif
#ifdef VELMORA_HAVE_ADMINPANES
#include "panels/users/adminpanes.h"
#endif
#ifdef VELMORA_HAVE_PRINTDESK
#include "printdesk/printdesk.h"
#endif
#ifdef VELMORA_HAVE_STAFFPANES
#include "panels/staff/staffpanes.h"
#endif
#ifdef VELMORA_HAVE_METHODPANES
#include "panels/method/methodpanes.h"
#endif
#ifdef VELMORA_HAVE_COACHPANES
#include "panels/coach/coachpanes.h"
#endif

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(shell::appinfo::kTitle);
    QApplication::setApplicationVersion(shell::appinfo::fullVersion());

    // The container libraries that this build carries; a module whose library
    // is missing says so when it is opened.
#ifdef VELMORA_HAVE_ORGPANES
    registerOrgPanes();
#endif
#ifdef VELMORA_HAVE_ADMINPANES
    registerAdminPanes();
#endif
#ifdef VELMORA_HAVE_PRINTDESK
    registerPrintDesk();
#endif
#ifdef VELMORA_HAVE_STAFFPANES
    registerStaffPanes();
#endif
#ifdef VELMORA_HAVE_METHODPANES
    registerMethodPanes();
#endif
#ifdef VELMORA_HAVE_COACHPANES
    registerCoachPanes();
#endif

    shell::Desktop desktop;
    shell::Startup startup(desktop, shell::StartupEnv::fromProcess());
    startup.run();
    return app.exec();
}
