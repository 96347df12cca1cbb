#include "panels/users/usermaint.h"

#include "data/password.h"
#include "kit/selectionguard.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace users {

namespace {
// The administration screen itself: never listed, never written here.
const QString kAdminScreen = screens::kUserAdmin;
const QString kUsers = QStringLiteral("tblUsers");
const QString kAccess = QStringLiteral("tblUserAccess");
const QString kName = QStringLiteral("Username");

bool isDbo(const QString &name) { return name.trimmed().toUpper() == QLatin1String("DBO"); }

// The grid finds a screen's row by its code, trimmed and without regard to case.
QString screenKey(const QString &screen) { return screen.trimmed().toUpper(); }

// One access row as stored, exactly (the screen's spelling, the value's type).
QString rightText(const QVariant &screen, const QVariant &access)
{
    const auto exact = [](const QVariant &v) {
        return v.isNull() ? QStringLiteral("<null>") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
    };
    return exact(screen) + QLatin1Char('|') + exact(access);
}
} // namespace

UserMaint::UserMaint(kit::SharedModule &module, QWidget *parent) : PanelBase(module, parent)
{
    password::init();
    // The panel edits with write access always; the container lets only
    // administrators in.
    setPermissions(QStringLiteral("2"));
    buildUi();
}

void UserMaint::buildUi()
{
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("UsernameSearch"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("UsernameList"));
    list_->setAccessibleName(QStringLiteral("Users"));
    userName_ = new QLineEdit(this);
    userName_->setObjectName(kName);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);
    grid_ = new AccessGrid(this);
    grid_->setObjectName(QStringLiteral("AccessGrid"));
    grid_->setAccessibleName(QStringLiteral("Permissions"));
    save_ = layout::button(QStringLiteral("Save"), QStringLiteral("Save"), this);
    remove_ = layout::button(QStringLiteral("Remove User"), QStringLiteral("DeleteUSer"), this);
    newUser_ = layout::button(QStringLiteral("New User"), QStringLiteral("NewUser"), this);

    // Left: search and users; right: name, password and the grid; buttons below.
    auto *page = layout::page(this, QStringLiteral("User Maintenance"));
    auto *left = new QVBoxLayout;
    left->addWidget(layout::caption(QStringLiteral("Username &Search"), search_, this));
    left->addWidget(search_);
    left->addWidget(layout::caption(QStringLiteral("&Username"), list_, this));
    left->addWidget(list_, 1);
    auto *form = layout::form();
    layout::row(form, QStringLiteral("User&name"), userName_);
    layout::row(form, QStringLiteral("&Password"), password_);
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(grid_, 1);
    QLabel *hint = layout::boldNote(QStringLiteral("Double click the Module to change permission level."), this);
    hint->setAlignment(Qt::AlignCenter);
    right->addWidget(hint);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right, 3);
    page->addLayout(body, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(newUser_);
    buttons->addStretch(1);
    buttons->addWidget(remove_);
    buttons->addWidget(save_);
    page->addLayout(buttons);
    setTabOrder({search_, list_, userName_, password_, grid_, save_, remove_, newUser_});

    // One frame whose Save only writes: enabled by the first change.
    section_ = addSection(save_, {QStringLiteral("Save"), QStringLiteral("Save")});
    section_->setWriteOnly(true);
    section_->setNewButton(newUser_);
    section_->setPromptTitle(QStringLiteral("User Maintenance"));
    section_->watch(userName_);
    section_->watch(password_);
    section_->validate = [this] {
        return checkSave(section_->isInsert() ? userName_->text().trimmed() : currentUser_);
    };
    section_->write = [this] { return writeUser(); };
    section_->saved = [this] { setControl(); };   // the first user shows, whichever was saved
    section_->prepareNew = [this] { prepareNewUser(); };
    section_->onLock = [this](bool) { userName_->setEnabled(section_->isInsert()); };
    connect(grid_, &AccessGrid::permissionChanged, section_, &kit::EditSection::markChanged);

    connect(search_, &QLineEdit::textChanged, this, [this] {
        const int before = list_->currentRow(), asked = asked_;
        kit::SearchList(search_, list_);
        // The entry found is loaded even when it was current already, so it
        // takes the place of a new user being entered (unless the question
        // about that user was just answered).
        if (section_->isInsert() && list_->currentRow() == before && asked_ == asked)
            pickUser(keyed::currentKey(list_));
    });
    // A change of the current entry (by click, key or search) loads that user;
    // a click on the entry already current does so too, leaving a new user.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { pickUser(keyed::currentKey(list_)); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (section_->isInsert()) pickUser(item->data(Qt::UserRole));
    });
    // Another user while rights or a password wait asks first; the highlight
    // stays until the answer lets it go.
    auto *guard = new kit::SelectionGuard(list_);
    guard->mustAsk = [this] { return section_->getChanged(); };
    guard->ask = [this](const QPersistentModelIndex &target) { pickUser(target.data(Qt::UserRole)); };
    connect(remove_, &QPushButton::clicked, this, [this] { onRemove(); });
    remove_->setEnabled(false);
}

QVariant UserMaint::setControl()
{
    reset();
    return PanelBase::setControl();
}

void UserMaint::load()
{
    search_->setFocus();
    {
        // Emptying the box must not search or load anyone.
        const QSignalBlocker quietSearch(search_);
        search_->clear();
    }
    section_->clear();
    currentUser_.clear();
    userName_->clear();
    password_->clear();
    keyed::fill(module(), list_, db::selectWhere(kUsers, {kName, kName}, {}, kName), {false});
    readCatalogue();
    remove_->setEnabled(false);
    if (list_->count() == 0)
        section_->startNew();
    else if (list_->currentRow() == 0)
        loadUser(keyed::keyAt(list_, 0));
    else
        list_->setCurrentRow(0);
}

void UserMaint::readCatalogue()
{
    db::RecordsetPtr rs = module().OpenRecordset(
        QStringLiteral("SELECT s.Screen, m.ScreenDescription AS ModuleDescription, c.ScreenDescription, m.ModuleName"
                       " FROM tblScreens s"
                       " INNER JOIN tblModuleScreenCodes m ON m.ScreenCode = substr(s.Screen, 1, 3)"
                       " INNER JOIN tblModuleScreenCodes c ON c.ScreenCode = substr(s.Screen, 4, 3)"
                       " WHERE s.Screen <> ? ORDER BY m.ModuleName, c.SortSeq"),
        {kAdminScreen});
    if (!db::hasRow(rs)) return;   // a failed or empty read keeps the catalogue as it was
    QList<ScreenEntry> rows;
    for (; !rs->isEOF(); rs->MoveNext())
        rows << ScreenEntry{db::TrimNull(rs->field(0)), db::TrimNull(rs->field(1)), db::TrimNull(rs->field(2)),
                            db::TrimNull(rs->field(3))};
    catalogue_ = rows;
}

void UserMaint::pickUser(const QVariant &key)
{
    if (asking_ || !key.isValid()) return;
    if (section_->getChanged()) {
        // A changed permission or a typed password is asked about, as when
        // leaving the module: Yes saves it, No drops it, and a refused save
        // keeps it with the list as it was.
        asking_ = true;
        ++asked_;
        const bool go = section_->confirmLeave(QStringLiteral("User Maintenance"));
        asking_ = false;
        if (!go) return;
    }
    {
        // The user picked, found again when a save read the list anew.
        const QSignalBlocker quiet(list_);
        if (!keyed::selectQuietly(list_, key)) list_->setCurrentRow(0);
    }
    loadUser(keyed::currentKey(list_).isValid() ? keyed::currentKey(list_) : key);
}

void UserMaint::loadUser(const QVariant &key)
{
    if (!key.isValid()) return;
    section_->beginLoad();
    currentUser_.clear();
    rightsRead_.clear();
    shownRights_.clear();
    userName_->clear();
    password_->clear();
    grid_->rebuild(catalogue_);

    // The entry's key is the stored name: the entry text has a trailing blank.
    db::RecordsetPtr rs = module().OpenRecordset(QStringLiteral("SELECT u.Username, a.Screen, a.Access FROM tblUsers u"
                                                                " LEFT JOIN tblUserAccess a ON a.Username = u.Username"
                                                                " WHERE u.Username = ?"),
                                                 {key});
    if (db::hasRow(rs)) {
        currentUser_ = rs->field(kName).toString();
        userName_->setText(db::TrimNull(rs->field(kName)));
        for (; !rs->isEOF(); rs->MoveNext()) {
            if (rs->isNull(QStringLiteral("Screen"))) continue;
            const QVariant screen = rs->field(QStringLiteral("Screen")), access = rs->field(QStringLiteral("Access"));
            grid_->setAccess(db::TrimNull(screen), access);
            rightsRead_[screenKey(screen.toString())] << rightText(screen, access);
        }
        for (QStringList &rows : rightsRead_) rows.sort();
        for (int r = 0; r < grid_->rowCount(); ++r) shownRights_ << grid_->permission(r);
        section_->endLoad();
    } else {
        // Unread rights shown as [NONE] and saved would take them all away.
        grid_->rebuild({});
        section_->loadFailed();
    }
    // Unreadable or gone meanwhile: nothing to remove; dbo is never removed here.
    remove_->setEnabled(!currentUser_.isEmpty() && !isDbo(key.toString()));
}

void UserMaint::prepareNewUser()
{
    // No stored user is highlighted while a new one is entered.
    keyed::selectQuietly(list_, QVariant());
    currentUser_.clear();
    rightsRead_.clear();
    shownRights_.clear();
    userName_->clear();
    password_->clear();
    grid_->rebuild(catalogue_);
    remove_->setEnabled(false);
}

bool UserMaint::checkSave(const QString &name)
{
    if (name.isEmpty()) {
        module().msg(QStringLiteral("Please enter a User Name."), platform::vbInformation);
        if (userName_->isEnabled()) userName_->setFocus();
        return false;
    }
    if (section_->isInsert()) {
        // A user without a password could log on with none.
        if (password_->text().isEmpty()) {
            module().msg(QStringLiteral("Please enter a Password for the new user."), platform::vbInformation);
            password_->setFocus();
            return false;
        }
        // Older files may hold names with blanks around them.
        db::RecordsetPtr rs = module().OpenRecordset(
            QStringLiteral("SELECT count(*) FROM tblUsers WHERE trim(Username) = trim(?) COLLATE NOCASE"), {name});
        if (!db::hasRow(rs)) return false;   // the read failure has been reported
        if (rs->field(0).toInt() > 0) {
            module().msg(QStringLiteral("The User Name \"") + name
                             + QStringLiteral("\" already exists. Please enter another one."),
                         platform::vbInformation);
            userName_->setFocus();
            return false;
        }
    } else if (catalogue_.isEmpty()) {
        // Rewriting the rows from an empty grid would take every right away.
        module().msg(QStringLiteral("No screens are listed, so the access rights of this user cannot be saved.")
                         + QStringLiteral("\r\nNothing has been changed."),
                     platform::vbInformation);
        return false;
    }
    return true;
}

QString UserMaint::hashedPassword()
{
    const QString stored = password::hash(password_->text());
    if (stored.isEmpty())
        module().msg(QStringLiteral("The password could not be stored. Nothing has been saved."), platform::vbExclamation);
    return stored;
}

bool UserMaint::writeUser()
{
    // One unit: a failure keeps what was entered and leaves the user as before.
    platform::BusyPointer busy;
    const bool insert = section_->isInsert();
    const QString name = insert ? userName_->text().trimmed() : currentUser_;
    return kit::inTransaction(module(), [&] { return insert ? writeInsert(name) : writeUpdate(name); });
}

bool UserMaint::writeUpdate(const QString &name)
{
    if (!password_->text().isEmpty()) {
        const QString stored = hashedPassword();
        if (stored.isEmpty()) return false;
        if (!kit::runOne(module(), db::updateWhere(kUsers, {{QStringLiteral("Password"), stored}}, {{kName, name}})))
            return false;
    } else if (!userStillThere(name)) {
        return false;
    }
    return writeChangedRights(name);
}

QStringList UserMaint::storedRights(const QString &name, const QString &screen, bool *failed)
{
    db::RecordsetPtr rs = module().OpenRecordset(
        QStringLiteral("SELECT Screen, Access FROM tblUserAccess WHERE Username = ? AND trim(Screen) = ? COLLATE NOCASE"),
        {name, screen});
    *failed = !db::isOpen(rs);
    QStringList rows;
    for (; db::hasRow(rs); rs->MoveNext()) rows << rightText(rs->field(0), rs->field(1));
    rows.sort();
    return rows;
}

bool UserMaint::writeChangedRights(const QString &name)
{
    // Only the rights the user changed: a right another administrator
    // changed meanwhile on another screen stays as they left it.
    for (int r = 0; r < grid_->rowCount() && r < shownRights_.size(); ++r) {
        if (grid_->permission(r) == shownRights_.at(r)) continue;
        const QString screen = grid_->screenCode(r);
        bool failed = false;
        const QStringList now = storedRights(name, screen, &failed);
        if (failed) return false;   // reported
        if (now != rightsRead_.value(screenKey(screen))) {
            module().msg(kit::changedElsewhereMessage(), platform::vbExclamation);
            return false;
        }
        if (!module().ExecuteSQL(
                QStringLiteral("DELETE FROM tblUserAccess WHERE Username = ? AND trim(Screen) = ? COLLATE NOCASE"),
                {name, screen}))
            return false;
        const int access = qMax(0, accessOfLabel(grid_->permission(r)));
        if (!kit::run(module(), db::insertInto(kAccess, {{kName, name},
                                                        {QStringLiteral("Screen"), screen},
                                                        {QStringLiteral("Access"), access}})))
            return false;
    }
    return true;
}

bool UserMaint::userStillThere(const QString &name)
{
    // Rights written for a user removed elsewhere would belong to nobody.
    db::RecordsetPtr rs = kit::open(module(), db::selectWhere(kUsers, {kName}, {{kName, name}}));
    if (!db::isOpen(rs)) return false;   // the read failure has been reported
    if (!rs->isEOF()) return true;
    module().msg(kit::changedElsewhereMessage(), platform::vbExclamation);
    return false;
}

bool UserMaint::writeInsert(const QString &name)
{
    const QString stored = hashedPassword();
    if (stored.isEmpty()) return false;
    if (!kit::run(module(), db::insertInto(kUsers, {{kName, name}, {QStringLiteral("Password"), stored}}))) return false;
    return writeAccessRows(name);
}

bool UserMaint::writeAccessRows(const QString &name)
{
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const int access = qMax(0, accessOfLabel(grid_->permission(r)));
        if (!kit::run(module(), db::insertInto(kAccess, {{kName, name},
                                                        {QStringLiteral("Screen"), grid_->screenCode(r)},
                                                        {QStringLiteral("Access"), access}})))
            return false;
    }
    return true;
}

void UserMaint::onRemove()
{
    const QVariant key = keyed::currentKey(list_);
    if (!key.isValid() || isDbo(key.toString())) return;
    // One slip would lose an account and all its rights: asked, No by default.
    if (module().ShowMessage(QStringLiteral("Remove user ") + key.toString().trimmed() + QStringLiteral("?"),
                             QStringLiteral("User Maintenance"), platform::vbYesNo + platform::vbDefaultButton2)
        != platform::vbYes)
        return;
    platform::BusyPointer busy;
    const db::ColumnValues user{{kName, key}};
    const bool ok = kit::inTransaction(module(), [&] {
        return kit::runOne(module(), db::deleteWhere(kUsers, user)) && kit::run(module(), db::deleteWhere(kAccess, user));
    });
    if (ok) setControl();
}

} // namespace users
