#pragma once
// A panel container: the tab strip over its panels, the access pass over its
// screen codes when first shown, setAppDir forwarding, getChanged as OR and
// SaveChanges in order. The shell reaches it by member name.
#include "connection.h"
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QTabWidget;

namespace db { class SharedModule; }

namespace panels {

// Shown when a user without the right opens a module.
inline const QString kNoPermissionText = QStringLiteral("You do not have permission to enter this Module,\r\n"
                                                        "Contact you System Administrator for access.");

class ContainerBase : public QWidget {
    Q_OBJECT
public:
    ContainerBase(db::SharedModule &module, QString title, QWidget *parent = nullptr);

    Q_INVOKABLE void connection(const db::ConnectionPtr &conn);
    Q_INVOKABLE void User(const QString &user) { user_ = user; }
    Q_INVOKABLE void Pwd(const QString &pwd) { pwd_ = pwd; }
    Q_INVOKABLE void setAppDir(const QString &dir);
    Q_INVOKABLE QString gettitle() const { return title_; }
    Q_INVOKABLE void setPermissions(const QVariant &) {}
    Q_INVOKABLE QVariant allowedAccess(const QString &user, const QString &password);
    Q_INVOKABLE void UserControl_Show();
    Q_INVOKABLE bool getChanged() const;
    Q_INVOKABLE void SaveChanges();

    QTabWidget *tabs() const { return tabs_; }
    QString user() const { return user_; }
    // Access values found by the last access pass, per tab.
    QStringList accessValues() const { return access_; }

protected:
    // A tab: its caption, screen code and panel (a QObject with the panel
    // members; reached by name).
    void addTab(QWidget *panel, const QString &caption, const QString &screen);
    // The tab handling: hands the panel the connection and loads it.
    virtual void onTabChanged(int index);
    // Screen code allowedAccess looks up ("TRAIN", "DBAdmin").
    virtual QString moduleScreen() const { return QStringLiteral("TRAIN"); }
    void showEvent(QShowEvent *e) override;
    db::SharedModule &module() { return module_; }

private:
    db::SharedModule &module_;
    QString title_;
    QString user_, pwd_, appDir_;
    QTabWidget *tabs_;
    QList<QWidget *> panels_;
    QStringList screens_;
    QStringList access_;
    bool shown_ = false;
    bool passing_ = false;
};

} // namespace panels
