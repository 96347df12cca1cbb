/*
 * Maps each trainer kind to its screen code and tab caption, and keeps one process-wide factory
 * pointer. createTrainerPanel tries that factory first and otherwise builds a kit::StandInPanel
 * whose message and object name come from the caption.
 */
#include "trainerfactory.h"

#include "kit/panel.h"
#include "kit/progids.h"

namespace training {

namespace {
// A function-local static: it starts as nullptr on first use and is the one pointer that the
// setter, the getter and createTrainerPanel share.
TrainerPanelFactory &installed()
{
    static TrainerPanelFactory factory = nullptr;
    return factory;
}
} // namespace

QString trainerScreen(TrainerKind kind)
{
    switch (kind) {
    case TrainerKind::Internal: return screens::kInternal;
    case TrainerKind::External: return screens::kExternal;
    case TrainerKind::Video: return screens::kVideo;
    case TrainerKind::Computer: return screens::kComputer;
    }
    // Reached only for a value outside the four enumerators, which then gets an empty string.
    return QString();
}

QString trainerCaption(TrainerKind kind)
{
    switch (kind) {
    case TrainerKind::Internal: return QStringLiteral("Internal");
    case TrainerKind::External: return QStringLiteral("External");
    case TrainerKind::Video: return QStringLiteral("Video");
    case TrainerKind::Computer: return QStringLiteral("Computer");
    }
    return QString();
}

void setTrainerPanelFactory(TrainerPanelFactory factory) { installed() = factory; }

TrainerPanelFactory trainerPanelFactory() { return installed(); }

kit::PanelBase *createTrainerPanel(kit::SharedModule &module, TrainerKind kind, QWidget *parent)
{
    // A factory that returns nullptr is handled as if none were installed.
    if (TrainerPanelFactory f = installed())
        if (kit::PanelBase *panel = f(module, kind, parent)) return panel;
    auto *standIn = new kit::StandInPanel(
        module, QStringLiteral("%1 trainers are not available in this version.").arg(trainerCaption(kind)),
        parent);
    // The object name is the caption plus "Trainers", so Video gives "VideoTrainers".
    standIn->setObjectName(trainerCaption(kind) + QStringLiteral("Trainers"));
    return standIn;
}

} // namespace training
