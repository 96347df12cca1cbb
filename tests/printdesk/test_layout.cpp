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
    d->cells.setText(0, 0, QString("word ").repeated(80).trimmed());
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

TEST(ReportLayout, WordsDatesAndAmountsStayWholeAndTallRowsContinue)
{
    auto d = std::make_shared<ReportData>();
    d->title = "Rules";
    d->printedDate = "01/02/2003";
    // Narrow shares: the layout widens a column to its caption's longest word, a date and its widest amount.
    d->columns = {ColumnDef{"n", "Employee ID", CellFormat::Text, 0.2, Qt::AlignLeft},
                  ColumnDef{"b", "Birth Date", CellFormat::Date, 0.2, Qt::AlignLeft},
                  ColumnDef{"s", "Salary", CellFormat::Money, 0.2, Qt::AlignRight},
                  ColumnDef{"t", "Notes", CellFormat::Text, 6, Qt::AlignLeft}};
    d->groups = {GroupDef{"g", "Group", ""}};
    const QString longHeader = "Group: " + QString("Longwinded ").repeated(40) + "(G-ID)";
    QStringList lines;
    for (int i = 0; i < 300; ++i) lines << QStringLiteral("note-%1").arg(i, 3, 10, QChar('0'));
    d->cells = {{"Employee Number Code", "12/31/1990", "$123,456.78", "short"},
                {"x", "01/01/2000", "$1.00", lines.join('\n')}};
    d->groupHeaders = {{longHeader}, {longHeader}};
    ReportLayout layout(d);
    const int pages = layout.pageCount();
    ASSERT_GT(pages, 2);

    QStringList all;
    for (int p = 0; p < pages; ++p) {
        const QStringList texts = layout.pageTexts(p);
        // Every page shows the group's id, wrapped rather than cut; later pages say it continues.
        EXPECT_TRUE(texts.join(' ').contains("(G-ID)")) << p;
        if (p > 0) {
            EXPECT_TRUE(texts.join(' ').contains("(continued)")) << p;
        }
        all << texts;
    }
    for (const char *whole : {"Employee", "ID", "Birth", "Date", "Number", "Code", "12/31/1990", "$123,456.78"})
        EXPECT_TRUE(all.contains(whole)) << whole;
    // The tall cell goes on over the pages, each of its lines once and in order.
    EXPECT_EQ(all.filter(QRegularExpression("^note-\\d{3}$")), lines);
}
