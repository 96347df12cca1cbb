/*
 * Registers the training container's factory with the class registry, adding the trainer panels
 * first when the build includes them.
 */
#include "trainingpanes.h"

#include "kit/progids.h"
#include "platform/registry.h"
#include "trainerfactory.h"
#include "training.h"

void registerTrainingPanes()
{
#ifdef TRAININGPANES_HAVE_TRAINERS
    training::registerTrainerPanels();
#endif
    platform::ClassRegistry::instance().add(progids::kTraining,
                                            [](QWidget *parent) -> QObject * { return new training::Training(parent); });
}
