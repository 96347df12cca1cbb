#pragma once
// The run-time state the shell's commands share. One per running program,
// owned by the main window.
#include "data/connection.h"
#include "platform/inifile.h"
#include <QString>

namespace shell {

struct ShellState {
    QString AppDir;                 // folder holding "Velmora.ini", no trailing "/"
    QString AppCaption;             // "Velmora v1.4"
    QString CommandLine;            // the program's arguments as one text
    db::ConnectionPtr DbConnection; // the one connection, handed to every container
    QString CurrentUser;            // "" when nobody is logged on
    bool LoggedOn = false;
    bool TestEntry = false;         // entered by the test log-in (no login form)
    bool DatabaseTooNew = false;
    int AdminAccess = 0;
    QString ConnectedDbPath;

    QString iniFile() const { return platform::iniFilePath(AppDir); }
    // A user entered through the login form or the test log-in, still connected.
    bool userLoggedOn() const
    {
        return (LoggedOn || TestEntry) && DbConnection && !CurrentUser.isEmpty();
    }
};

} // namespace shell
