#include "panels/users/usermaint.h"
#include "panels/users/adminmodule.h"

#include "common/password.h"
#include "platform/dialogs.h"
#include "platform/pointer.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include "common/twips.h"

namespace adminpanes {

namespace {
const QString kUpdate = QStringLiteral("UPDATE");
const QString kInsert = QStringLiteral("INSERT");
// The administration screen itself: never listed, never written here.
const QString kAdminScreen = QStringLiteral("DBAADM");



QLabel *label(QWidget *parent, const QString &text, const QRect &at, QWidget *buddy = nullptr)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAttribute(Qt::WA_TranslucentBackground);
    if (buddy) l->setBuddy(buddy);
    return l;
}
} // namespace

UserMaint::UserMaint(QWidget *parent) : QWidget(parent), module_(adminModule())
{
    password::init();
    buildUi();
}

void UserMaint::buildUi()
{
    resize(11325 / 15, 6720 / 15);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("UsernameSearch"));
    search_->setGeometry(layout::twipRect(500, 690, 2200, 315));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("UsernameList"));
    list_->setGeometry(layout::twipRect(500, 1305, 2200, 3765));

    userName_ = new QLineEdit(this);
    userName_->setObjectName(QStringLiteral("Username"));
    userName_->setGeometry(QRect(4230 / 15, 1035 / 15, 2025 / 15, 21));

    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Password"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setGeometry(QRect(4245 / 15, 1425 / 15, 2025 / 15, 21));

    grid_ = new AccessGrid(this);
    grid_->setObjectName(QStringLiteral("AccessGrid"));
    grid_->setAccessibleName(QStringLiteral("Permissions"));
    grid_->setGeometry(layout::twipRect(3270, 1965, 7500, 3015));

    save_ = new QPushButton(QStringLiteral("Save"), this);
    save_->setObjectName(QStringLiteral("Save"));
    save_->setGeometry(layout::twipRect(8475, 5475, 2010, 450));
    remove_ = new QPushButton(QStringLiteral("Remove User"), this);
    remove_->setObjectName(QStringLiteral("DeleteUSer"));
    remove_->setGeometry(layout::twipRect(5460, 5475, 2010, 450));
    newUser_ = new QPushButton(QStringLiteral("New User"), this);
    newUser_->setObjectName(QStringLiteral("NewUser"));
    newUser_->setGeometry(layout::twipRect(600, 5475, 2010, 450));

    layout::headingLabel(this, QStringLiteral("User Maintenance"), layout::twipRect(8535, 195, 2475, 885))
        ->setWordWrap(true);
    label(this, QStringLiteral("Username &Search"), layout::twipRect(500, 480, 2200, 195), search_);
    label(this, QStringLiteral("&Username"), layout::twipRect(500, 1125, 2200, 195), list_);
    list_->setAccessibleName(QStringLiteral("Users"));
    label(this, QStringLiteral("User&name"), layout::twipRect(3150, 1080, 1020, 195), userName_);
    label(this, QStringLiteral("&Password"), layout::twipRect(3150, 1485, 1020, 195), password_);
    layout::boldLabel(this, QStringLiteral("Double click the Module to change permission level."),
                      layout::twipRect(3975, 5025, 6000, 195))
        ->setAlignment(Qt::AlignCenter);

    setTabOrder(search_, list_);
    setTabOrder(list_, userName_);
    setTabOrder(userName_, password_);
    setTabOrder(password_, grid_);
    setTabOrder(grid_, save_);
    setTabOrder(save_, remove_);
    setTabOrder(remove_, newUser_);

    connect(search_, &QLineEdit::textChanged, this, [this] {
        const int before = list_->currentRow();
        db::SearchList(search_, list_);
        // The entry found is loaded even when it was current already, so it
        // takes the place of a new user being entered.
        if (mode_ == kInsert && list_->currentRow() == before) loadUser(before);
    });
    // A change of the current entry (by click, key or search) loads that user;
    // a click on the entry already current does so too, leaving a new user.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { loadUser(row); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (mode_ == kInsert) loadUser(list_->row(item));
    });
    connect(userName_, &QLineEdit::textChanged, this, [this] { enableSave(); });
    connect(password_, &QLineEdit::textChanged, this, [this] { enableSave(); });
    connect(grid_, &AccessGrid::permissionChanged, this, [this] { enableSave(); });
    connect(newUser_, &QPushButton::clicked, this, [this] { startNewUser(); });
    connect(save_, &QPushButton::clicked, this, [this] { onSave(); });
    connect(remove_, &QPushButton::clicked, this, [this] { onRemove(); });

    save_->setEnabled(false);
    remove_->setEnabled(false);
    userName_->setEnabled(false);
}

void UserMaint::connection(const db::ConnectionPtr &conn) { module_.setConnection(conn); }

void UserMaint::enableSave() { db::EnableByAccess(save_, perms_); }

QVariant UserMaint::setControl()
{
    search_->setFocus();
    {
        // Emptying the boxes must not search or load anyone.
        const QSignalBlocker quiet(list_);
        const QSignalBlocker quietSearch(search_);
        search_->clear();
        list_->clear();
    }
    currentUser_.clear();
    userName_->clear();
    userName_->setEnabled(false);
    password_->clear();

    {
        const QSignalBlocker quiet(list_);
        users_ = module_.FillList(list_, QStringLiteral("SELECT Username, Username FROM tblUsers ORDER BY Username"),
                                  false);
    }
    readCatalogue();

    mode_ = kUpdate;
    remove_->setEnabled(false);
    save_->setEnabled(false);

    if (list_->count() == 0)
        startNewUser();
    else if (list_->currentRow() == 0)
        loadUser(0);
    else
        list_->setCurrentRow(0);
    return {};
}

void UserMaint::readCatalogue()
{
    const QString sql = QStringLiteral(
        "SELECT s.Screen, m.ScreenDescription AS ModuleDescription, c.ScreenDescription, m.ModuleName"
        " FROM tblScreens s"
        " INNER JOIN tblModuleScreenCodes m ON m.ScreenCode = substr(s.Screen, 1, 3)"
        " INNER JOIN tblModuleScreenCodes c ON c.ScreenCode = substr(s.Screen, 4, 3)"
        " WHERE s.Screen <> '") + kAdminScreen + QStringLiteral("'"
        " ORDER BY m.ModuleName, c.SortSeq");
    db::RecordsetPtr rs = module_.OpenRecordset(sql);
    if (!db::hasRow(rs)) return;   // a failed or empty read keeps the catalogue as it was
    QList<ScreenEntry> rows;
    for (; !rs->isEOF(); rs->MoveNext())
        rows << ScreenEntry{db::TrimNull(rs->field(0)), db::TrimNull(rs->field(1)), db::TrimNull(rs->field(2)),
                            db::TrimNull(rs->field(3))};
    catalogue_ = rows;
}

void UserMaint::loadUser(int row)
{
    if (row < 0 || row >= users_.rowCount()) return;
    currentUser_.clear();
    userName_->clear();
    userName_->setEnabled(false);
    password_->clear();
    remove_->setEnabled(true);
    mode_ = kUpdate;
    grid_->rebuild(catalogue_);

    // The entry's key is the stored name: the entry text has a trailing
    // blank and may be cut short.
    const QString key = users_.keyText(row);
    db::RecordsetPtr rs = module_.OpenRecordset(
        QStringLiteral("SELECT u.Username, a.Screen, a.Access FROM tblUsers u"
                       " LEFT JOIN tblUserAccess a ON a.Username = u.Username"
                       " WHERE u.Username = ") + db::quotedSql(key));
    if (db::hasRow(rs)) {
        currentUser_ = rs->field(QStringLiteral("Username")).toString();
        userName_->setText(db::TrimNull(rs->field(QStringLiteral("Username"))));
        for (; !rs->isEOF(); rs->MoveNext())
            if (!rs->isNull(QStringLiteral("Screen")))
                grid_->setAccess(db::TrimNull(rs->field(QStringLiteral("Screen"))), rs->field(QStringLiteral("Access")));
    } else {
        remove_->setEnabled(false);   // unreadable or gone meanwhile: nothing to remove
    }
    if (key.trimmed().toUpper() == QLatin1String("DBO"))
        remove_->setEnabled(false);
    save_->setEnabled(false);
}

void UserMaint::startNewUser()
{
    currentUser_.clear();
    userName_->clear();
    userName_->setEnabled(true);
    password_->clear();
    grid_->rebuild(catalogue_);
    mode_ = kInsert;
    save_->setEnabled(false);
    remove_->setEnabled(false);
}

bool UserMaint::checkSave(const QString &name)
{
    if (name.isEmpty()) {
        module_.msg(QStringLiteral("Please enter a User Name."), platform::vbInformation);
        if (userName_->isEnabled()) userName_->setFocus();
        return false;
    }
    if (mode_ == kInsert) {
        db::RecordsetPtr rs = module_.OpenRecordset(
            QStringLiteral("SELECT count(*) FROM tblUsers WHERE Username = ") + db::quotedSql(name));
        if (!db::hasRow(rs)) return false;   // the read failure has been reported
        if (rs->field(0).toInt() > 0) {
            module_.msg(QStringLiteral("The User Name \"") + name
                            + QStringLiteral("\" already exists. Please enter another one."),
                        platform::vbInformation);
            userName_->setFocus();
            return false;
        }
    } else if (catalogue_.isEmpty()) {
        // Rewriting the rows from an empty grid would take every right away.
        module_.msg(QStringLiteral("No screens are listed, so the access rights of this user cannot be saved.")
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
        module_.msg(QStringLiteral("The password could not be stored. Nothing has been saved."),
                    platform::vbExclamation);
    return stored;
}

bool UserMaint::inOneUnit(const std::function<bool()> &work)
{
    platform::BusyPointer busy;
    db::Transaction tx(module_.connection());
    // Without its transaction nothing is written: each statement would stand
    // on its own and a failure midway would leave half a change behind.
    if (!tx.ok()) {
        module_.ReportLastError(QStringLiteral("BEGIN IMMEDIATE"));
        return false;
    }
    if (!work()) return false;   // reported already; the transaction rolls back
    if (tx.commit()) return true;
    module_.ReportLastError(QStringLiteral("COMMIT"));
    return false;
}

void UserMaint::onSave()
{
    const bool update = mode_ == kUpdate;
    const QString name = update ? currentUser_ : userName_->text().trimmed();
    if (!checkSave(name)) return;

    // A failure keeps what was entered; the transaction left the user as before.
    if (inOneUnit([&] { return update ? writeUpdate(name) : writeInsert(name); })) setControl();
}

bool UserMaint::writeUpdate(const QString &name)
{
    if (!password_->text().isEmpty()) {
        const QString stored = hashedPassword();
        if (stored.isEmpty()) return false;
        if (!module_.ExecuteSQL(QStringLiteral("UPDATE tblUsers SET Password = ? WHERE Username = ") + db::quotedSql(name),
                                {stored}))
            return false;
    }
    if (!module_.ExecuteSQL(QStringLiteral("DELETE FROM tblUserAccess WHERE Username = ") + db::quotedSql(name)
                            + QStringLiteral(" AND Screen <> '") + kAdminScreen + QLatin1Char('\'')))
        return false;
    return writeAccessRows(name);
}

bool UserMaint::writeInsert(const QString &name)
{
    const QString stored = hashedPassword();
    if (stored.isEmpty()) return false;
    if (!module_.ExecuteSQL(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES (") + db::quotedSql(name)
                                + QStringLiteral(", ?)"),
                            {stored}))
        return false;
    return writeAccessRows(name);
}

bool UserMaint::writeAccessRows(const QString &name)
{
    for (int r = 0; r < grid_->rowCount(); ++r) {
        const int access = qMax(0, accessOfLabel(grid_->permission(r)));
        if (!module_.ExecuteSQL(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES (")
                                + db::quotedSql(name) + QStringLiteral(", ") + db::quotedSql(grid_->screenCode(r))
                                + QStringLiteral(", ") + QString::number(access) + QLatin1Char(')')))
            return false;
    }
    return true;
}

void UserMaint::onRemove()
{
    const int row = list_->currentRow();
    if (row < 0 || row >= users_.rowCount()) return;
    const QString key = users_.keyText(row);
    if (key.trimmed().toUpper() == QLatin1String("DBO")) return;

    const bool ok = inOneUnit([&] {
        return module_.ExecuteSQL(QStringLiteral("DELETE FROM tblUsers WHERE Username = ") + db::quotedSql(key))
               && module_.ExecuteSQL(QStringLiteral("DELETE FROM tblUserAccess WHERE Username = ") + db::quotedSql(key));
    });
    if (ok) setControl();
}

} // namespace adminpanes
