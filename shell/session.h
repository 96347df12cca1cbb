#pragma once
// Connecting to the database file named in the INI file, the Connect command
// (login form, version check) and the test log-in.
#include <QString>

namespace shell {

class Desktop;

class Session {
public:
    explicit Session(Desktop &desktop) : desktop_(desktop) {}

    // Opens the database of [Database] Location; true when it opened.
    bool ConnectToDB();
    // Connect, login form when nobody is logged on, version check.
    void connectCommand();
    // Reads tblVersion and reports a version that does not fit.
    void versionCheck();
    // Test log-in: verifies "dbo" with the given password as the login form
    // would. True when the user entered; false leaves nobody logged on.
    bool testLogin(const QString &password);

private:
    Desktop &desktop_;
};

} // namespace shell
