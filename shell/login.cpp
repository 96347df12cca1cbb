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

bool checkCredentials(db::SharedModule &module, const QString &user, const QString &typed, QString *storedName)
{
    if (!module.connection())
        return false;
    // A blank typed before or after the name, or kept around it by an older
    // file, does not make it another user.
    db::RecordsetPtr rs = module.OpenRecordset(
        QStringLiteral("SELECT Password, Username FROM tblUsers WHERE trim(Username) = trim(?) COLLATE NOCASE"),
        {user});
    if (!db::isOpen(rs))
        return false;
    int matches = 0;
    QString name;
    for (; !rs->isEOF(); rs->MoveNext()) {
        const QVariant stored = rs->field(0);
        if (stored.isNull() || stored.toString().isEmpty())
            continue;   // a user without a stored password can never log in
        if (password::verify(stored.toString(), typed)) {
            ++matches;
            name = rs->field(1).toString();
        }
    }
    if (matches != 1)
        return false;
    if (storedName)
        *storedName = name;
    return true;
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
    lblUser->setBuddy(txtUserName_);
    auto *lblPassword = new QLabel(QStringLiteral("&Password:"), this);
    lblPassword->setObjectName(QStringLiteral("lblLabels1"));
    lblPassword->setBuddy(txtPassword_);

    txtUserName_->setObjectName(QStringLiteral("txtUserName"));
    txtPassword_->setObjectName(QStringLiteral("txtPassword"));
    txtPassword_->setEchoMode(QLineEdit::Password);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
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

    connect(cmdOK_, &QPushButton::clicked, this, &LoginDialog::clickOK);
    connect(cmdCancel_, &QPushButton::clicked, this, &LoginDialog::clickCancel);
}

void LoginDialog::clickOK()
{
    QString user;
    const bool ok = checkCredentials(desktop_.module(), txtUserName_->text(), txtPassword_->text(), &user);
    if (ok) {
        // The typed password is not kept anywhere once it has been checked.
        txtPassword_->clear();
        ShellState &st = desktop_.state();
        // The name as stored: every access right is looked up by it.
        st.CurrentUser = user;
        st.LoggedOn = true;
        accept();
        desktop_.setStatusText(QStringLiteral("Logged On to ") + st.ConnectedDbPath);
        desktop_.showConnected();
        return;
    }
    platform::msgBox(QStringLiteral("Invalid Username/Password, try again!"), platform::vbOKOnly,
                     QStringLiteral("Login"));
    txtPassword_->setFocus();
    txtPassword_->selectAll();
}

void LoginDialog::clickCancel()
{
    txtPassword_->clear();
    ShellState &st = desktop_.state();
    st.CurrentUser.clear();
    st.LoggedOn = false;
    reject();
}

} // namespace shell
