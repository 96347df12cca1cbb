#pragma once
// Starting the program in a test: the folder it runs from and the answers a
// user gives the login form.
#include "shell/login.h"
#include "shell/startup.h"
#include "tests/support/scriptedseam.h"

#include <QLineEdit>

namespace testing_support {

// Started from its own folder, with this command line.
inline shell::StartupEnv startedIn(const QString &appDir, const QString &commandLine = QString())
{
    shell::StartupEnv e;
    e.commandLine = commandLine;
    e.currentDir = appDir;
    e.programDir = appDir;
    return e;
}

// Answers the next login form with these texts: OK, then Cancel when the form
// refused them and is still open. Any other dialog is cancelled.
inline void answerLogin(ScriptedSeam &seam, const QString &user, const QString &pw)
{
    seam.onDialog([user, pw](QDialog &d) {
        auto *login = dynamic_cast<shell::LoginDialog *>(&d);
        if (!login) return int(QDialog::Rejected);
        login->userName()->setText(user);
        login->password()->setText(pw);
        login->clickOK();
        if (login->result() != QDialog::Accepted) login->clickCancel();
        return login->result();
    });
}

} // namespace testing_support
