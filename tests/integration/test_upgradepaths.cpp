// The database upgrade as a person reaches it: the installer's "-upgradedb"
// start with its marker file, and Database > Upgrade Database before logging
// on to a file of an older release.
#include "tests/integration/e2efixture.h"

#include "shell/updatenotice.h"
#include "tests/upgrade/fixtures.h"

#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

using e2e::EndToEnd;
using namespace upgrade_fixtures;

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the stock sqlite3 client prints of a file; empty when there is no client.
QByteArray dumpWithClient(const QString &path)
{
    const QString client = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (client.isEmpty())
        return {};
    QProcess p;
    p.start(client, {QStringLiteral("-readonly"), path, QStringLiteral(".dump")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QByteArray("sqlite3 failed: ") + p.readAllStandardError();
    return p.readAllStandardOutput();
}

// Runs the notice's "Update Database"; true when it ended the program.
bool clickUpdate(shell::UpdateNotice *notice)
{
    try {
        notice->clickUpdate();
    } catch (const platform::ProgramEnded &) {
        return true;
    }
    return false;
}

class UpgradePaths : public EndToEnd {
protected:
    // A 1.2.69 file in the folder the upgrade's file dialog starts in, and an
    // untouched copy of it to compare with.
    QString makeOldFile()
    {
        QDir().mkpath(appDir() + QStringLiteral("/database"));
        const QString path = appDir() + QStringLiteral("/database/Site.mde");
        QString err;
        EXPECT_TRUE(writeRelease(path, Release::R1269, &err)) << err.toStdString();
        EXPECT_TRUE(QFile::copy(path, pristine()));
        return path;
    }
    QString pristine() const { return appDir() + QStringLiteral("/pristine.mde"); }

    void expectUpgraded(const QString &path)
    {
        EXPECT_EQ(scalar(path, QStringLiteral("SELECT VersionId FROM tblVersion")).toString(), QStringLiteral("1.4.0"));
        EXPECT_EQ(scalar(path, QStringLiteral("SELECT count(*) FROM tblVersion")).toInt(), 1);

        // The backup is the file as it was before.
        const QString bak = path + QStringLiteral(".bak");
        ASSERT_TRUE(QFile::exists(bak));
        EXPECT_EQ(contentSignature(bak), contentSignature(pristine()));
        EXPECT_FALSE(scalar(bak, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tblVersion'")).toInt());
        const QByteArray dumped = dumpWithClient(bak);
        if (!dumped.isEmpty()) {
            EXPECT_EQ(dumped, dumpWithClient(pristine()));
        }

        // The log in the current folder lists the steps, framed as the installer reads it.
        const QByteArray log = readAll(QDir::current().filePath(QStringLiteral("dbUpdate.Log")));
        EXPECT_TRUE(log.startsWith("Log:\r\nBackup copy written to " + bak.toUtf8() + "\r\n")) << log.left(200).constData();
        for (const char *step : {"tblTrainingDetail: Added column RenewalDate of type DATE", "tblVersion: Created table",
                                 "tblUsers: Stored the password of user dbo as a hash"})
            EXPECT_TRUE(log.contains(QByteArray(step) + "\r\n")) << step << "\n" << log.constData();
        EXPECT_TRUE(log.endsWith("tblVersion: Updated Version Id\r\n\r\n")) << log.right(200).constData();
        EXPECT_GT(log.count("\r\n"), 10);
        EXPECT_EQ(log.count('\n'), log.count("\r\n"));
        EXPECT_FALSE(log.contains("secret"));   // the old clear-text password
    }
};

TEST_F(UpgradePaths, InstallerModeUpgradesThroughTheNoticeAndEndsTheProgram)
{
    const QString path = makeOldFile();
    QTemporaryDir setup;
    const QString marker = setup.path() + QStringLiteral("/upgrade.chk");
    QFile m(marker);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.close();

    ASSERT_FALSE(launch(QStringLiteral("-upgradedb ") + setup.path() + QLatin1Char('/')));
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_FALSE(desktop->isVisible());
    shell::UpdateNotice *notice = desktop->updateNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->upgradeMode());
    EXPECT_EQ(notice->updateButton()->text(), QStringLiteral("Update Database"));

    seam.chooseFile(path);
    EXPECT_TRUE(clickUpdate(notice));
    EXPECT_EQ(seam.endCodes, QList<int>{0});
    EXPECT_EQ(seam.prompts(), QStringList{QStringLiteral("Update Successful.")}) << shown(seam.prompts()).toStdString();
    ASSERT_EQ(seam.fileRequests.size(), 1);
    EXPECT_EQ(seam.fileRequests.first().initialDir, QDir::currentPath() + QStringLiteral("/database"));
    expectUpgraded(path);
}

TEST_F(UpgradePaths, MenuUpgradeOfAnOlderFileLetsItsUsersLogOnAgain)
{
    const QString path = makeOldFile();
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Location Set]\nDB=1\nRep=1\n");
    f.close();
    platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), path, ini());

    // The older release kept the password in the clear: the login refuses it.
    answerLogin(QStringLiteral("dbo"), QStringLiteral("secret"));
    ASSERT_FALSE(launch());
    EXPECT_EQ(seam.prompts(), QStringList{QStringLiteral("Invalid Username/Password, try again!")});
    EXPECT_FALSE(desktop->state().LoggedOn);
    EXPECT_EQ(desktop->statusText(), QStringLiteral("Not Logged On"));

    // Database > Upgrade Database, offered while nobody is logged on.
    seam.clear();
    ASSERT_FALSE(choose("mUpgradeDatabase"));
    shell::UpdateNotice *notice = desktop->updateNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(notice->upgradeMode());
    seam.chooseFile(path);
    EXPECT_FALSE(clickUpdate(notice));
    EXPECT_TRUE(seam.endCodes.isEmpty());
    EXPECT_EQ(seam.prompts(), QStringList{QStringLiteral("Update Successful.")}) << shown(seam.prompts()).toStdString();
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(desktop->isVisible());
    expectUpgraded(path);

    // The same password now logs on, and the version fits.
    seam.clear();
    answerLogin(QStringLiteral("dbo"), QStringLiteral("secret"));
    ASSERT_FALSE(choose("mConnect"));
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    ASSERT_TRUE(desktop->state().LoggedOn);
    EXPECT_EQ(desktop->statusText(), QStringLiteral("Logged On to ") + path + QStringLiteral(" - [dbo]"));
    EXPECT_TRUE(enabled("mCompany"));
    // While someone is logged on the upgrade is not offered.
    EXPECT_FALSE(enabled("mUpgradeDatabase"));
}

} // namespace
