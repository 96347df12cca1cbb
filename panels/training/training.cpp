#include "training.h"

#include "kit/progids.h"
#include "kit/shared.h"
#include "emptrain.h"
#include "grouptrain.h"

#include <QTabWidget>

namespace training {

Training::Training(QWidget *parent)
    : ContainerBase(kBoxTitle, kBoxTitle + QLatin1Char(' ') + QStringLiteral(TRAININGPANES_VERSION), parent)
{
    setObjectName(QStringLiteral("Training"));
    // The screens in the order of the access pass.
    trainByTab_ = addTabStrip(QStringLiteral("Employee Training"), QStringLiteral("TrainByTab"));
    empTrain_ = new EmpTrain(module());
    empTrain_->setObjectName(QStringLiteral("EmpTrain1"));
    addTab(trainByTab_, empTrain_, QStringLiteral("By Employee"), screens::kByEmployee);
    // The other panels are made when their tab is first shown: an open shows
    // the employee tree and may never show them.
    addLazyTab(trainByTab_, QStringLiteral("By Group"), screens::kByGroup, [this](QWidget *) {
        groupTrain_ = new GroupTrain(module());
        groupTrain_->setObjectName(QStringLiteral("GroupTrain1"));
        groupTrain_->setFocusPolicy(Qt::TabFocus);
        return groupTrain_;
    });

    trainersTab_ = addTabStrip(QStringLiteral("Trainers"), QStringLiteral("TrainersTab"));
    for (TrainerKind kind : {TrainerKind::Internal, TrainerKind::External, TrainerKind::Video, TrainerKind::Computer})
        addLazyTab(trainersTab_, trainerCaption(kind), trainerScreen(kind), [this, kind](QWidget *page) {
            return trainers_[size_t(kind)] = createTrainerPanel(module(), kind, page);
        });
    // setAppDir, getChanged and SaveChanges visit the six panels in this order.
    setSaveOrder(QStringList{screens::kByEmployee, screens::kExternal, screens::kByGroup, screens::kInternal,
                             screens::kVideo, screens::kComputer});
    // A user allowed none of the six screens gets no panel loaded, and the
    // tabs stay as the access pass left them.
    keepTabWhenNothingAllowed();

    // Tab order: the strips, then the panels in tab order.
    QWidget *order[] = {mainTab(), trainByTab_, trainersTab_, empTrain_};
    for (QWidget *w : order) w->setFocusPolicy(Qt::TabFocus);
    for (int i = 0; i < mainTab()->count(); ++i) mainTab()->setTabEnabled(i, true);
    mainTab()->setCurrentIndex(0);
}

Training::~Training() = default;

} // namespace training
