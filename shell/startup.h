#pragma once
// The start-up of the main window: upgrade mode, the application folder, the
// first-start INI defaults, the caption, and the test or ordinary log-in.
#include <QString>
#include <optional>

namespace shell {

class Desktop;

struct StartupEnv {
    QString commandLine;     // the program's arguments as one text
    QString currentDir;      // the current folder at start
    QString programDir;      // the folder of the program file
    // The test log-in's password (VELMORA_TEST_PASSWORD); none disables it.
    std::optional<QString> testPassword;

    // From the running process: arguments, folders and environment.
    static StartupEnv fromProcess();
};

class Startup {
public:
    Startup(Desktop &desktop, StartupEnv env) : desktop_(desktop), env_(std::move(env)) {}

    // Runs the whole start-up. In upgrade mode the main window stays hidden.
    void run();
    bool upgradeMode() const { return upgradeMode_; }

    // The application folder: the current one when it holds "Velmora.ini",
    // else the program's own (which then becomes current).
    static QString chooseAppDir(const QString &currentDir, const QString &programDir);
    // The comparison "is the number 0" of a [Location Set] value.
    static bool isNumberZero(const QString &value);

private:
    void runUpgradeMode();
    void writeDefaults();

    Desktop &desktop_;
    StartupEnv env_;
    bool upgradeMode_ = false;
};

} // namespace shell
