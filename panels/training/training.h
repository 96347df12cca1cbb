#pragma once
// The training container "CoachLib.Training" on the kit's ContainerBase:
// training by employee and by group under "Employee Training", the four
// trainer panels under "Trainers". The kit's access pass switches sub-tabs,
// and whole main tabs, off by screen code, and its tab handling loads the
// panel of the tab shown; a trainer company saved on one trainer tab reaches
// the others through the kit's relay, and the external, video and computer
// panels read it at their next showing; changes are saved in a fixed order.
// The group panel and the four trainer panels are made when their tab is
// first shown (the kit's lazy tabs): until then the container keeps their
// access value and folder, and a panel not made yet has no changes and
// reads everything afresh when made.
#include "kit/containerbase.h"
#include "trainerfactory.h"

#include <array>

class QTabWidget;

namespace training {

class EmpTrain;
class GroupTrain;

class Training : public kit::ContainerBase {
    Q_OBJECT
public:
    // The title of the module's boxes that name none.
    static inline const QString kBoxTitle = QStringLiteral("Velmora");

    explicit Training(QWidget *parent = nullptr);
    ~Training() override;

    // --- members the shell reaches by name (the others are the kit's) ---
    Q_INVOKABLE void UserControl_Terminate() {}

    QTabWidget *mainTab() const { return tabs(); }
    QTabWidget *trainByTab() const { return trainByTab_; }
    QTabWidget *trainersTab() const { return trainersTab_; }
    EmpTrain *empTrain() const { return empTrain_; }
    // The group and trainer panels once their tab was shown; nullptr before.
    GroupTrain *groupTrain() const { return groupTrain_; }
    kit::PanelBase *trainer(TrainerKind kind) const { return trainers_[size_t(kind)]; }

private:
    QTabWidget *trainByTab_;
    QTabWidget *trainersTab_;
    EmpTrain *empTrain_;
    GroupTrain *groupTrain_ = nullptr;
    std::array<kit::PanelBase *, 4> trainers_{};
};

} // namespace training
