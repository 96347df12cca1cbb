// Outside files are read whole only when they are ordinary files within a
// limit; anything else is refused at once with a message naming the file, and
// a file whose read never returns is given up after a while.
#include "platform/boundedread.h"
#include "tests/support/casename.h"
#include "tests/support/outsidefiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sys/syscall.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::BoundedRead;
using platform::readBounded;

namespace {

// The limit every table case is read against; refusals name it as "1000 bytes", which is how
// sizeText writes 1000.
constexpr qint64 kLimit = 1000;

class BoundedReadTable : public ::testing::TestWithParam<OutsideCase> {};

// For each kind in kOutsideCases, makeOutside builds the file at the path from the valid contents,
// the limit and the padding byte 'x'. The read is made while a RunawayGuard named after the case
// is held, and that scope closes before any check runs.
TEST_P(BoundedReadTable, TakesOrdinaryFilesWithinTheLimitAndRefusesTheRest)
{
    const OutsideCase c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chosen.dat"));
    const QByteArray valid("ordinary contents\n");
    ASSERT_TRUE(makeOutside(c.kind, path, valid, kLimit, 'x'));

    BoundedRead read;
    {
        RunawayGuard guard(c.name);
        read = readBounded(path, kLimit);
    }
    // An AtLimit file must come back with exactly kLimit bytes, so a file of exactly the limit is
    // accepted. Every other taken kind returns just the valid contents, and startsWith checks that
    // those contents come first in either case.
    if (c.taken()) {
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_TRUE(read.message.isEmpty());
        EXPECT_EQ(read.bytes.size(), c.kind == Outside::AtLimit ? kLimit : valid.size());
        EXPECT_TRUE(read.bytes.startsWith(valid));
    } else {
        // A refusal carries no bytes at all, never a partial read.
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.bytes.isEmpty());
        // OverLimit maps to TooLarge and Hung to NoAnswer; every other refused kind maps to
        // NotAFile.
        EXPECT_EQ(read.status, c.kind == Outside::OverLimit ? BoundedRead::Status::TooLarge
                               : c.kind == Outside::Hung    ? BoundedRead::Status::NoAnswer
                                                            : BoundedRead::Status::NotAFile);
        EXPECT_EQ(read.message, outsideMessage(c.kind, path, QStringLiteral("1000 bytes")));
    }
}

INSTANTIATE_TEST_SUITE_P(Outside, BoundedReadTable, ::testing::ValuesIn(kOutsideCases), testsupport::CaseName());

// With a limit of 64 the read is stopped and reported as TooLarge, even though the file gave no
// size up front. With 1 << 20 bytes the same file reads whole, and the newline check shows real
// lines came back.
TEST(BoundedRead, AFileThatDoesNotTellItsSizeIsStillCutAtTheLimit)
{
    // Files under /proc say they are empty and then give any amount.
    RunawayGuard guard("/proc/self/maps");
    const BoundedRead read = readBounded(QStringLiteral("/proc/self/maps"), 64);
    EXPECT_EQ(read.status, BoundedRead::Status::TooLarge);
    EXPECT_EQ(read.message, QStringLiteral("\"/proc/self/maps\" is too large to read: at most 64 bytes."));
    const BoundedRead whole = readBounded(QStringLiteral("/proc/self/maps"), 1 << 20);
    EXPECT_TRUE(whole.ok());
    EXPECT_TRUE(whole.bytes.contains('\n'));
}

TEST(BoundedRead, MissingAndUnreadableFilesSaySo)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("none.dat"));
    const BoundedRead gone = readBounded(missing, kLimit);
    EXPECT_EQ(gone.status, BoundedRead::Status::Missing);
    EXPECT_EQ(gone.message, QLatin1Char('"') + missing + QStringLiteral("\" cannot be found."));

    const QString locked = dir.filePath(QStringLiteral("locked.dat"));
    ASSERT_TRUE(makeOutside(Outside::Normal, locked, "secret", kLimit, 'x'));
    // With every permission cleared, a superuser can still open the file, so the expected result
    // depends on geteuid. For other users only the message prefix with the quoted path is checked.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    const BoundedRead refused = readBounded(locked, kLimit);
    if (::geteuid() == 0) {
        EXPECT_TRUE(refused.ok()) << "the superuser reads it all the same";
    } else {
        EXPECT_EQ(refused.status, BoundedRead::Status::Unreadable);
        EXPECT_TRUE(refused.message.startsWith(QLatin1Char('"') + locked + QStringLiteral("\" cannot be read: ")));
    }

    const BoundedRead empty = readBounded(QString(), kLimit);
    EXPECT_EQ(empty.status, BoundedRead::Status::Missing);
}

// Held by the system where the test may ask it (the superuser), and by a
// stand-in read everywhere: the read is waited for a while on a thread of its
// own, then given up naming the file; while that thread is still held the file
// is refused at once, and once it is let go the file reads as ever.
class HungRead : public ::testing::TestWithParam<testing_support::Hold> {};

// First read: it waits about the one second the message names and gives up with NoAnswer on a
// thread other than the caller's. Second read: with that reader still held it answers NoAnswer at
// once. Third read: after letGo it reads normally.
TEST_P(HungRead, IsGivenUpNamingTheFileAndReadAgainOnceItAnswers)
{
    using namespace testing_support;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Velmora.ini"));
    ASSERT_TRUE(makeOutside(Outside::Normal, path, "[Database]\n", kLimit, ' '));
    // A hold that cannot be set up for this user skips the case rather than failing it.
    if (!HungFiles::hold(path, GetParam())) GTEST_SKIP() << "the system holds no read for this user";
    const QString told = outsideMessage(Outside::Hung, path, QString());
    EXPECT_EQ(told, QLatin1Char('"') + path
                        + QStringLiteral("\" did not answer within 1 second and was not read; the folder holding it may be out of reach."));

    RunawayGuard guard("a read that never returns");
    QElapsedTimer waited;
    waited.start();
    const BoundedRead first = readBounded(path, kLimit);
    const qint64 firstMs = waited.elapsed();
    EXPECT_EQ(first.status, BoundedRead::Status::NoAnswer);
    EXPECT_EQ(first.message, told);
    EXPECT_TRUE(first.bytes.isEmpty());
    // The lower bound allows 10 ms of timer slack under one second, and the upper bound keeps a
    // read that waited far longer from passing.
    EXPECT_GE(firstMs, 990);
    EXPECT_LT(firstMs, 4000);
    const pid_t reader = HungFiles::heldReader();
    EXPECT_NE(reader, 0) << "the read was held";
    // The held reader's id is compared with the kernel thread id from SYS_gettid, not with a Qt
    // thread handle.
    EXPECT_NE(reader, pid_t(::syscall(SYS_gettid))) << "never on the caller's thread";

    waited.restart();
    const BoundedRead again = readBounded(path, kLimit);
    EXPECT_EQ(again.status, BoundedRead::Status::NoAnswer);
    EXPECT_EQ(again.message, told);
    EXPECT_LT(waited.elapsed(), 500) << "a file whose reader is still held is not waited for again";

    HungFiles::letGo();
    const BoundedRead answered = readBounded(path, kLimit);
    EXPECT_TRUE(answered.ok()) << answered.message.toStdString();
    EXPECT_EQ(answered.bytes, QByteArray("[Database]\n"));
}

// Runs the test once with Hold::System and once with Hold::ReadStep, and names the two cases
// BySystem and ByStandIn.
INSTANTIATE_TEST_SUITE_P(Holds, HungRead, ::testing::Values(testing_support::Hold::System, testing_support::Hold::ReadStep),
                         [](const ::testing::TestParamInfo<testing_support::Hold> &info) {
                             return std::string(info.param == testing_support::Hold::System ? "BySystem" : "ByStandIn");
                         });

TEST(BoundedRead, APatienceIsSaidInWholeSeconds)
{
    // The current patience is kept so it can be restored at the end, leaving later tests as they
    // found it.
    const auto kept = platform::readPatience();
    EXPECT_EQ(kept, std::chrono::milliseconds(5000)) << "a few seconds in the program";
    platform::setReadPatience(std::chrono::milliseconds(5000));
    QTemporaryDir dir;
    EXPECT_TRUE(testing_support::outsideMessage(testing_support::Outside::Hung, QStringLiteral("/x"), QString())
                    .contains(QStringLiteral("within 5 seconds")));
    platform::setReadPatience(kept);
}

// 32*1024*1024 bytes gives "32 MB" and 64*1024 gives "64 KB". 1000 is below 1024, so it stays in
// bytes, and 1 takes the singular "byte".
TEST(BoundedRead, LimitsAreWrittenAsAPersonReadsThem)
{
    EXPECT_EQ(platform::sizeText(32 * 1024 * 1024), QStringLiteral("32 MB"));
    EXPECT_EQ(platform::sizeText(1024 * 1024), QStringLiteral("1 MB"));
    EXPECT_EQ(platform::sizeText(64 * 1024), QStringLiteral("64 KB"));
    EXPECT_EQ(platform::sizeText(1000), QStringLiteral("1000 bytes"));
    EXPECT_EQ(platform::sizeText(1), QStringLiteral("1 byte"));
}

} // namespace
