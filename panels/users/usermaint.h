#pragma once
// The user-maintenance panel: the users who may log in, a new password for
// one of them, and that user's access value on every screen of the catalogue.
#include "common/connection.h"
#include "common/shared.h"
#include "panels/users/accessgrid.h"

#include <QVariant>
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace adminpanes {

class UserMaint : public QWidget {
    Q_OBJECT
public:
    explicit UserMaint(QWidget *parent = nullptr);

    // --- members the container reaches ---
    Q_INVOKABLE void connection(const db::ConnectionPtr &conn);
    Q_INVOKABLE QVariant setControl();

    QString mode() const { return mode_; }
    const QList<ScreenEntry> &catalogue() const { return catalogue_; }

    QLineEdit *searchBox() const { return search_; }
    QListWidget *userList() const { return list_; }
    QLineEdit *userNameBox() const { return userName_; }
    QLineEdit *passwordBox() const { return password_; }
    AccessGrid *grid() const { return grid_; }
    QPushButton *saveButton() const { return save_; }
    QPushButton *removeButton() const { return remove_; }
    QPushButton *newUserButton() const { return newUser_; }

private:
    void buildUi();
    void readCatalogue();
    void loadUser(int row);
    void startNewUser();
    void onSave();
    void onRemove();
    void enableSave();
    // The checks before a save; shows the first failing one.
    bool checkSave(const QString &name);
    bool writeUpdate(const QString &name);
    bool writeInsert(const QString &name);
    bool writeAccessRows(const QString &name);
    // Hash of the typed password; "" (reported) when it cannot be made.
    QString hashedPassword();
    // Runs the statements of one save or removal as one unit; false (and
    // reported) when any of them, or the unit itself, failed.
    bool inOneUnit(const std::function<bool()> &work);

    db::SharedModule &module_;
    QString mode_ = QStringLiteral("UPDATE");
    // The panel edits with write access always; the container lets only
    // administrators in.
    const QString perms_ = QStringLiteral("2");
    QList<ScreenEntry> catalogue_;
    db::KeyArray users_;
    // Stored name of the user on screen (mode "UPDATE"), "" when none.
    QString currentUser_;

    QLineEdit *search_ = nullptr;
    QListWidget *list_ = nullptr;
    QLineEdit *userName_ = nullptr;
    QLineEdit *password_ = nullptr;
    AccessGrid *grid_ = nullptr;
    QPushButton *save_ = nullptr;
    QPushButton *remove_ = nullptr;
    QPushButton *newUser_ = nullptr;
};

} // namespace adminpanes
