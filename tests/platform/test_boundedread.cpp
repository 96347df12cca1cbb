// Outside files are read whole only when they are ordinary files within a
// limit; anything else is refused at once with a message naming the file.
#include "platform/boundedread.h"
#include "tests/support/casename.h"
#include "tests/support/outsidefiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::BoundedRead;
using platform::readBounded;

namespace {

constexpr qint64 kLimit = 1000;

class BoundedReadTable : public ::testing::TestWithParam<OutsideCase> {};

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
    if (c.taken()) {
        EXPECT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_TRUE(read.message.isEmpty());
        EXPECT_EQ(read.bytes.size(), c.kind == Outside::AtLimit ? kLimit : valid.size());
        EXPECT_TRUE(read.bytes.startsWith(valid));
    } else {
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.bytes.isEmpty());
        EXPECT_EQ(read.status, c.kind == Outside::OverLimit ? BoundedRead::Status::TooLarge : BoundedRead::Status::NotAFile);
        EXPECT_EQ(read.message, outsideMessage(c.kind, path, QStringLiteral("1000 bytes")));
    }
}

INSTANTIATE_TEST_SUITE_P(Outside, BoundedReadTable, ::testing::ValuesIn(kOutsideCases), testsupport::CaseName());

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

TEST(BoundedRead, LimitsAreWrittenAsAPersonReadsThem)
{
    EXPECT_EQ(platform::sizeText(32 * 1024 * 1024), QStringLiteral("32 MB"));
    EXPECT_EQ(platform::sizeText(1024 * 1024), QStringLiteral("1 MB"));
    EXPECT_EQ(platform::sizeText(64 * 1024), QStringLiteral("64 KB"));
    EXPECT_EQ(platform::sizeText(1000), QStringLiteral("1000 bytes"));
    EXPECT_EQ(platform::sizeText(1), QStringLiteral("1 byte"));
}

} // namespace
