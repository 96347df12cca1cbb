#pragma once
// The user-maintenance panel: the users who may log in, a new password for
// one of them, and that user's access value on every screen of the catalogue.
#include "kit/kit.h"
#include "panels/users/accessgrid.h"

#include <QHash>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace users {

class UserMaint : public kit::PanelBase {
    Q_OBJECT
public:
    explicit UserMaint(kit::SharedModule &module, QWidget *parent = nullptr);

    // Loads the panel on every call: the list, the catalogue and the first user.
    Q_INVOKABLE QVariant setControl() override;

    kit::EditSection *section() const { return section_; }
    const QList<ScreenEntry> &catalogue() const { return catalogue_; }

    QLineEdit *searchBox() const { return search_; }
    QListWidget *userList() const { return list_; }
    QLineEdit *userNameBox() const { return userName_; }
    QLineEdit *passwordBox() const { return password_; }
    AccessGrid *grid() const { return grid_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *removeButton() const { return remove_; }
    QPushButton *newUserButton() const { return newUser_; }

protected:
    void load() override;

private:
    void buildUi();
    void readCatalogue();
    void loadUser(const QVariant &key);
    // A pick in the list: asks about changes first, then loads the user.
    void pickUser(const QVariant &key);
    void prepareNewUser();
    void onRemove();
    // The checks before a save; shows the first failing one.
    bool checkSave(const QString &name);
    bool writeUser();
    bool writeUpdate(const QString &name);
    bool writeInsert(const QString &name);
    // Whether the stored user is still there; says so when not.
    bool userStillThere(const QString &name);
    bool writeAccessRows(const QString &name);
    // The rights the user changed, each only while its rows still hold what
    // was read; false (said) when one of them changed elsewhere.
    bool writeChangedRights(const QString &name);
    // The user's rows of one screen as stored now, in a form to compare.
    QStringList storedRights(const QString &name, const QString &screen, bool *failed);
    // Hash of the typed password; "" (reported) when it cannot be made.
    QString hashedPassword();

    QList<ScreenEntry> catalogue_;
    // Stored name of the user on screen (an update), "" when none.
    QString currentUser_;
    // Per screen code (upper case) the user's rows as read, and per grid row
    // the permission shown when read.
    QHash<QString, QStringList> rightsRead_;
    QStringList shownRights_;

    kit::EditSection *section_ = nullptr;
    QLineEdit *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QLineEdit *userName_ = nullptr;
    QLineEdit *password_ = nullptr;
    AccessGrid *grid_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *remove_ = nullptr;
    QPushButton *newUser_ = nullptr;
    bool asking_ = false;   // "Update Changes?" is open: the list moves quietly
    int asked_ = 0;         // times it was asked
};

} // namespace users
