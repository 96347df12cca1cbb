// A date box over stored dates as other tools leave them: what reads as a
// date shows MM/dd/yyyy; a text no reading places shows as stored, is never
// checked as a typed date, and stays stored until the user replaces it.
#include "kit/fieldtable.h"
#include "platform/maskededit.h"
#include "tests/support/casename.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kit::FieldSpec;

struct DateBoxCase {
    const char *name;
    bool masked;
    const char *stored;
    const char *shown;
};

class DateBox : public ::testing::TestWithParam<DateBoxCase> {};

TEST_P(DateBox, ShowsWhatNoReadingPlacesAsStoredAndKeepsIt)
{
    const DateBoxCase &c = GetParam();
    QWidget owner;
    FieldSpec since("Since", "&Since", "since", 10);
    since.date();
    if (c.masked) since.masked(QStringLiteral("##/##/####"));
    kit::FieldTable fields({FieldSpec("Name", "&Name", "name", 50), since}, &owner);
    const QVariant stored = QString::fromUtf8(c.stored);
    fields.show(kit::RowValues{{"name", QStringLiteral("Ann")}, {"since", stored}});
    auto *box = qobject_cast<QLineEdit *>(fields.widget("since"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QString::fromUtf8(c.shown));

    // Another field edited: the date is neither checked nor written.
    auto *name = qobject_cast<QLineEdit *>(fields.widget("name"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_End);
    QTest::keyClicks(name, "e");
    EXPECT_EQ(fields.firstInvalidDate(), -1);
    EXPECT_EQ(fields.value("since"), stored);
    EXPECT_EQ(fields.changes().size(), 1);

    // Replaced by the user: the date typed, stored ISO.
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (!c.masked) box->clear();
    QTest::keyClicks(box, c.masked ? "02142026" : "02/14/2026");
    EXPECT_EQ(fields.value("since").toString(), QStringLiteral("2026-02-14"));
    EXPECT_EQ(fields.firstInvalidDate(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    StoredForms, DateBox,
    ::testing::Values(DateBoxCase{"IsoPlain", false, "2024-12-31", "12/31/2024"},
                      DateBoxCase{"DayFirstPlain", false, "31/12/2024", "12/31/2024"},
                      DateBoxCase{"WordsMasked", true, "31 December 2024", "12/31/2024"},
                      DateBoxCase{"UnreadablePlain", false, "soon", "soon"},
                      DateBoxCase{"UnreadableMasked", true, "soon", "soon"},
                      DateBoxCase{"ImpossibleMasked", true, "2024-02-30", "2024-02-30"}),
    testsupport::CaseName());

} // namespace
