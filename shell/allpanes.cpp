#include "shell/allpanes.h"

#ifdef VELMORA_HAVE_ORGPANES
#include "panels/company/orgpanes.h"
#endif
#ifdef VELMORA_HAVE_ADMINPANES
#include "panels/users/adminpanes.h"
#endif
#ifdef VELMORA_HAVE_PRINTDESK
#include "printdesk/printdesk.h"
#endif
#ifdef VELMORA_HAVE_STAFFPANES
#include "panels/employees/staffpanes.h"
#endif
#ifdef VELMORA_HAVE_METHODPANES
#include "panels/procedures/methodpanes.h"
#endif
#ifdef VELMORA_HAVE_COACHPANES
#include "panels/training/coachpanes.h"
#endif

namespace shell {

// A module whose library is missing from the build says so when it is opened.
void registerAllPanes()
{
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
}

} // namespace shell
