// velmora-makedb from the command line: -h and --help print the usage and
// make nothing; any other word starting with '-' is refused with the usage on
// stderr and makes nothing; a file name (also "./-name") makes the file.
#include "tests/support/casename.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One command line for the tool and what must follow from it.
struct MakeDbCase {
    const char *name;
    QStringList args;
    int exitCode;          // -1: any but 0
    bool usageOut;         // the usage on stdout
    bool usageErr;         // the usage on stderr
    // The exact listing of the working folder afterwards, hidden and system entries included, so
    // any stray extra file fails the case.
    QStringList made;      // the folder's files afterwards
};

// Lets gtest print a case by its name rather than its bytes.
void PrintTo(const MakeDbCase &c, std::ostream *os) { *os << c.name; }

class MakeDb : public ::testing::TestWithParam<MakeDbCase> {};

TEST_P(MakeDb, DoesWhatItsArgumentsSayAndNothingElse)
{
    const MakeDbCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    // The tool runs in a fresh empty folder, so the listing at 546 shows only what it made.
    tool.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_DBO_PASSWORD"), QStringLiteral("Dbo-Secret-7"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(VELMORA_MAKEDB), c.args);
    // A run that has not ended within 60 s fails the case.
    ASSERT_TRUE(tool.waitForFinished(60000)) << tool.errorString().toStdString();
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    if (c.exitCode >= 0)
        EXPECT_EQ(tool.exitCode(), c.exitCode) << err.toStdString();
    else
        EXPECT_NE(tool.exitCode(), 0);
    const QString usage = QStringLiteral("usage: velmora-makedb <new database file>\n");
    // Help output only has to begin with the usage, but stderr must be exactly the usage line.
    EXPECT_EQ(out.startsWith(usage), c.usageOut) << out.toStdString();
    EXPECT_EQ(err == usage, c.usageErr) << err.toStdString();
    // "Created" on stdout is allowed only in a case that expects a file.
    EXPECT_FALSE(out.contains(QStringLiteral("Created")) && c.made.isEmpty()) << out.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              c.made);
}

// In the last case the name written as a path is not read as an option, and the file appears as
// "-odd.mde".
INSTANTIATE_TEST_SUITE_P(
    Arguments, MakeDb,
    ::testing::Values(MakeDbCase{"ShortHelp", {"-h"}, 0, true, false, {}},
                      MakeDbCase{"LongHelp", {"--help"}, 0, true, false, {}},
                      MakeDbCase{"UnknownOption", {"-x"}, -1, false, true, {}},
                      MakeDbCase{"UnknownLongOption", {"--force"}, -1, false, true, {}},
                      MakeDbCase{"LoneDashes", {"--"}, -1, false, true, {}},
                      MakeDbCase{"NoName", {}, -1, false, true, {}},
                      MakeDbCase{"TwoNames", {"a.mde", "b.mde"}, -1, false, true, {}},
                      MakeDbCase{"AName", {"new.mde"}, 0, false, false, {"new.mde"}},
                      MakeDbCase{"ANameStartingWithADashWrittenAsAPath", {"./-odd.mde"}, 0, false, false, {"-odd.mde"}}),
    testsupport::CaseName());

} // namespace
