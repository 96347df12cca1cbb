#pragma once
// The training container "CoachLib.Training": training by employee and by
// group under "Employee Training", the four trainer panels under "Trainers".
// The access pass switches sub-tabs, and whole main tabs, off by screen code;
// the external, video and computer panels reload after one of the others has
// saved a trainer company; changes are saved in a fixed order. The group
// panel and the four trainer panels are made when their tab is first shown:
// until then the container keeps their access value and folder, and a panel
// not made yet has no changes and has saved nothing.
#include "common/connection.h"
#include "trainerfactory.h"

#include <QVariant>
#include <QWidget>
#include <array>
#include <memory>

class QTabWidget;

namespace coach {

class EmpTrain;
class GroupTrain;
class KitPanelApi;

class Training : public QWidget {
    Q_OBJECT
public:
    explicit Training(QWidget *parent = nullptr);
    ~Training() override;

    // --- members the shell reaches by name ---
    Q_INVOKABLE void connection(const db::ConnectionPtr &conn);
    Q_INVOKABLE void setAppDir(const QString &dir);
    Q_INVOKABLE QString gettitle() const;
    Q_INVOKABLE void Pwd(const QString &pwd) { pwd_ = pwd; }
    Q_INVOKABLE void setPermissions(const QVariant &) {}
    Q_INVOKABLE void User(const QString &user) { user_ = user; }
    Q_INVOKABLE void UserControl_Show();
    Q_INVOKABLE QVariant allowedAccess(const QString &user, const QString &password);
    Q_INVOKABLE void UserControl_Terminate() {}
    Q_INVOKABLE bool getChanged() const;
    Q_INVOKABLE void SaveChanges();

    QTabWidget *mainTab() const { return mainTab_; }
    QTabWidget *trainByTab() const { return trainByTab_; }
    QTabWidget *trainersTab() const { return trainersTab_; }
    EmpTrain *empTrain() const { return empTrain_; }
    // The group and trainer panels once their tab was shown; nullptr before.
    GroupTrain *groupTrain() const { return groupTrain_; }
    TrainerPanelApi *trainer(TrainerKind kind) const { return trainers_[size_t(kind)]; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mainTabClicked();
    void trainByTabClicked();
    void trainersTabClicked();
    // The panel of a tab, made (and told what it was told before) on first use.
    CoachPanelApi *groupPanel();
    TrainerPanelApi *trainerPanel(TrainerKind kind);
    // The six panels in the order setAppDir and SaveChanges visit them.
    QList<CoachPanelApi *> fixedOrder() const;

    QString user_, pwd_;
    QTabWidget *mainTab_;
    QTabWidget *trainByTab_;
    QTabWidget *trainersTab_;
    EmpTrain *empTrain_;
    GroupTrain *groupTrain_ = nullptr;
    // The two kit panels through the container's contract.
    std::unique_ptr<KitPanelApi> empApi_, groupApi_;
    std::array<TrainerPanelApi *, 4> trainers_{};
    // The pages on the tabs of the panels made when first shown.
    QWidget *groupPage_;
    std::array<QWidget *, 4> trainerPages_{};
    // What the container told, or would have told, those panels.
    QVariant groupPerms_;
    std::array<QVariant, 4> trainerPerms_;
    QString appDir_;
    bool appDirSet_ = false;
    bool trainersClicked_ = false;
    bool passing_ = false;
};

} // namespace coach
