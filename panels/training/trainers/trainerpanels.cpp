// Installs the trainer panels in the training container.
#include "panels/training/trainerfactory.h"
#include "trainerpanel.h"

namespace training {

namespace {

TrainerPanel *makePanel(kit::SharedModule &module, TrainerKind kind, QWidget *parent)
{
    switch (kind) {
    case TrainerKind::Internal: return new TrainerPanel(module, PanelKind::Internal, QString(), parent);
    case TrainerKind::External: return new TrainerPanel(module, PanelKind::External, QString(), parent);
    case TrainerKind::Video:
    case TrainerKind::Computer:
        // One media class shown twice: its tab's caption is its media.
        return new TrainerPanel(module, PanelKind::Media, trainerCaption(kind), parent);
    }
    return nullptr;
}

kit::PanelBase *makeTrainerPanel(kit::SharedModule &module, TrainerKind kind, QWidget *parent)
{
    TrainerPanel *panel = makePanel(module, kind, parent);
    if (!panel) return nullptr;
    // The names the container knows its trainer panels by.
    switch (kind) {
    case TrainerKind::Internal: panel->setObjectName(QStringLiteral("IntTrainers1")); break;
    case TrainerKind::External: panel->setObjectName(QStringLiteral("ExtTrainers1")); break;
    case TrainerKind::Video: panel->setObjectName(QStringLiteral("VideoTrainers")); break;
    case TrainerKind::Computer: panel->setObjectName(QStringLiteral("ComputerTrainers")); break;
    }
    return panel;
}

} // namespace

// A factory installed before (a test's recording panels) stays in place.
void registerTrainerPanels()
{
    if (!trainerPanelFactory()) setTrainerPanelFactory(&makeTrainerPanel);
}

} // namespace training
