#pragma once
// The login form and the credential check behind it.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db { class SharedModule; }

namespace shell {

class Desktop;

// True when exactly one row of tblUsers carries the name (without regard to
// case and surrounding blanks) and the typed password verifies against that
// row's stored hash; *storedName then gets the name as that row stores it.
// The password never enters a statement; the name is a bound parameter.
bool checkCredentials(db::SharedModule &module, const QString &user, const QString &typed,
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
