/*
 * Checks the user administration container: which login names are admitted to its panel, and the
 * container's title, single tab and unsaved-edit handling as the shell reaches them through
 * late-bound calls. Each case opens the panel through the fixture as one user and reads the
 * scripted message boxes to see what that user was told.
 */
#include "usersfixture.h"

#include <QRegularExpression>
#include <QTabWidget>

using namespace users_test;

TEST_F(UsersFixture, OnlyAUserWithFullAccessToUserAdministrationGetsThePanel)
{
    exec(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('Reader', 'x'), ('Nobody', 'x')"));
    exec(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('Reader', 'DBAADM', 1)"));
    struct Case { const char *user; bool admitted; };
    // dbo is admitted in any case; Reader holds only access 1 on DBAADM, which is not enough, and
    // Nobody and the empty name hold no row, so each of these three gets one information box and a
    // disabled panel with an empty list.
    const Case cases[] = {{"dbo", true}, {"DBO", true}, {"Reader", false}, {"Nobody", false}, {"", false}};
    for (const Case &c : cases) {
        // Cleared per case so that a count of one box refers to this user only.
        seam.clear();
        UserMaint *p = openAs(QString::fromLatin1(c.user));
        ASSERT_TRUE(p) << c.user;
        EXPECT_EQ(p->userList()->count() > 0, c.admitted) << c.user;
        EXPECT_EQ(p->isEnabled(), c.admitted) << c.user;
        if (c.admitted) {
            EXPECT_TRUE(seam.boxes.isEmpty()) << c.user;
            EXPECT_EQ(p->userList()->currentRow(), 0);
        } else {
            ASSERT_EQ(seam.boxes.size(), 1) << c.user;
            EXPECT_EQ(seam.boxes.first().prompt, QStringLiteral("You do not have permission to enter this Module,\r\n"
                                                                 "Contact you System Administrator for access."));
            EXPECT_EQ(seam.boxes.first().style, platform::vbInformation);
        }
    }
}

TEST_F(UsersFixture, TitleAndSingleTab)
{
    openAs(QStringLiteral("dbo"));
    ASSERT_TRUE(container);
    const QString title = platform::late::get(container.get(), "GetTitle").toString();
    // The title must end in a three-part dotted version, e.g. "Database Maintenance 1.2.3"; the
    // numbers themselves are not pinned.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Database Maintenance \\d+\\.\\d+\\.\\d+$")).match(title).hasMatch())
        << title.toStdString();
    auto *tabs = container->findChild<QTabWidget *>(QStringLiteral("MainTab"));
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("User Maintenance"));
    // The shell asks it about unsaved edits as it asks the other containers.
    bool ok = false;
    EXPECT_FALSE(platform::late::get(container.get(), "getChanged", &ok).toBool());
    // The ok flag shows the late-bound getChanged reached a real property, not only a false
    // default.
    EXPECT_TRUE(ok);
    UserMaint *p = container->findChild<UserMaint *>();
    ASSERT_TRUE(p);
    // A typed password marks the container changed; SaveChanges stores it as a hash that verifies
    // against the typed text and clears the flag.
    p->passwordBox()->setText(QStringLiteral("New-Secret-1"));
    EXPECT_TRUE(platform::late::get(container.get(), "getChanged").toBool());
    EXPECT_TRUE(platform::late::call(container.get(), "SaveChanges"));
    EXPECT_FALSE(platform::late::get(container.get(), "getChanged").toBool());
    EXPECT_TRUE(password::verify(storedPassword(QStringLiteral("dbo")), QStringLiteral("New-Secret-1")));
}
