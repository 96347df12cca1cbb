#include "shell/versioncheck.h"

#include "data/schema.h"

namespace shell {

QString upgradeAdvice()
{
    return QStringLiteral("You should run Database Upgrade (Menu Option:  Database/Upgrade Database)")
        + QStringLiteral("\r\n")
        + QStringLiteral("The upgrade process will attempt to create a copy of your database with the "
                         "'.bak' extension. You may wish to ensure that your own backup procedures "
                         "are followed before proceeding.");
}

VersionVerdict judgeVersion(const QString &versionText)
{
    // Read as the upgrade reads it: what it would upgrade needs the upgrade;
    // a later release, and a text it cannot place, is not opened as this one.
    VersionVerdict v;
    switch (schema::standingOf(versionText.trimmed())) {
    case schema::VersionStanding::Current: break;
    case schema::VersionStanding::Older: v.message = upgradeAdvice(); break;
    case schema::VersionStanding::Later:
    case schema::VersionStanding::Unplaced:
        v.message = QStringLiteral("New Database");
        v.tooNew = true;
        break;
    }
    return v;
}

} // namespace shell
