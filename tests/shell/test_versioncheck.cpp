// The version rule: which tblVersion texts pass, need the upgrade or are too
// new, read as the upgrade reads them (what it cannot place is not opened).
#include "shell/versioncheck.h"
#include "tests/support/casename.h"

#include <gtest/gtest.h>

namespace {

enum Verdict { Fits, Upgrade, TooNew };

struct VersionCase { const char *name; const char *version; Verdict expected; };

class VersionRule : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionRule, Verdict)
{
    const VersionCase c = GetParam();
    const shell::VersionVerdict v = shell::judgeVersion(QString::fromLatin1(c.version));
    switch (c.expected) {
    case Fits:
        EXPECT_TRUE(v.message.isEmpty()) << v.message.toStdString();
        EXPECT_FALSE(v.tooNew);
        break;
    case Upgrade:
        EXPECT_EQ(v.message, shell::upgradeAdvice());
        EXPECT_FALSE(v.tooNew);
        break;
    case TooNew:
        EXPECT_EQ(v.message, QStringLiteral("New Database"));
        EXPECT_TRUE(v.tooNew);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionRule, ::testing::Values(
    VersionCase{"Current", "1.4.0", Fits},
    VersionCase{"ShortForm", "1.4", Fits},              // the same number: this release
    VersionCase{"LeadingZeros", "01.4.00", Fits},
    VersionCase{"BlanksInside", "1.4. 0 ", TooNew},     // no release number: not opened as this one
    VersionCase{"LaterRevisionPart", "1.4.0.4", TooNew},
    VersionCase{"NextRevision", "1.4.1", TooNew},
    VersionCase{"NoPoint", "7", TooNew},
    VersionCase{"Prefixed", "v2.0", TooNew},
    VersionCase{"PrefixedCurrent", "v1.4.0", TooNew},
    VersionCase{"RevisionText", "1.4.x", TooNew},
    VersionCase{"RevisionEmpty", "1.4.", TooNew},
    VersionCase{"RevisionNegative", "1.4.-1", TooNew},
    VersionCase{"RevisionBeyond16Bits", "1.4.40000", TooNew},
    VersionCase{"Empty", "", Upgrade},
    // An older or newer release decides by major.minor, whatever the revision.
    VersionCase{"Older", "1.3.0", Upgrade},
    VersionCase{"OlderShort", "1.3", Upgrade},
    VersionCase{"OlderLaterRevision", "1.3.5", Upgrade},
    VersionCase{"OlderMajor", "0.9.0", Upgrade},
    VersionCase{"NewerMinor", "1.5.0", TooNew},
    VersionCase{"NewerMajor", "2.0.0", TooNew}), testsupport::CaseName());

} // namespace
