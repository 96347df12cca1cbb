// The version rule: which tblVersion texts pass, need the upgrade or are too new.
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
    VersionCase{"Blanks", "1.4. 0 ", Fits},        // blanks around the number are allowed
    VersionCase{"FractionRounds", "1.4.0.4", Fits},        // "0.4" rounds to 0
    VersionCase{"NextRevision", "1.4.1", TooNew},
    VersionCase{"OnePoint", "1.4", TooNew},          // one point: the part after it is the revision
    VersionCase{"NoPoint", "7", TooNew},            // no point: the whole text
    VersionCase{"RevisionText", "1.4.x", Upgrade},
    VersionCase{"RevisionEmpty", "1.4.", Upgrade},
    VersionCase{"RevisionNegative", "1.4.-1", Upgrade},
    VersionCase{"RevisionBeyond16Bits", "1.4.40000", Upgrade},   // beyond 16 bits
    VersionCase{"Empty", "", Upgrade},
    // An older or newer release decides by major.minor, whatever the revision.
    VersionCase{"Older", "1.3.0", Upgrade},
    VersionCase{"OlderLaterRevision", "1.3.5", Upgrade},
    VersionCase{"OlderMajor", "0.9.0", Upgrade},
    VersionCase{"NewerMinor", "1.5.0", TooNew},
    VersionCase{"NewerMajor", "2.0.0", TooNew}), testsupport::CaseName());

TEST(VersionRule, RevisionPartAndNumberConversion)
{
    EXPECT_EQ(shell::revisionPart(QStringLiteral("1.4.0")), QStringLiteral("0"));
    EXPECT_EQ(shell::revisionPart(QStringLiteral("1.4")), QStringLiteral("4"));
    EXPECT_EQ(shell::revisionPart(QStringLiteral("14")), QStringLiteral("14"));
    int v = -1;
    EXPECT_TRUE(shell::toInt16(QStringLiteral(" 2.5 "), &v));
    EXPECT_EQ(v, 2);   // half to even
    EXPECT_TRUE(shell::toInt16(QStringLiteral("3.5"), &v));
    EXPECT_EQ(v, 4);
    EXPECT_FALSE(shell::toInt16(QStringLiteral("32768"), &v));
    EXPECT_TRUE(shell::toInt16(QStringLiteral("-32768"), &v));
}

} // namespace
