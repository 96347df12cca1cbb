/*
 * Registers the coach panels: the trainer panels when built with them, and a factory making a
 * Training widget under its program id.
 */
#include "coachpanes.h"

#include "common/progids.h"
#include "platform/registry.h"
#include "training/trainerfactory.h"
#include "training/training.h"

void registerCoachPanes()
{
#ifdef COACHPANES_HAVE_TRAINERS
    coach::registerTrainerPanels();
#endif
    platform::ClassRegistry::instance().add(progids::kTraining,
                                            [](QWidget *parent) -> QObject * { return new coach::Training(parent); });
}
