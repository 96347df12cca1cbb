#pragma once
// The training container "CoachLib.Training" on the kit's ContainerBase:
// training by employee and by group under "Employee Training", the four
// trainer panels under "Trainers". The kit's access pass switches sub-tabs,
// and whole main tabs, off by screen code; its own tab handling adds that
// the external, video and computer panels reload after one of the others has
// saved a trainer company; changes are saved in a fixed order. The group
// panel and the four trainer panels are made when their tab is first shown
// (the kit's lazy tabs): until then the container keeps their access value
// and folder, and a panel not made yet has no changes and has saved nothing.
#include "kit/containerbase.h"
#include "trainerfactory.h"

#include <QVariant>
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
    void UserControl_Show() override;

    QTabWidget *mainTab() const { return tabs(); }
    QTabWidget *trainByTab() const { return trainByTab_; }
    QTabWidget *trainersTab() const { return trainersTab_; }
    EmpTrain *empTrain() const { return empTrain_; }
    // The group and trainer panels once their tab was shown; nullptr before.
    GroupTrain *groupTrain() const { return groupTrain_; }
    kit::PanelBase *trainer(TrainerKind kind) const { return trainers_[size_t(kind)]; }

protected:
    void onTabChanged(int index) override;
    void onSubTabChanged(QTabWidget *strip, int index) override;

private:
    void mainTabClicked();
    void trainByTabClicked();
    void trainersTabClicked();
    // The panel of a trainer tab, made on first use.
    kit::PanelBase *trainerPanel(TrainerKind kind);

    QTabWidget *trainByTab_;
    QTabWidget *trainersTab_;
    EmpTrain *empTrain_;
    GroupTrain *groupTrain_ = nullptr;
    std::array<kit::PanelBase *, 4> trainers_{};
    bool trainersClicked_ = false;
};

} // namespace training
