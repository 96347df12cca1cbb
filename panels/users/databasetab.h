#pragma once
// The administration container "AdminLib.DatabaseTab": one tab holding the
// user-maintenance panel. The shell reaches it by member name.
#include "common/connection.h"

#include <QVariant>
#include <QWidget>

class QTabWidget;

namespace adminpanes {

class UserMaint;

class DatabaseTab : public QWidget {
    Q_OBJECT
public:
    explicit DatabaseTab(QWidget *parent = nullptr);

    Q_INVOKABLE void connection(const db::ConnectionPtr &conn);
    Q_INVOKABLE void User(const QString &user) { user_ = user; }
    Q_INVOKABLE void Pwd(const QString &pwd) { pwd_ = pwd; }
    Q_INVOKABLE QString gettitle() const;
    Q_INVOKABLE QVariant allowedAccess(const QString &username, const QString &password);
    Q_INVOKABLE void UserControl_Show();
    Q_INVOKABLE QVariant setControl();

    UserMaint *userMaint() const { return panel_; }
    QTabWidget *mainTab() const { return tabs_; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void onTab(int previous);
    // Only an administrator (access 2 on the administration screen) gets in.
    bool userMayAdminister();

    QString user_, pwd_;
    QTabWidget *tabs_ = nullptr;
    UserMaint *panel_ = nullptr;
};

} // namespace adminpanes
