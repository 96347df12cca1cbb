#pragma once
// A panel container, the one mechanism every module's container stands on:
// tab strips over its panels (a main strip whose tabs hold a panel or a strip
// of sub-tabs), the access pass over its screen codes when shown, and
// setAppDir, getChanged (every panel asked) and SaveChanges in one fixed
// order. The shell creates it by ProgID and reaches it by member name; the
// container reaches its panels through the typed PanelApi; a panel's record
// change reaches the others through the relay. A container with tab handling
// of its own overrides onTabChanged / onSubTabChanged (and UserControl_Show,
// running passAccess()). It owns its module's SharedModule (the connection
// and the title of its boxes) and hands it to every panel it makes; the
// panels go before the module does.
//
//   company_ = new CompanyPanel(module());
//   addTab(company_, QStringLiteral("Company"), screens::kCompany);
//   QTabWidget *by = addTabStrip(QStringLiteral("Employee Training"), QStringLiteral("TrainByTab"));
//   addTab(by, empTrain_, QStringLiteral("By Employee"), screens::kByEmployee);
//   addLazyTab(by, QStringLiteral("By Group"), screens::kByGroup,
//              [this](QWidget *) { return new GroupTrain(module()); });
//   setSaveOrder({screens::kByEmployee, screens::kExternal, screens::kByGroup, ...});
#include "data/connection.h"
#include "panel.h"
#include "shared.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <QVariant>
#include <QWidget>

class QTabWidget;

namespace kit {

// A disabled tab made current by any means (a screen reader's press action,
// the keyboard, code) loads nothing: the strip goes back to the tab it showed
// before, else to its first enabled one. True when index was refused; every
// strip of every container runs its tab handling only after this.
bool refuseDisabledTab(QTabWidget *strip, int index);
// The first tab of the strip the user may open; -1 when none.
int firstEnabledTab(const QTabWidget *strip);

// Shown when a user without the right opens a module.
inline const QString kNoPermissionText = QStringLiteral("You do not have permission to enter this Module,\r\n"
                                                        "Contact you System Administrator for access.");

class ContainerBase : public QWidget {
    Q_OBJECT
public:
    // boxTitle: the title of the module's boxes that name none ("Company");
    // title: the container's own (gettitle).
    ContainerBase(const QString &boxTitle, QString title, QWidget *parent = nullptr);
    ~ContainerBase() override;

    Q_INVOKABLE void connection(const db::ConnectionPtr &conn);
    Q_INVOKABLE void User(const QString &user) { user_ = user; }
    Q_INVOKABLE void Pwd(const QString &pwd) { pwd_ = pwd; }
    Q_INVOKABLE void setAppDir(const QString &dir);
    Q_INVOKABLE QString gettitle() const { return title_; }
    Q_INVOKABLE void setPermissions(const QVariant &) {}
    Q_INVOKABLE QVariant allowedAccess(const QString &user, const QString &password);
    Q_INVOKABLE virtual void UserControl_Show();
    Q_INVOKABLE bool getChanged() const;
    Q_INVOKABLE void SaveChanges();

    // The main tab strip.
    QTabWidget *tabs() const { return tabs_; }
    QString user() const { return user_; }
    QString pwd() const { return pwd_; }
    QString appDir() const { return appDir_; }
    // Access values found by the last access pass, one per panel in the order added.
    // A right that could not be read stands as "0" here until it is read.
    QStringList accessValues() const;
    // Whether a right of the last pass could not be read (the file locked):
    // the pass runs again when the user next clicks or types in the container.
    bool accessUnknown() const;

    // The module the container and its panels work through.
    kit::SharedModule &module() { return module_; }

    // Passes a panel's record change to every other panel's recordChanged.
    void relay(const PanelApi *from, const QString &what, const QVariant &key);

protected:
    // A panel on its own tab of the main strip.
    void addTab(QWidget *page, PanelApi *panel, const QString &caption, const QString &screen);
    template <class P>
    void addTab(P *panel, const QString &caption, const QString &screen)
    {
        addTab(static_cast<QWidget *>(panel), static_cast<PanelApi *>(panel), caption, screen);
    }
    // A main tab holding a strip of sub-tabs; the new strip.
    QTabWidget *addTabStrip(const QString &caption, const QString &objectName = QString());
    // A panel on a sub-tab of that strip.
    void addTab(QTabWidget *strip, QWidget *page, PanelApi *panel, const QString &caption, const QString &screen);
    template <class P>
    void addTab(QTabWidget *strip, P *panel, const QString &caption, const QString &screen)
    {
        addTab(strip, static_cast<QWidget *>(panel), static_cast<PanelApi *>(panel), caption, screen);
    }
    // A panel made when its tab is first shown (by the tab handling or
    // madePanel): until then the tab holds an empty page, the container keeps
    // the panel's access value and folder, and it has no changes. make gets
    // that page as the panel's parent.
    using PanelMaker = std::function<PanelBase *(QWidget *page)>;
    void addLazyTab(QTabWidget *strip, const QString &caption, const QString &screen, PanelMaker make);
    // The panel of a screen, made now when it was not yet (then told the
    // folder, the access value and the connection, in this order).
    PanelApi *madePanel(const QString &screen);

    // The fixed order of setAppDir, getChanged and SaveChanges (panels not
    // made yet are left out); by default the order in which panels were added.
    void setSaveOrder(const QList<PanelApi *> &order);
    void setSaveOrder(const QStringList &screens);

    // With no screen allowed, the main strip stays on the tab the access pass
    // left current; by default tab 0 is made current.
    void keepTabWhenNothingAllowed() { nothingAllowedToFirst_ = false; }

    // The access pass: per panel, its screen's value enables its tab and goes
    // to its setPermissions; a main tab with sub-tabs is off when all of them
    // are. Returns the main tab of the first allowed panel, -1 for none. A
    // container with a rule of its own across screens adds it here.
    virtual int accessPass();
    // Marks the container shown and runs accessPass() with the tab handling
    // held; its result.
    int passAccess();
    // The pass again, for rights the last could not read; a tab it opens is loaded.
    void readAccessAgain();
    // The tab handling of the main strip and of a sub-strip. A main tab opens
    // on its first allowed sub-tab; when that stands current already, its
    // panel is loaded only if it was not since the container was shown, so
    // one the user comes back to is as it was left.
    virtual void onTabChanged(int index);
    virtual void onSubTabChanged(QTabWidget *strip, int index);
    // Loads a panel whose tab became current: the connection, then setControl.
    virtual void activate(PanelApi *panel);
    // Whether the panel on a tab was loaded by the tab handling since the
    // container was last shown.
    bool loadedSinceShow(QTabWidget *strip, int index) const;
    // The panel on a tab, made when it was not yet (nullptr for a tab
    // holding a strip, or none).
    PanelApi *panelAt(QTabWidget *strip, int index);
    // The sub-strip on a main tab, nullptr when the tab holds a panel.
    QTabWidget *stripAt(int mainIndex) const;
    // Screen code allowedAccess looks up ("TRAIN", "DBAdmin").
    virtual QString moduleScreen() const;
    // Whether the tab handling may run (shown, no access pass under way, not
    // being destroyed).
    bool handling() const { return shown_ && !passing_ && !closing_; }

    void showEvent(QShowEvent *e) override;

private:
    struct Entry {
        QWidget *page;
        PanelApi *panel;   // nullptr until a lazy tab's panel is made
        QTabWidget *strip;
        QString screen;
        QString access;
        PanelMaker make;
        bool unknown = false;   // access could not be read: "0" until it is
    };
    int firstEnabled(QTabWidget *strip) const;
    void addEntry(QTabWidget *strip, QWidget *page, PanelApi *panel, const QString &caption, const QString &screen,
                  PanelMaker make);
    PanelApi *make(int entry);
    // Reads access again after the user's next click or key while a right is unknown.
    void waitForNextAct();
    void follow(PanelApi *panel, QWidget *page);
    // The made panels in the fixed order.
    QList<PanelApi *> ordered() const;
    // Makes the tab of this entry current, running the tabs' handling.
    void bringToFront(int entry);

    // Outlives the panels: ~QWidget would delete them only after this member
    // is gone, so ~ContainerBase deletes them first.
    kit::SharedModule module_;
    QString title_;
    QString user_, pwd_, appDir_;
    QTabWidget *tabs_;
    QList<Entry> entries_;
    QList<int> saveOrder_;   // entries
    QList<const PanelApi *> loaded_;   // loaded by the tab handling since the last show
    bool appDirSet_ = false;
    bool nothingAllowedToFirst_ = true;
    bool shown_ = false;
    bool passing_ = false;
    bool closing_ = false;
    QObject *nextAct_ = nullptr;   // waits for the user's next click or key to read access again
};

} // namespace kit
