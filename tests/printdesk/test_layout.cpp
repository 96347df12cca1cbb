// Pagination: every row lands on exactly one page, group headers continue
// across pages, and the footer counts pages.
#include "printdesk/reportlayout.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace printdesk;

namespace {
std::shared_ptr<ReportData> makeData(int rows, int perGroup)
{
    auto d = std::make_shared<ReportData>();
    d->title = "Layout Test";
    d->companyName = "Company";
    d->selection = "Selection: All";
    d->printedDate = "01/02/2003";
    d->emptyText = "Nothing here.";
    d->columns = {ColumnDef{"a", "Name", CellFormat::Text, 2, Qt::AlignLeft},
                  ColumnDef{"b", "Amount", CellFormat::Money, 1, Qt::AlignRight}};
    if (perGroup > 0)
        d->groups = {GroupDef{"g", "Group", ""}};
    for (int i = 0; i < rows; ++i) {
        d->cells << QStringList{QStringLiteral("row-%1").arg(i, 5, 10, QChar('0')), QStringLiteral("$%1.00").arg(i)};
        if (perGroup > 0)
            d->groupHeaders << QStringList{QStringLiteral("Group: G%1").arg(i / perGroup)};
    }
    return d;
}
} // namespace

TEST(ReportLayout, EveryRowOnExactlyOnePageWithContinuedGroups)
{
    ReportLayout layout(makeData(400, 150));
    const int pages = layout.pageCount();
    ASSERT_GT(pages, 3);
    int seen = 0;
    bool continued = false;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = layout.pageTexts(p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
        EXPECT_TRUE(texts.contains("Layout Test"));
        EXPECT_TRUE(texts.contains("Name"));   // captions on every page
        for (const QString &t : texts) {
            if (t.startsWith("row-")) {
                EXPECT_EQ(t, QStringLiteral("row-%1").arg(seen, 5, 10, QChar('0')));
                ++seen;
            }
            if (t.endsWith("(continued)"))
                continued = true;
        }
        // A page in the middle of a group starts with its header again.
        if (p > 0) {
            EXPECT_TRUE(texts.filter(QRegularExpression("^Group: G\\d")).size() > 0) << p;
        }
    }
    EXPECT_EQ(seen, 400);
    EXPECT_TRUE(continued);
}

TEST(ReportLayout, LongTextWrapsAndAnEmptyReportSaysSo)
{
    auto d = makeData(1, 0);
    d->cells[0][0] = QString("word ").repeated(80).trimmed();
    ReportLayout wrapped(d);
    const QStringList texts = wrapped.pageTexts(0);
    EXPECT_GT(texts.filter("word").size(), 3);

    ReportLayout empty(makeData(0, 0));
    EXPECT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.pageTexts(0).contains("Nothing here."));
}

TEST(ReportLayout, FirstPageIsReadyBeforeTheRest)
{
    ReportLayout layout(makeData(5000, 0));
    EXPECT_EQ(layout.layOut(0), 2);   // page 0 complete once page 1 has begun
    EXPECT_GT(layout.pageCount(), 50);
}
