#pragma once
// Connecting to the database file named in the INI file, the Connect command
// (login form, version check) and the test log-in.
#include <QString>

namespace shell {

class Desktop;
struct VersionReading;

class Session {
public:
    explicit Session(Desktop &desktop) : desktop_(desktop) {}

    // Opens the database of [Database] Location; true when it opened.
    bool ConnectToDB();
    // Connect, login form when nobody is logged on, version check.
    void connectCommand();
    // Reads tblVersion and reports a version that does not fit.
    void versionCheck();
    // A file of a later release is never worked on: nobody stays logged on,
    // no module is offered and the connection is let go.
    void refuseNewerDatabase();
    // Test log-in: verifies "dbo" with the given password as the login form
    // would. True when the user entered; false leaves nobody logged on.
    bool testLogin(const QString &password);

private:
    // The "Database Version" box for a version that does not fit.
    void report(const VersionReading &r);

    Desktop &desktop_;
};

} // namespace shell
