#pragma once
// The panel contract, the one every panel of every container keeps. PanelApi
// is what a container calls (typed, so a misspelt member does not compile);
// PanelBase is the QWidget every panel derives from: it keeps the access
// value, the application folder and the loaded-once state, publishes the
// contract members by name, and answers getChanged / SaveChanges from its
// edit sections. StandInPanel holds the tab of a panel not built in.
//
// See kit/kit.h for a whole panel built on the kit.
#include "data/connection.h"
#include "editsection.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

namespace kit { class SharedModule; }

namespace kit {

class PanelApi {
public:
    virtual ~PanelApi() = default;
    // The access value "0", "1" or "2" of the panel's screen.
    virtual void setPermissions(const QVariant &perms) = 0;
    // The application folder, for report requests.
    virtual void setAppDir(const QString &dir) = 0;
    // The library's shared connection.
    virtual void connection(const db::ConnectionPtr &conn) = 0;
    // Loads the panel on the first call and on the first after reset();
    // otherwise leaves it as it is. The result carries nothing.
    virtual QVariant setControl() = 0;
    // Whether the panel holds unsaved edits.
    virtual bool getChanged() const = 0;
    // Saves them as the Save buttons would; getChanged stays true when refused.
    virtual void SaveChanges() = 0;
    // Makes the next setControl load again.
    virtual void reset() = 0;
    // Another panel of the container announced a record change (what: a
    // word the panels agree on, e.g. "employee", "company"; key: the record).
    virtual void recordChanged(const QString &what, const QVariant &key)
    {
        Q_UNUSED(what);
        Q_UNUSED(key);
    }
};

class PanelBase : public QWidget, public PanelApi {
    Q_OBJECT
public:
    explicit PanelBase(kit::SharedModule &module, QWidget *parent = nullptr);

    Q_INVOKABLE void setPermissions(const QVariant &perms) override;
    Q_INVOKABLE void setAppDir(const QString &dir) override { appDir_ = dir; }
    Q_INVOKABLE void connection(const db::ConnectionPtr &conn) override;
    Q_INVOKABLE QVariant setControl() override;
    Q_INVOKABLE bool getChanged() const override;
    Q_INVOKABLE void SaveChanges() override;
    void reset() override { setInitialized(false); }
    // False makes the next setControl load again; a panel that fills its
    // fields from code outside load() holds it false meanwhile.
    void setInitialized(bool value) { initialized_ = value; }

    QString perms() const { return perms_; }
    bool canWrite() const { return perms_ == QLatin1String("2"); }
    QString appDir() const { return appDir_; }
    bool isInitialized() const { return initialized_; }
    kit::SharedModule &module() const { return module_; }
    const QList<EditSection *> &sections() const { return sections_; }

signals:
    // This panel's record changed (saved, or another record shown); the
    // container passes it to the other panels' recordChanged.
    void announced(const QString &what, const QVariant &key);

protected:
    // Fills the lists and shows the first record (setControl's work).
    virtual void load() = 0;
    // After a new access value arrived (sections are refreshed already).
    virtual void onPermissions() {}

    // A new section whose Save button is `save`; getChanged and SaveChanges
    // take the sections in the order they were added.
    EditSection *addSection(QPushButton *save, EditSection::Captions captions = {});
    // A section made with this panel by a frame class of its own.
    void addSection(EditSection *section);
    // Reloads now: reset() and setControl().
    void reload();
    void announce(const QString &what, const QVariant &key) { emit announced(what, key); }
    // Tab order in the given sequence (every widget takes focus by Tab).
    static void setTabOrder(const QList<QWidget *> &order);

private:
    kit::SharedModule &module_;
    QString perms_ = QStringLiteral("0");
    QString appDir_;
    bool initialized_ = false;
    QList<EditSection *> sections_;
};

// The tab of a panel whose code is not built into this program: says so in
// the page, holds nothing and never has changes.
class StandInPanel : public PanelBase {
    Q_OBJECT
public:
    StandInPanel(kit::SharedModule &module, const QString &text, QWidget *parent = nullptr);

protected:
    void load() override {}
};

} // namespace kit
