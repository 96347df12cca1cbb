#pragma once
// How the training container obtains its four trainer panels. The trainer
// panels' code installs its factory from registerTrainerPanels(), which
// registerTrainingPanes() calls when those sources are built in; until then the
// container gets the kit's stand-in panels.
#include <QString>

class QWidget;

namespace kit {
class PanelBase;
class SharedModule;
} // namespace kit

namespace training {

// The four trainer tabs, in tab order, with their screen codes.
enum class TrainerKind { Internal, External, Video, Computer };

// Screen code of a trainer tab: "QTRTIN", "QTRTEX", "QTRTVI", "QTRTCP".
QString trainerScreen(TrainerKind kind);
// Tab caption, also the media the video and computer panels are made with:
// "Internal", "External", "Video", "Computer".
QString trainerCaption(TrainerKind kind);

// Creates the panel of one trainer tab with parent as its parent, working
// through the container's module.
using TrainerPanelFactory = kit::PanelBase *(*)(kit::SharedModule &module, TrainerKind kind, QWidget *parent);

// Installs the factory (nullptr goes back to the stand-ins).
void setTrainerPanelFactory(TrainerPanelFactory factory);
// The installed factory, nullptr when none is.
TrainerPanelFactory trainerPanelFactory();
// The installed factory's panel, or a stand-in when none is installed or it
// gave none.
kit::PanelBase *createTrainerPanel(kit::SharedModule &module, TrainerKind kind, QWidget *parent);

// Defined by the trainer panels' sources: installs their factory.
void registerTrainerPanels();

} // namespace training
