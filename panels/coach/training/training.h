#pragma once
// The training container "CoachLib.Training": training by employee and by
// group under "Employee Training", the four trainer panels under "Trainers".
// The access pass switches sub-tabs, and whole main tabs, off by screen code;
// the external, video and computer panels reload after one of the others has
// saved a trainer company; changes are saved in a fixed order.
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
    GroupTrain *groupTrain() const { return groupTrain_; }
    TrainerPanelApi *trainer(TrainerKind kind) const { return trainers_[size_t(kind)]; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mainTabClicked();
    void trainByTabClicked();
    void trainersTabClicked();
    // The six panels in the order setAppDir and SaveChanges visit them.
    QList<CoachPanelApi *> fixedOrder() const;

    QString user_, pwd_;
    QTabWidget *mainTab_;
    QTabWidget *trainByTab_;
    QTabWidget *trainersTab_;
    EmpTrain *empTrain_;
    GroupTrain *groupTrain_;
    // The two kit panels through the container's contract.
    std::unique_ptr<KitPanelApi> empApi_, groupApi_;
    std::array<TrainerPanelApi *, 4> trainers_{};
    bool trainersClicked_ = false;
    bool passing_ = false;
};

} // namespace coach
