#include "shell/versioncheck.h"

#include "shell/appinfo.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace shell {

QString upgradeAdvice()
{
    return QStringLiteral("You should run Database Upgrade (Menu Option:  Database/Upgrade Database)")
        + QStringLiteral("\r\n")
        + QStringLiteral("The upgrade process will attempt to create a copy of your database with the "
                         "'.bak' extension. You may wish to ensure that your own backup procedures "
                         "are followed before proceeding.");
}

QString revisionPart(const QString &versionText)
{
    const int first = versionText.indexOf(QLatin1Char('.'));
    if (first < 0)
        return versionText;
    const int second = versionText.indexOf(QLatin1Char('.'), first + 1);
    return versionText.mid((second < 0 ? first : second) + 1);
}

bool toInt16(const QString &text, int *value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d))
        return false;
    const double r = std::nearbyint(d);   // default rounding mode: half to even
    if (r < -32768.0 || r > 32767.0)
        return false;
    *value = static_cast<int>(r);
    return true;
}

VersionVerdict judgeVersion(const QString &versionText)
{
    VersionVerdict v;

    // A release other than this one's major.minor decides on its own: an older
    // one needs the upgrade whatever its revision, a newer one is too new.
    const QStringList parts = versionText.split(QLatin1Char('.'));
    if (parts.size() >= 2) {
        bool okMajor = false, okMinor = false;
        const int major = parts.at(0).trimmed().toInt(&okMajor);
        const int minor = parts.at(1).trimmed().toInt(&okMinor);
        if (okMajor && okMinor) {
            const bool older = major < appinfo::kMajor
                || (major == appinfo::kMajor && minor < appinfo::kMinor);
            const bool newer = major > appinfo::kMajor
                || (major == appinfo::kMajor && minor > appinfo::kMinor);
            if (older) {
                v.message = upgradeAdvice();
                return v;
            }
            if (newer) {
                v.message = QStringLiteral("New Database");
                v.tooNew = true;
                return v;
            }
        }
    }

    int revision = 0;
    if (!toInt16(revisionPart(versionText), &revision) || revision < 0) {
        v.message = upgradeAdvice();
    } else if (revision >= 1) {
        v.message = QStringLiteral("New Database");
        v.tooNew = true;
    }
    return v;
}

} // namespace shell
