#pragma once
// The login form and the credential check behind it.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kit { class SharedModule; }

namespace shell {

class Desktop;

// What a log-on attempt found.
struct LogOnCheck {
    bool ok = false;
    QString storedName;   // the user logged on, as tblUsers stores the name
    // The typed name matches several users (letter case and surrounding blanks
    // aside, as an older file may hold them) and the password is one of theirs.
    bool nameStoredTwice = false;
};

// Finds the user by name (without regard to case and surrounding blanks) and
// verifies the typed password against that row's stored hash. Where the name
// matches several users only the one stored exactly as typed may log on, and
// only with its own password. The password never enters a statement; the name
// is a bound parameter.
LogOnCheck checkLogOn(kit::SharedModule &module, const QString &user, const QString &typed);

// checkLogOn's verdict alone; *storedName gets the name as stored.
bool checkCredentials(kit::SharedModule &module, const QString &user, const QString &typed,
                      QString *storedName = nullptr);

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(Desktop &desktop);

    QLineEdit *userName() const { return txtUserName_; }
    QLineEdit *password() const { return txtPassword_; }
    QPushButton *okButton() const { return cmdOK_; }
    QPushButton *cancelButton() const { return cmdCancel_; }

    void clickOK();
    void clickCancel();

private:
    Desktop &desktop_;
    QLineEdit *txtUserName_;
    QLineEdit *txtPassword_;
    QPushButton *cmdOK_;
    QPushButton *cmdCancel_;
};

} // namespace shell
