/*
 * Calls the registration function of each panel library whose macro the build defines, in a fixed
 * order. A library whose macro is undefined is neither included nor called.
 */
#include "shell/allpanes.h"

#ifdef VELMORA_HAVE_COMPANYPANES
#include "panels/company/companypanes.h"
#endif
#ifdef VELMORA_HAVE_USERSPANES
#include "panels/users/userspanes.h"
#endif
#ifdef VELMORA_HAVE_PRINTDESK
#include "printdesk/printdesk.h"
#endif
#ifdef VELMORA_HAVE_EMPLOYEESPANES
#include "panels/employees/employeespanes.h"
#endif
#ifdef VELMORA_HAVE_PROCEDURESPANES
#include "panels/procedures/procedurespanes.h"
#endif
#ifdef VELMORA_HAVE_TRAININGPANES
#include "panels/training/trainingpanes.h"
#endif

namespace shell {

// A module whose library is missing from the build says so when it is opened.
void registerAllPanes()
{
#ifdef VELMORA_HAVE_COMPANYPANES
    // Each call compiles only under its own macro, so any subset of the libraries builds.
    registerCompanyPanes();
#endif
#ifdef VELMORA_HAVE_USERSPANES
    registerUsersPanes();
#endif
#ifdef VELMORA_HAVE_PRINTDESK
    registerPrintDesk();
#endif
#ifdef VELMORA_HAVE_EMPLOYEESPANES
    registerEmployeesPanes();
#endif
#ifdef VELMORA_HAVE_PROCEDURESPANES
    registerProceduresPanes();
#endif
#ifdef VELMORA_HAVE_TRAININGPANES
    registerTrainingPanes();
#endif
}

} // namespace shell
