/*
 * Checks a typed user name and password against tblUsers, and runs the modal login form that logs
 * a user on with that check. checkLogOn fetches every row whose trimmed name matches the typed
 * one, ignoring letter case, and verifies the password against each stored hash. It succeeds only
 * when exactly one row qualifies; checkCredentials reduces that to yes or no. The dialog clears
 * CurrentUser as soon as it is built. Its OK handler writes the stored name and LoggedOn into the
 * Desktop's ShellState and updates the status bar, while Cancel clears them.
 */
#include "shell/login.h"

#include "data/password.h"
#include "kit/shared.h"
#include "platform/dialogs.h"
#include "shell/desktop.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

LogOnCheck checkLogOn(kit::SharedModule &module, const QString &user, const QString &typed)
{
    // A default LogOnCheck is a refusal, so each early return below means ok is false and
    // storedName is empty.
    LogOnCheck result;
    if (!module.connection())
        return result;
    // A blank typed before or after the name, or kept around it by an older
    // file, does not make it another user.
    db::RecordsetPtr rs = module.OpenRecordset(
        QStringLiteral("SELECT Password, Username FROM tblUsers WHERE trim(Username) = trim(?) COLLATE NOCASE"),
        {user});
    if (!db::isOpen(rs))
        return result;
    // The rows are copied out first, because whether several users share the name must be known
    // before any of them is judged.
    struct Row { QString name; QString hash; };
    QList<Row> rows;
    // By the SELECT's column order, field(1) is Username and field(0) is Password.
    for (; !rs->isEOF(); rs->MoveNext())
        rows.append({rs->field(1).toString(), rs->field(0).toString()});

    // Several users behind one name (ann and "Ann "): the name says which only
    // when typed exactly as one of them is stored.
    const bool several = rows.size() > 1;
    int matches = 0;
    bool anyPassword = false;
    // Example with rows ann and "Ann " and "ann" typed. If the password verifies only for "Ann ",
    // anyPassword becomes true but the names differ, so matches stays 0 and the result is a
    // refusal with nameStoredTwice set. If it verifies for ann, matches is 1 and the log-on
    // succeeds.
    for (const Row &row : rows) {
        if (row.hash.isEmpty())
            continue;   // a user without a stored password can never log in
        if (!password::verify(row.hash, typed))
            continue;
        anyPassword = true;
        if (several && row.name != user)
            continue;
        ++matches;
        result.storedName = row.name;
    }
    // Said only to someone holding one of their passwords: a wrong guess
    // learns nothing of which names are stored.
    result.nameStoredTwice = several && anyPassword;
    // Exactly one row must match. Two rows stored identically that both verify give 2, which is
    // refused.
    result.ok = matches == 1;
    // storedName may still hold the last verified row from the loop, so it is cleared on every
    // refusal.
    if (!result.ok)
        result.storedName.clear();
    return result;
}

bool checkCredentials(kit::SharedModule &module, const QString &user, const QString &typed, QString *storedName)
{
    const LogOnCheck check = checkLogOn(module, user, typed);
    // storedName is written only on success, so the caller's value stays as it was on failure; a
    // null pointer is allowed.
    if (check.ok && storedName)
        *storedName = check.storedName;
    return check.ok;
}

LoginDialog::LoginDialog(Desktop &desktop)
    : QDialog(&desktop)
    , desktop_(desktop)
    , txtUserName_(new QLineEdit(this))
    , txtPassword_(new QLineEdit(this))
    , cmdOK_(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Velmora Database Login"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *lblUser = new QLabel(QStringLiteral("&User Name:"), this);
    lblUser->setObjectName(QStringLiteral("lblLabels0"));
    // The buddy lets the & shortcut in the label text move focus to its field.
    lblUser->setBuddy(txtUserName_);
    auto *lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setObjectName(QStringLiteral("lblLabels1"));
    lblPassword->setBuddy(txtPassword_);

    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    // OK is the default button, so Enter in either field submits; Cancel never becomes the
    // default, even when focused.
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdCancel_->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(lblUser, 0, 0);
    grid->addWidget(txtUserName_, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(txtPassword_, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    grid->addLayout(buttons, 2, 0, 1, 2);

    setTabOrder(txtUserName_, txtPassword_);
    setTabOrder(txtPassword_, cmdOK_);
    setTabOrder(cmdOK_, cmdCancel_);

    // Load: nobody is logged on while the form is open.
    desktop_.state().CurrentUser.clear();
    txtUserName_->setText(QStringLiteral("DBO"));
    txtUserName_->setFocus();

    // Both handlers are also public, so they can be called directly without a click.
    connect(cmdOK_, &QPushButton::clicked, this, &LoginDialog::clickOK);
    connect(cmdCancel_, &QPushButton::clicked, this, &LoginDialog::clickCancel);
}

void LoginDialog::clickOK()
{
    const QString typedName = txtUserName_->text();
    const LogOnCheck check = checkLogOn(desktop_.module(), typedName, txtPassword_->text());
    // Built from the trimmed typed name and shared by the success message and the refusal message
    // below.
    const QString storedTwice = QStringLiteral("The user name \"") + typedName.trimmed()
        + QStringLiteral("\" is stored more than once, differing only in letter case or blanks around it. ");
    const QString fix = QStringLiteral("An administrator can rename or remove the extra users in User Maintenance.");
    if (check.ok) {
        // The typed password is not kept anywhere once it has been checked.
        txtPassword_->clear();
        ShellState &st = desktop_.state();
        // The name as stored: every access right is looked up by it.
        st.CurrentUser = check.storedName;
        st.LoggedOn = true;
        // accept() closes the modal dialog before the status bar and menus are switched to the
        // logged-on state.
        accept();
        desktop_.setStatusText(QStringLiteral("Logged On to ") + st.ConnectedDbPath);
        desktop_.showConnected();
        // On success nameStoredTwice means the exact-name row matched: the user is told about the
        // duplicates but stays logged on.
        if (check.nameStoredTwice)
            platform::msgBox(storedTwice + QStringLiteral("You are logged on as the user stored exactly as typed. ")
                                 + fix,
                             platform::vbInformation, QStringLiteral("Login"));
        return;
    }
    // A refusal where the password fits one of the duplicates: the name is selected for retyping
    // and the password is kept.
    if (check.nameStoredTwice) {
        platform::msgBox(storedTwice + QStringLiteral("Type the name exactly as it is stored, letter case and blanks "
                                                      "included. ") + fix,
                         platform::vbExclamation, QStringLiteral("Login"));
        txtUserName_->setFocus();
        txtUserName_->selectAll();
        return;
    }
    // Any other refusal shows the same text whether the name or the password was wrong, then
    // selects the password for retyping.
    platform::msgBox(QStringLiteral("Invalid Username/Password, try again!"), platform::vbOKOnly,
                     QStringLiteral("Login"));
    txtPassword_->setFocus();
    txtPassword_->selectAll();
}

// Leaves nobody logged on: the password text, CurrentUser and LoggedOn are all cleared before the
// dialog is rejected.
void LoginDialog::clickCancel()
{
    txtPassword_->clear();
    ShellState &st = desktop_.state();
    st.CurrentUser.clear();
    st.LoggedOn = false;
    reject();
}

} // namespace shell
