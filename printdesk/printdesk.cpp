/*
 * Registers the reports class under its ProgID and queues the preview's icon and font preparation
 * as warm-ups; the has() check makes a second call return early, so nothing is added twice.
 */
#include "printdesk/printdesk.h"

#include "kit/reporting.h"
#include "platform/registry.h"
#include "platform/warmup.h"
#include "printdesk/reportpreview.h"
#include "printdesk/reports.h"

void registerPrintDesk()
{
    auto &registry = platform::ClassRegistry::instance();
    if (registry.has(QString::fromLatin1(rpt::kReportsProgId)))
        return;
    registry.add(QString::fromLatin1(rpt::kReportsProgId),
                 [](QWidget *) -> QObject * { return new printdesk::Reports; });
    platform::addWarmUp(&printdesk::ReportPreview::prepareIcons);
    platform::addWarmUp(&printdesk::ReportPreview::prepareFonts);
}
