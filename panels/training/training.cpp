#include "training.h"

#include "trainingmodule.h"
#include "kit/progids.h"
#include "kit/shared.h"
#include "emptrain.h"
#include "grouptrain.h"

#include <QTabWidget>

namespace training {

Training::Training(QWidget *parent)
    : ContainerBase(trainingModule(),
                    trainingModule().appTitle() + QLatin1Char(' ') + QStringLiteral(TRAININGPANES_VERSION), parent)
{
    setObjectName(QStringLiteral("Training"));
    // The screens in the order of the access pass.
    trainByTab_ = addTabStrip(QStringLiteral("Employee Training"), QStringLiteral("TrainByTab"));
    empTrain_ = new EmpTrain;
    empTrain_->setObjectName(QStringLiteral("EmpTrain1"));
    addTab(trainByTab_, empTrain_, QStringLiteral("By Employee"), screens::kByEmployee);
    // The other panels are made when their tab is first shown: an open shows
    // the employee tree and may never show them.
    addLazyTab(trainByTab_, QStringLiteral("By Group"), screens::kByGroup, [this](QWidget *) {
        groupTrain_ = new GroupTrain;
        groupTrain_->setObjectName(QStringLiteral("GroupTrain1"));
        groupTrain_->setFocusPolicy(Qt::TabFocus);
        return groupTrain_;
    });

    trainersTab_ = addTabStrip(QStringLiteral("Trainers"), QStringLiteral("TrainersTab"));
    for (TrainerKind kind : {TrainerKind::Internal, TrainerKind::External, TrainerKind::Video, TrainerKind::Computer})
        addLazyTab(trainersTab_, trainerCaption(kind), trainerScreen(kind), [this, kind](QWidget *page) {
            return trainers_[size_t(kind)] = createTrainerPanel(kind, page);
        });
    // setAppDir, getChanged and SaveChanges visit the six panels in this order.
    setSaveOrder(QStringList{screens::kByEmployee, screens::kExternal, screens::kByGroup, screens::kInternal,
                             screens::kVideo, screens::kComputer});

    // Tab order: the strips, then the panels in tab order.
    QWidget *order[] = {mainTab(), trainByTab_, trainersTab_, empTrain_};
    for (QWidget *w : order) w->setFocusPolicy(Qt::TabFocus);
    for (int i = 0; i < mainTab()->count(); ++i) mainTab()->setTabEnabled(i, true);
    mainTab()->setCurrentIndex(0);
}

Training::~Training() = default;

void Training::UserControl_Show()
{
    trainersClicked_ = false;
    const int firstMain = passAccess();
    if (firstMain < 0) return;   // nothing allowed: no panel loads

    mainTabClicked();
    if (mainTab()->currentIndex() != firstMain) mainTab()->setCurrentIndex(firstMain);   // runs its handling
    if (firstMain == 0)
        trainByTabClicked();
    else
        trainersTabClicked();
}

void Training::onTabChanged(int) { mainTabClicked(); }

void Training::onSubTabChanged(QTabWidget *strip, int)
{
    if (strip == trainByTab_)
        trainByTabClicked();
    else if (strip == trainersTab_)
        trainersTabClicked();
}

kit::PanelBase *Training::trainerPanel(TrainerKind kind)
{
    madePanel(trainerScreen(kind));
    return trainers_[size_t(kind)];
}

namespace {
// The first tab the user may open, else the first one.
int firstOpenable(const QTabWidget *strip) { return qMax(0, kit::firstEnabledTab(strip)); }
} // namespace

void Training::mainTabClicked()
{
    if (!mainTab()->isTabEnabled(mainTab()->currentIndex())) return;
    const QString caption = mainTab()->tabText(mainTab()->currentIndex()).trimmed();
    const db::ConnectionPtr conn = module().connection();
    if (caption == QLatin1String("Trainers")) {
        for (kit::PanelBase *p : trainers_)
            if (p) p->connection(conn);
        const int tab = firstOpenable(trainersTab_);
        if (tab == 0) {
            trainersTab_->setCurrentIndex(0);   // no handling when it already was
            if (!trainersClicked_) trainersTabClicked();
        } else {
            trainersTab_->setCurrentIndex(tab);
        }
    } else if (caption == QLatin1String("Employee Training")) {
        empTrain_->connection(conn);
        if (groupTrain_) groupTrain_->connection(conn);
        trainByTab_->setCurrentIndex(firstOpenable(trainByTab_));
    }
}

void Training::trainByTabClicked()
{
    if (!trainByTab_->isTabEnabled(trainByTab_->currentIndex())) return;
    switch (trainByTab_->currentIndex()) {
    case 0: empTrain_->setControl(); break;
    case 1: madePanel(screens::kByGroup)->setControl(); break;
    default: break;
    }
}

void Training::trainersTabClicked()
{
    const int tab = trainersTab_->currentIndex();
    if (!trainersTab_->isTabEnabled(tab)) return;
    trainersClicked_ = true;
    if (tab == 0) {
        trainerPanel(TrainerKind::Internal)->setControl();
        return;
    }
    if (tab < 1 || tab > 3) return;
    // The three panels that show the trainer companies: the one shown (P) and
    // the other two (A, B) in the fixed order external, video, computer. A
    // panel not made yet has saved nothing and will read everything afresh.
    const TrainerKind shown = tab == 1 ? TrainerKind::External : tab == 2 ? TrainerKind::Video : TrainerKind::Computer;
    kit::PanelBase *p = trainerPanel(shown);
    kit::PanelBase *a = trainers_[size_t(tab == 1 ? TrainerKind::Video : TrainerKind::External)];
    kit::PanelBase *b = trainers_[size_t(tab == 3 ? TrainerKind::Video : TrainerKind::Computer)];
    const bool aSaved = a && a->getSaved();
    if (aSaved || (b && b->getSaved())) {
        // A company saved elsewhere shows in all three: reload the one shown
        // now, mark the one not shown for its next showing.
        p->reset();
        if (aSaved) {
            if (b) b->reset();
            a->setSaved(false);
        } else {
            if (a) a->reset();
            b->setSaved(false);
        }
    }
    p->setControl();
}

} // namespace training
