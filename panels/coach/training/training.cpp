#include "training.h"

#include "../coachmodule.h"
#include "common/containerbase.h"
#include "common/progids.h"
#include "common/shared.h"
#include "common/tabstrip.h"
#include "emptrain.h"
#include "grouptrain.h"
#include "kitpanelapi.h"

#include <QShowEvent>
#include <functional>
#include <QTabWidget>
#include <QVBoxLayout>

namespace coach {

namespace {
const QString kAllowed0 = QStringLiteral("0");
} // namespace

Training::Training(QWidget *parent)
    : QWidget(parent), mainTab_(new panels::TabStrip(this)), trainByTab_(new panels::TabStrip),
      trainersTab_(new panels::TabStrip)
{
    setObjectName(QStringLiteral("Training"));
    mainTab_->setObjectName(QStringLiteral("MainTab"));
    trainByTab_->setObjectName(QStringLiteral("TrainByTab"));
    trainersTab_->setObjectName(QStringLiteral("TrainersTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainTab_);

    empTrain_ = new EmpTrain;
    empTrain_->setObjectName(QStringLiteral("EmpTrain1"));
    empApi_ = std::make_unique<KitPanelApi>(*empTrain_);
    trainByTab_->addTab(empTrain_, QStringLiteral("By Employee"));
    // The other panels go on their pages when their tab is first shown: an
    // open shows the employee tree and may never show them.
    auto page = [] {
        auto *w = new QWidget;
        auto *fill = new QVBoxLayout(w);
        fill->setContentsMargins(0, 0, 0, 0);
        return w;
    };
    groupPage_ = page();
    trainByTab_->addTab(groupPage_, QStringLiteral("By Group"));
    for (TrainerKind kind : {TrainerKind::Internal, TrainerKind::External, TrainerKind::Video, TrainerKind::Computer}) {
        trainerPages_[size_t(kind)] = page();
        trainersTab_->addTab(trainerPages_[size_t(kind)], trainerCaption(kind));
    }

    mainTab_->addTab(trainByTab_, QStringLiteral("Employee Training"));
    mainTab_->addTab(trainersTab_, QStringLiteral("Trainers"));

    // Tab order: the strips, then the panels in tab order.
    QWidget *order[] = {mainTab_, trainByTab_, trainersTab_, empTrain_};
    for (QWidget *w : order) w->setFocusPolicy(Qt::TabFocus);
    for (int i = 0; i < mainTab_->count(); ++i) mainTab_->setTabEnabled(i, true);
    mainTab_->setCurrentIndex(0);

    // A strip's tab handling runs on every change of its current tab, also one
    // made by code, but not while the access pass switches tabs on and off,
    // and never for a tab the access pass switched off.
    connect(mainTab_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!passing_ && !panels::refuseDisabledTab(mainTab_, i)) mainTabClicked();
    });
    connect(trainByTab_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!passing_ && !panels::refuseDisabledTab(trainByTab_, i)) trainByTabClicked();
    });
    connect(trainersTab_, &QTabWidget::currentChanged, this, [this](int i) {
        if (!passing_ && !panels::refuseDisabledTab(trainersTab_, i)) trainersTabClicked();
    });
    passing_ = true;   // nothing loads before the first access pass
}

Training::~Training() = default;

void Training::connection(const db::ConnectionPtr &conn) { coachModule().setConnection(conn); }

QString Training::gettitle() const
{
    return coachModule().appTitle() + QLatin1Char(' ') + QStringLiteral(COACHPANES_VERSION);
}

QList<CoachPanelApi *> Training::fixedOrder() const
{
    QList<CoachPanelApi *> made;
    for (CoachPanelApi *p : {static_cast<CoachPanelApi *>(empApi_.get()),
                             static_cast<CoachPanelApi *>(trainers_[size_t(TrainerKind::External)]),
                             static_cast<CoachPanelApi *>(groupApi_.get()),
                             static_cast<CoachPanelApi *>(trainers_[size_t(TrainerKind::Internal)]),
                             static_cast<CoachPanelApi *>(trainers_[size_t(TrainerKind::Video)]),
                             static_cast<CoachPanelApi *>(trainers_[size_t(TrainerKind::Computer)])})
        if (p) made << p;
    return made;
}

CoachPanelApi *Training::groupPanel()
{
    if (!groupTrain_) {
        groupTrain_ = new GroupTrain;
        groupTrain_->setObjectName(QStringLiteral("GroupTrain1"));
        groupTrain_->setFocusPolicy(Qt::TabFocus);
        groupApi_ = std::make_unique<KitPanelApi>(*groupTrain_);
        groupPage_->layout()->addWidget(groupTrain_);
        if (appDirSet_) groupApi_->setAppDir(appDir_);
        if (groupPerms_.isValid()) groupApi_->setPermissions(groupPerms_);
        groupApi_->connection(coachModule().connection());
    }
    return groupApi_.get();
}

TrainerPanelApi *Training::trainerPanel(TrainerKind kind)
{
    TrainerPanelApi *&panel = trainers_[size_t(kind)];
    if (!panel) {
        QWidget *page = trainerPages_[size_t(kind)];
        panel = createTrainerPanel(kind, page);
        page->layout()->addWidget(panel->widget());
        if (appDirSet_) panel->setAppDir(appDir_);
        if (trainerPerms_[size_t(kind)].isValid()) panel->setPermissions(trainerPerms_[size_t(kind)]);
        panel->connection(coachModule().connection());
    }
    return panel;
}

void Training::setAppDir(const QString &dir)
{
    appDir_ = dir;
    appDirSet_ = true;
    for (CoachPanelApi *p : fixedOrder()) p->setAppDir(dir);
}

QVariant Training::allowedAccess(const QString &user, const QString &password)
{
    const QString v = coachModule().GetScreenAccess(user, password, screens::kTrainModule);
    if (v == kAllowed0) coachModule().ShowMessage(panels::kNoPermissionText, QString(), 64);
    return v;
}

void Training::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window restored by the user is a spontaneous show: no new access pass.
    if (!e->spontaneous()) UserControl_Show();
}

void Training::UserControl_Show()
{
    trainersClicked_ = false;
    passing_ = true;
    int firstMain = -1;

    struct Screen {
        QString code;
        std::function<void(const QString &)> setPermissions;
    };
    auto pass = [&](int mainIndex, QTabWidget *strip, const QList<Screen> &screens) {
        bool any = false;
        for (int tab = 0; tab < screens.size(); ++tab) {
            const QString v = coachModule().GetScreenAccess(user_, pwd_, screens[tab].code);
            const bool allowed = v != kAllowed0;
            strip->setTabEnabled(tab, allowed);
            if (allowed) {
                any = true;
                if (firstMain < 0) firstMain = mainIndex;
                mainTab_->setTabEnabled(mainIndex, true);
            }
            screens[tab].setPermissions(v);
        }
        if (!any) mainTab_->setTabEnabled(mainIndex, false);
    };
    // A panel not made yet is told its access value when it is made.
    auto groupAccess = [this](const QString &v) {
        groupPerms_ = v;
        if (groupApi_) groupApi_->setPermissions(v);
    };
    pass(0, trainByTab_,
         {{screens::kByEmployee, [this](const QString &v) { empApi_->setPermissions(v); }},
          {screens::kByGroup, groupAccess}});
    QList<Screen> trainerScreens;
    for (TrainerKind kind : {TrainerKind::Internal, TrainerKind::External, TrainerKind::Video, TrainerKind::Computer})
        trainerScreens << Screen{trainerScreen(kind), [this, kind](const QString &v) {
                                     trainerPerms_[size_t(kind)] = v;
                                     if (TrainerPanelApi *p = trainers_[size_t(kind)]) p->setPermissions(v);
                                 }};
    pass(1, trainersTab_, trainerScreens);
    passing_ = false;
    if (firstMain < 0) return;   // nothing allowed: no panel loads

    mainTabClicked();
    if (mainTab_->currentIndex() != firstMain) mainTab_->setCurrentIndex(firstMain);   // runs its handling
    if (firstMain == 0)
        trainByTabClicked();
    else
        trainersTabClicked();
}

namespace {
// The first tab the user may open, else the first one.
int firstEnabled(const QTabWidget *strip) { return qMax(0, panels::firstEnabledTab(strip)); }
} // namespace

void Training::mainTabClicked()
{
    if (!mainTab_->isTabEnabled(mainTab_->currentIndex())) return;
    const QString caption = mainTab_->tabText(mainTab_->currentIndex()).trimmed();
    const db::ConnectionPtr conn = coachModule().connection();
    if (caption == QLatin1String("Trainers")) {
        for (TrainerPanelApi *p : trainers_)
            if (p) p->connection(conn);
        const int tab = firstEnabled(trainersTab_);
        if (tab == 0) {
            trainersTab_->setCurrentIndex(0);   // no handling when it already was
            if (!trainersClicked_) trainersTabClicked();
        } else {
            trainersTab_->setCurrentIndex(tab);
        }
    } else if (caption == QLatin1String("Employee Training")) {
        empTrain_->connection(conn);
        if (groupApi_) groupApi_->connection(conn);
        trainByTab_->setCurrentIndex(firstEnabled(trainByTab_));
    }
}

void Training::trainByTabClicked()
{
    if (!trainByTab_->isTabEnabled(trainByTab_->currentIndex())) return;
    switch (trainByTab_->currentIndex()) {
    case 0: empTrain_->setControl(); break;
    case 1: groupPanel()->setControl(); break;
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
    TrainerPanelApi *p = trainerPanel(shown);
    TrainerPanelApi *a = trainers_[size_t(tab == 1 ? TrainerKind::Video : TrainerKind::External)];
    TrainerPanelApi *b = trainers_[size_t(tab == 3 ? TrainerKind::Video : TrainerKind::Computer)];
    const bool aSaved = a && a->getSaved();
    if (aSaved || (b && b->getSaved())) {
        // A company saved elsewhere shows in all three: reload the one shown
        // now, mark the one not shown for its next showing.
        p->setInitialized(false);
        if (aSaved) {
            if (b) b->setInitialized(false);
            a->setSaved(false);
        } else {
            if (a) a->setInitialized(false);
            b->setSaved(false);
        }
    }
    if (tab >= 2) p->setMedia(trainersTab_->tabText(tab));
    p->setControl();
}

bool Training::getChanged() const
{
    bool any = false;
    for (CoachPanelApi *p : fixedOrder()) any = p->getChanged() || any;   // every panel is asked
    return any;
}

void Training::SaveChanges()
{
    for (CoachPanelApi *p : fixedOrder())
        if (p->getChanged()) p->SaveChanges();
}

} // namespace coach
