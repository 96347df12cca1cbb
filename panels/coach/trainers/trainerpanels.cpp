// Installs the trainer panels in the training container.
#include "panels/coach/coachmodule.h"
#include "panels/coach/training/trainerfactory.h"
#include "trainerpanel.h"

namespace coach {

namespace {

TrainerPanelApi *makeTrainerPanel(TrainerKind kind, QWidget *parent)
{
    switch (kind) {
    case TrainerKind::Internal: return new TrainerPanel(coachModule(), PanelKind::Internal, parent);
    case TrainerKind::External: return new TrainerPanel(coachModule(), PanelKind::External, parent);
    case TrainerKind::Video:
    case TrainerKind::Computer: {
        // One media class shown twice; the container hands it its media.
        auto *panel = new TrainerPanel(coachModule(), PanelKind::Media, parent);
        panel->setMedia(trainerCaption(kind));
        return panel;
    }
    }
    return nullptr;
}

} // namespace

// A factory installed before (a test's recording panels) stays in place.
void registerTrainerPanels()
{
    if (!trainerPanelFactory()) setTrainerPanelFactory(&makeTrainerPanel);
}

} // namespace coach
