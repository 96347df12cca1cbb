/*
 * Registers the training container under its program id, adding trainer panels first only when
 * COACHPANES_HAVE_TRAINERS is defined.
 */
#include "coachpanes.h"

#include "kit/progids.h"
#include "platform/registry.h"
#include "trainerfactory.h"
#include "training.h"

void registerCoachPanes()
{
#ifdef COACHPANES_HAVE_TRAINERS
    coach::registerTrainerPanels();
#endif
    platform::ClassRegistry::instance().add(progids::kTraining,
                                            [](QWidget *parent) -> QObject * { return new coach::Training(parent); });
}
