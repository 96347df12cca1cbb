/*
 * Checks how ReadIniValue and WriteIniValue read and write a Velmora.ini kept in a temporary
 * folder. Table cases first remove the file, then write their bytes only when there are any, so an
 * empty entry means no file exists. Writes are compared byte for byte, then read back. Files built
 * by makeOutside check that a refused file reads as empty, is reported by iniFileProblem, and is
 * left unchanged.
 */
#include "platform/inifile.h"
#include "tests/support/casename.h"
#include "tests/support/outsidefiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::ReadIniValue;
using platform::WriteIniValue;

namespace {

// Each test gets its own QTemporaryDir. contents() returns "<missing>" when the file cannot be
// opened, so a missing file is told apart from an empty one.
class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Velmora.ini")); }
    void write(const QByteArray &content)
    {
        QFile f(path());
        // A fatal assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QByteArray contents() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

struct ReadCase {
    const char *name;
    QByteArray file;     // empty: no file at all
    const char *section;
    const char *key;
    QString expected;
};

TEST_F(IniFileTest, ReadsLikeTheProfileReader)
{
    // A database path as deep as a file system allows is read whole.
    const QByteArray longPath = "/srv/" + QByteArray(291, 'v') + ".mde";
    // Section and key names match regardless of case, but blanks inside a section name must match
    // exactly. Paired quotes are removed: " padded " yields " padded". A lone quote is kept, and
    // lines starting with ';' are never keys.
    const ReadCase cases[] = {
        {"missing file", "", "Database", "Location", ""},
        {"plain", "[Database]\r\nLocation=C:/data/velmora.mde\r\n", "Database", "Location",
         "C:/data/velmora.mde"},
        {"names without case", "[DataBase]\r\nLOCATION=a.mde\r\n", "database", "location", "a.mde"},
        {"missing section", "[Database]\r\nLocation=a\r\n", "HelpFile", "Location", ""},
        {"missing key", "[Database]\r\nLocation=a\r\n", "Database", "Other", ""},
        {"key of another section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "A", "y", ""},
        {"blanks around names and value", "  [ Database ]  \r\n  Location  =  a b  \r\n",
         "Database", "Location", "a b"},
        {"section with blanks", "[Location Set]\r\nName=North\r\n", "Location Set", "Name", "North"},
        {"section with blanks is literal", "[Location Set]\r\nName=North\r\n", "LocationSet",
         "Name", ""},
        {"quoted value", "[S]\r\nK=\" padded \"\r\n", "S", "K", " padded"},
        {"single quotes", "[S]\r\nK='x'\r\n", "S", "K", "x"},
        {"unbalanced quote kept", "[S]\r\nK=\"x\r\n", "S", "K", "\"x"},
        {"empty value", "[S]\r\nK=\r\n", "S", "K", ""},
        {"value holding '='", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        {"LF line ends", "[S]\nA=1\nK=2\n", "S", "K", "2"},
        {"CR line ends", "[S]\rA=1\rK=2\r", "S", "K", "2"},
        {"no final line end", "[S]\r\nK=last", "S", "K", "last"},
        {"comment is no key", "[S]\r\n;K=old\r\n", "S", "K", ""},
        {"300-character path read whole", "[S]\r\nK=" + longPath + "   \r\n", "S", "K",
         QString::fromLatin1(longPath)},
    };
    for (const ReadCase &c : cases) {
        QFile::remove(path());
        if (!c.file.isEmpty())
            write(c.file);
        EXPECT_EQ(ReadIniValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), path()),
                  c.expected)
            << c.name;
    }
}

struct WriteCase {
    const char *name;
    QByteArray before;   // empty: no file
    const char *section;
    const char *key;
    const char *value;
    QByteArray after;
};

TEST_F(IniFileTest, WritesKeepingEveryOtherLine)
{
    // A name matched regardless of case keeps the file's own spelling. A new key goes after the
    // section's last key, before its blank line. A new section is appended after a blank line.
    // Every line is written with CR LF.
    const WriteCase cases[] = {
        {"creates the file", "", "Database", "Location", "C:/a.mde",
         "[Database]\r\nLocation=C:/a.mde\r\n"},
        {"replaces in place, keeps comments and order",
         "; settings\r\n[Database]\r\nLocation=old.mde\r\nExtra=1\r\n\r\n[Other]\r\nX=y\r\n",
         "DATABASE", "location", "new.mde",
         "; settings\r\n[Database]\r\nLocation=new.mde\r\nExtra=1\r\n\r\n[Other]\r\nX=y\r\n"},
        {"adds key at the end of its section",
         "[Database]\r\nLocation=a\r\n\r\n[HelpFile]\r\nLocation=h\r\n", "Database", "Mode", "2",
         "[Database]\r\nLocation=a\r\nMode=2\r\n\r\n[HelpFile]\r\nLocation=h\r\n"},
        {"adds section at the end", "[Database]\r\nLocation=a\r\n", "Location Set", "Name",
         "North", "[Database]\r\nLocation=a\r\n\r\n[Location Set]\r\nName=North\r\n"},
        {"writes CR LF whatever it read", "[S]\nK=1\nL=2\n", "S", "K", "3",
         "[S]\r\nK=3\r\nL=2\r\n"},
        {"value with blanks and '='", "[S]\r\nK=1\r\n", "S", "K", "a = b",
         "[S]\r\nK=a = b\r\n"},
    };
    for (const WriteCase &c : cases) {
        QFile::remove(path());
        if (!c.before.isEmpty())
            write(c.before);
        EXPECT_TRUE(WriteIniValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                  QString::fromUtf8(c.value), path()))
            << c.name;
        EXPECT_EQ(contents(), c.after) << c.name;
        // Reading back gives the trimmed value, so "a = b" survives intact while outer blanks
        // would not.
        EXPECT_EQ(ReadIniValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), path()),
                  QString::fromUtf8(c.value).trimmed())
            << c.name;
    }
}

// Folders are not created: the write fails and leaves no file behind.
TEST_F(IniFileTest, UnwritablePlaceReportsFailure)
{
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/Velmora.ini"));
    EXPECT_FALSE(WriteIniValue(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"), nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A settings file that is a device, a pipe, a folder or larger than the
// limit reads as empty, is never written over, and says why.
class IniOutside : public ::testing::TestWithParam<testing_support::OutsideCase> {};

TEST_P(IniOutside, IsReadWholeOrRefusedAndNeverWrittenOver)
{
    using namespace testing_support;
    const OutsideCase c = GetParam();
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Velmora.ini"));
    // The padding is blanks, so a file at kMaxIniBytes still parses as the two settings.
    ASSERT_TRUE(makeOutside(c.kind, ini, "[Database]\nLocation=/data/a.mde\n", platform::kMaxIniBytes, ' '));
    const QByteArray before = outsideSnapshot(ini);

    RunawayGuard guard(c.name);
    EXPECT_EQ(ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"), ini),
              c.taken() ? QStringLiteral("/data/a.mde") : QString());
    // The problem text uses the same wording as BoundedRead refusals, with the limit written "1
    // MB".
    EXPECT_EQ(platform::iniFileProblem(ini), outsideMessage(c.kind, ini, QStringLiteral("1 MB")));
    EXPECT_EQ(WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), QStringLiteral("/data/b.mde"), ini),
              c.taken());
    if (c.taken()) {
        // Written with CR LF line ends, a file at the limit grows past it: look at the bytes.
        EXPECT_TRUE(outsideSnapshot(ini).startsWith("file [Database]\r\nLocation=/data/b.mde\r\n"));
    } else {
        // The snapshot taken before any call must be unchanged after the refused write.
        EXPECT_EQ(outsideSnapshot(ini), before) << "a refused settings file is left as it was";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, IniOutside, ::testing::ValuesIn(testing_support::kOutsideCases), testsupport::CaseName());

TEST(IniFile, AMissingFileIsNoProblem)
{
    QTemporaryDir dir;
    // An absent file is not a problem; only a file that exists but cannot be taken is reported.
    EXPECT_TRUE(platform::iniFileProblem(dir.filePath(QStringLiteral("Velmora.ini"))).isEmpty());
}

} // namespace
