// The hand-off and the Reports class as a panel's Reports button drives them:
// the catalogue lookup, the selection form, the preview and its PDF.
#include "kit/reporting.h"
#include "data/schema.h"
#include "kit/shared.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/pointer.h"
#include "platform/registry.h"
#include "printdesk/printdesk.h"
#include "printdesk/reportpreview.h"
#include "printdesk/reports.h"
#include "printdesk/reportselect.h"
#include "tests/printdesk/seeddb.h"
#include "tests/support/casename.h"
#include "tests/support/scriptedseam.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <functional>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QDataStream>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace printdesk;
using testing_support::ScriptedSeam;

namespace {

// Fixture shared by every test below, including ExportPlaces, which derives from it. The suite
// builds one app folder and seeds it once. Each test then gets a fresh connection on the fixture's
// module, a default pointer and a new seam, because gtest builds a new fixture object per test.
// Tests find what they opened only by scanning top-level windows with previews().
class ReportsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so every test reads and writes the same seeded database and
    // app folder. A test that changes shared state, such as the ini location, must put it back
    // itself.
    static void SetUpTestSuite()
    {
        registerPrintDesk();
        app_ = new pdtest::AppFolder(pdtest::makeAppFolder());
        pdtest::seedSmall(pdtest::openWritable(*app_));
    }
    void SetUp() override
    {
        db::ErrorList errors;
        // Reopened for every test on the same module object. The error list is not checked here; a
        // test that needs the connection finds out through its own assertions.
        module_.setConnection(db::Connection::open(app_->database, &errors));
        // Gives every test the same starting pointer, so the checks that a call restores it
        // compare against a known value.
        platform::setMousePointer(platform::vbDefault);
    }
    void TearDown() override
    {
        // Previews are top-level windows that outlive the call that opened them. Deleting them
        // here keeps previews() in the next test from counting leftovers.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<ReportPreview *>(w))
                delete w;
    }

    // Collects every live ReportPreview among the top-level widgets. showScreen returns nothing,
    // so this scan is how a test reaches the preview it caused.
    static QList<ReportPreview *> previews()
    {
        QList<ReportPreview *> list;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<ReportPreview *>(w))
                list << p;
        return list;
    }
    void showScreen(const QString &screen, const QVector<rpt::Keys> &keys)
    {
        // Passes the fixture's module and app folder, so a test names only the screen and the
        // caller's keys.
        rpt::ShowScreenReports(module_, screen, keys, app_->appDir);
    }
    // A dialog handler that picks the named report and presses Run Report.
    static std::function<int(QDialog &)> pick(const QString &name)
    {
        // If the list or the button cannot be found, the form is rejected untouched. If no item
        // matches the name exactly, the current row is left as it was and Run Report is still
        // pressed.
        return [name](QDialog &d) {
            auto *list = d.findChild<QListWidget *>("List1");
            auto *run = d.findChild<QPushButton *>("RunReport");
            if (!list || !run)
                return int(QDialog::Rejected);
            const auto items = list->findItems(name, Qt::MatchExactly);
            if (!items.isEmpty())
                list->setCurrentItem(items.first());
            run->click();
            // Returns whatever result the form's own Run Report handler set, so closing without a
            // run reads back as not accepted.
            return d.result();
        };
    }

    // Static because it is built once in SetUpTestSuite and shared by every test object.
    static pdtest::AppFolder *app_;
    // The module name shows up in preview titles as "Velmora Report - <report name>" in the tests
    // below.
    kit::SharedModule module_{QStringLiteral("Velmora")};
    // Records message boxes and dialog titles and answers dialogs with the handler given to
    // onDialog. A new one is made per test, so counts start empty.
    ScriptedSeam seam_;
};
pdtest::AppFolder *ReportsTest::app_ = nullptr;

// The answer of a user who picks `pdf` in the export's save dialog.
std::function<int(QDialog &)> saveAs(const QString &pdf)
{
    // Sets the chosen path on the file dialog and closes it as accepted, so the export reads back
    // `pdf` as the user's choice. Any dialog that is not a QFileDialog is rejected.
    return [pdf](QDialog &d) {
        auto *fd = qobject_cast<QFileDialog *>(&d);
        if (!fd)
            return int(QDialog::Rejected);
        fd->selectFile(pdf);
        d.done(QDialog::Accepted);
        return int(QDialog::Accepted);
    };
}

} // namespace

// QCOTCO has no catalogue rows. The only result is one message box: no selection form, no preview,
// and the pointer back at default.
TEST_F(ReportsTest, ScreenWithoutReportsShowsOnlyTheBoxAndRestoresThePointer)
{
    platform::setMousePointer(platform::vbDefault);
    showScreen("QCOTCO", {{"x", ""}});
    ASSERT_EQ(seam_.boxes.size(), 1);
    // The leading space is part of the expected text.
    EXPECT_EQ(seam_.boxes[0].prompt, QStringLiteral(" No Reports for this module defined in database."));
    EXPECT_EQ(seam_.boxes[0].style, 64);
    EXPECT_TRUE(seam_.dialogTitles.isEmpty());
    EXPECT_EQ(platform::mousePointer(), platform::vbDefault);
    EXPECT_TRUE(previews().isEmpty());
}

// A screen with a single report skips the selection form and opens a maximized, non-modal preview.
// An empty key value such as EmployeeId "" is passed along like any other.
TEST_F(ReportsTest, ScreenWithOneReportPreviewsItWithoutAsking)
{
    showScreen("QTRTVI", {{"EmployeeId", ""}, {"TrainerId", "V1"}});
    EXPECT_TRUE(seam_.dialogTitles.isEmpty());
    EXPECT_TRUE(seam_.boxes.isEmpty()) << seam_.prompts().join('\n').toStdString();
    ASSERT_EQ(previews().size(), 1);
    ReportPreview *p = previews().first();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Velmora Report - List of Video and Computer Training"));
    EXPECT_TRUE(p->isVisible());
    EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(p->isModal());
    EXPECT_EQ(platform::mousePointer(), platform::vbDefault);
}

// With no handler set, the seam's answer to the selection form runs nothing. The form is asked
// for, but no preview and no box follow.
TEST_F(ReportsTest, SeveralReportsAskAndClosingTheFormShowsNothing)
{
    showScreen("QPRTPR", {{"ProcedureId", "P1"}, {"ProcedureName", "Welding Basics"}});
    ASSERT_EQ(seam_.dialogTitles, QStringList{"Report Selection"});
    EXPECT_TRUE(seam_.boxes.isEmpty());
    EXPECT_TRUE(previews().isEmpty());

    // Run Report with no row selected is the same as closing.
    seam_.onDialog([](QDialog &d) {
        // Clearing the selection before the click takes away the row that is preselected when the
        // form opens.
        d.findChild<QListWidget *>("List1")->clearSelection();
        d.findChild<QPushButton *>("RunReport")->click();
        return d.result();
    });
    showScreen("QPRTPR", {{"ProcedureId", "P1"}});
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_TRUE(seam_.boxes.isEmpty());
}

// Checks three things: the form preselects row 0, the list is wide enough for its longest title,
// and the preview carries an accessible window role.
TEST_F(ReportsTest, SelectionOffersTheFirstReportToEnterAndShowsEveryTitleWhole)
{
    QString first;
    bool whole = false;
    seam_.onDialog([&](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("List1");
        EXPECT_EQ(list->accessibleName(), QStringLiteral("Reports"));
        // Shown first so the viewport has its real width before it is measured.
        d.show();
        // True when the visible width is at least the size hint of the widest item, so no title is
        // clipped.
        whole = list->viewport()->width() >= list->sizeHintForColumn(0);
        first = list->item(0)->text();
        QTest::keyClick(list, Qt::Key_Return);   // runs the preselected first row
        return d.result();
    });
    showScreen("QCOTJT", {{"JobTitleId", "J1"}});
    EXPECT_TRUE(whole);
    ASSERT_EQ(previews().size(), 1);
    // The title comes from whichever report sat in row 0, so the test does not depend on catalogue
    // order.
    EXPECT_EQ(previews().first()->windowTitle(), "Velmora Report - " + first);
    // The preview is announced as a window.
    QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(previews().first());
    ASSERT_TRUE(acc);
    EXPECT_EQ(acc->role(), QAccessible::Window);
}

// The handler records every offered name before delegating to pick, so the count and the chosen
// report's output can both be checked.
TEST_F(ReportsTest, TheChosenReportOpensWithTheCallersKeys)
{
    QStringList offered;
    seam_.onDialog([&offered](QDialog &d) {
        auto *list = d.findChild<QListWidget *>("List1");
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        return pick("Qualified Employees by Procedure")(d);
    });
    showScreen("QPRTPR", {{"ProcedureId", "P1"}, {"ProcedureName", "Welding Basics"}});
    // QPRTPR offers five reports in the seeded catalogue.
    EXPECT_EQ(offered.size(), 5);
    EXPECT_TRUE(offered.contains("Training Renewal - All Employees"));
    ASSERT_EQ(previews().size(), 1);
    ReportPreview *p = previews().first();
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Velmora Report - Qualified Employees by Procedure"));
    // The page-0 texts must show that the keys reached the report. The selection line and group
    // header name P1, and the other procedure, P2, is filtered out.
    const QStringList texts = p->reportLayout().pageTexts(0);
    EXPECT_TRUE(texts.contains("Selection: Procedure ID = P1"));
    EXPECT_TRUE(texts.contains("Procedure: Welding Basics (P1)"));
    EXPECT_TRUE(texts.contains("Smith, Anna M"));
    EXPECT_FALSE(texts.contains("Procedure: Safety Induction (P2)"));
}

// Drives Reports directly, without the catalogue lookup, by giving it one name/file pair. The box
// text names both folders, the file name and the DSN, so each value is checked whole.
TEST_F(ReportsTest, AMissingDefinitionGivesTheErrorBox)
{
    Reports reports;
    rpt::ReportStruct caller;
    caller.Callerid = "QTRTBE";
    caller.KeyList = {{"EmployeeId", "E1"}};
    reports.setCaller({caller});
    reports.SetSelectList({{"Missing Report", "nosuch.rpt"}});
    reports.setAppDir(app_->appDir);
    reports.ShowReport();
    ASSERT_EQ(seam_.boxes.size(), 1);
    EXPECT_EQ(seam_.boxes[0].style, 64);
    EXPECT_EQ(seam_.boxes[0].title, QStringLiteral("Reporting"));
    // The current folder and report folder come from the app folder the suite built, so the
    // expected text is assembled from the same values.
    const QString expected = QStringLiteral("Unknown reporting Error \r\n\r\nError Number: 20502\r\nError Msg: Report file not found.\r\n"
                                            "Current Folder: %1\r\nReport Folder: %2\r\nFilename: nosuch.rpt\r\nDSN: VelmoraDSN")
                                 .arg(app_->appDir, app_->reportFolder);
    EXPECT_EQ(seam_.boxes[0].prompt, expected);
    // The chosen entry's name is recorded on the caller even though the report never opened.
    EXPECT_EQ(reports.caller().ReportName, QStringLiteral("Missing Report"));
    EXPECT_TRUE(previews().isEmpty());

    // A file name that leaves the report folder is refused the same way.
    seam_.clear();
    reports.SetSelectList({{"Escape", "../Velmora.ini"}});
    reports.ShowReport();
    ASSERT_EQ(seam_.boxes.size(), 1);
    // Gives a different number from a missing file, 20501 rather than 20502, so the two refusals
    // can be told apart.
    EXPECT_TRUE(seam_.boxes[0].prompt.contains("Error Number: 20501"));
}

// Runs every catalogue report against the same key set and exports each through the preview's
// button. It skips when pdftotext cannot be found.
TEST_F(ReportsTest, EveryCatalogueReportExportsAPdfWithTitleSelectionAndRows)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir out;
    // The EmployeeId holds a quote, an ampersand and angle brackets, so the same keys test quoting
    // through the query and the PDF text. Two reports below expect the matching employee's name,
    // so the seeded data must hold that record.
    const QVector<rpt::Keys> keys = {{"EmployeeId", "O'B&<1>"}, {"JobTitleId", "J1"}, {"DepartmentId", "D1"},
                                     {"ProcedureId", "P2"}, {"TrainerId", ""}};
    for (const schema::ReportRow &row : schema::reports()) {
        SCOPED_TRACE(row.file.toStdString());
        Reports reports;
        rpt::ReportStruct caller;
        caller.Callerid = "QTEST";
        caller.KeyList = keys;
        reports.setCaller({caller});
        reports.SetSelectList({{row.name, row.file}});
        reports.setAppDir(app_->appDir);
        // These runs name the database file directly, alongside the app folder.
        reports.setDatabase(app_->database);
        reports.ShowReport();
        ASSERT_TRUE(seam_.boxes.isEmpty()) << seam_.prompts().join('\n').toStdString();
        // The preview this Reports object opened. It is deleted at the end of each pass, so
        // previews do not pile up across the catalogue.
        ReportPreview *p = reports.lastPreview();
        ASSERT_TRUE(p);

        // Through the preview's own button and a scripted save dialog.
        const QString pdf = out.filePath(row.file + ".pdf");
        // A new handler each pass, so every report writes its own file, named after its report
        // file.
        seam_.onDialog(saveAs(pdf));
        auto *exportButton = p->findChild<QToolButton *>("ExportPdf");
        ASSERT_TRUE(exportButton);
        exportButton->click();
        ASSERT_TRUE(QFile::exists(pdf));

        QProcess proc;
        // "-layout" keeps the page's column arrangement in the text, and "-" sends the text to
        // standard output. The wait allows up to 30000 ms.
        proc.start(pdftotext, {"-layout", pdf, "-"});
        ASSERT_TRUE(proc.waitForFinished(30000));
        const QString text = QString::fromUtf8(proc.readAllStandardOutput());
        // Title, selection line and the first cell of the first row are taken from the layout's
        // own data, so the PDF text is checked against what the preview holds.
        const QString title = p->reportLayout().data().title;
        EXPECT_TRUE(text.contains(title)) << text.toStdString();
        EXPECT_TRUE(text.contains(p->reportLayout().data().selection)) << text.toStdString();
        ASSERT_FALSE(p->reportLayout().data().cells.isEmpty());
        EXPECT_TRUE(text.contains(p->reportLayout().data().cells.first().first())) << text.toStdString();
        if (row.file == QLatin1String("emplhr.rpt") || row.file == QLatin1String("empl-trn.rpt")) {
            EXPECT_TRUE(text.contains("O'Brien & <Co>, Pat")) << text.toStdString();
        }
        // Deleting here rather than in TearDown bounds the number of open previews to one per
        // pass.
        delete p;
    }
}

// Identity numbers and codes are read as one token: never broken over two lines.
TEST_F(ReportsTest, DetailEmployeeInformationKeepsTheIdentityNumberWhole)
{
    // A whole number found as one page text shows the layout kept it in a single piece.
    Reports reports;
    rpt::ReportStruct caller;
    caller.Callerid = "QTEST";
    caller.KeyList = {{"EmployeeId", "E1"}};
    reports.setCaller({caller});
    reports.SetSelectList({{"Detail Employee Information", "emplhr.rpt"}});
    reports.setAppDir(app_->appDir);
    reports.setDatabase(app_->database);
    reports.ShowReport();
    ASSERT_TRUE(seam_.boxes.isEmpty()) << seam_.prompts().join('\n').toStdString();
    ReportPreview *p = reports.lastPreview();
    ASSERT_TRUE(p);
    const QStringList texts = p->reportLayout().pageTexts(0);
    EXPECT_TRUE(texts.contains("123-45-6789")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("E1")) << texts.join(" | ").toStdString();
    delete p;
}

// The print dialog is counted as a dialog title, and cancelling it must raise no box.
TEST_F(ReportsTest, PrintGoesThroughTheSeam)
{
    showScreen("QTRTCP", {{"EmployeeId", ""}, {"TrainerId", ""}});
    ASSERT_EQ(previews().size(), 1);
    previews().first()->print();   // the scripted seam cancels the print dialog
    ASSERT_EQ(seam_.dialogTitles.size(), 1);
    EXPECT_TRUE(seam_.boxes.isEmpty());
}

// Escape and Ctrl+W close the preview, as any document window.
TEST_F(ReportsTest, PreviewClosesOnEscapeAndControlW)
{
    // Each combination gets a fresh preview from QTRTVI.
    const QList<QPair<const char *, QKeyCombination>> keys = {{"Escape", QKeyCombination(Qt::Key_Escape)},
                                                              {"Ctrl+W", Qt::CTRL | Qt::Key_W}};
    for (const auto &k : keys) {
        SCOPED_TRACE(k.first);
        showScreen("QTRTVI", {{"EmployeeId", ""}});
        ASSERT_EQ(previews().size(), 1);
        // QPointer, because closing may delete the preview. Either a null pointer or a hidden
        // window passes.
        QPointer<ReportPreview> p = previews().first();
        p->show();
        p->activateWindow();
        // Key events go to the active window, so the key is sent only once activation is
        // confirmed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(p));
        QTest::keyClick(p, k.second.key(), k.second.keyboardModifiers());
        QApplication::processEvents();
        EXPECT_TRUE(p.isNull() || !p->isVisible());
        // Deleting a null pointer does nothing, so this is fine whether or not the close already
        // destroyed the preview.
        delete p.data();
    }
}

// Navigation stays within 0..pageCount-1. With a single page, nextPage stays on 0, because qMin(1,
// 0) is 0.
TEST_F(ReportsTest, PreviewPagesAndZoom)
{
    showScreen("QTRTVI", {{"EmployeeId", ""}});
    ASSERT_EQ(previews().size(), 1);
    ReportPreview *p = previews().first();
    p->nextPage();
    EXPECT_EQ(p->currentPage(), qMin(1, p->pageCount() - 1));
    p->lastPage();
    EXPECT_EQ(p->currentPage(), p->pageCount() - 1);
    p->firstPage();
    EXPECT_EQ(p->currentPage(), 0);
    p->setZoom(2.0);
    EXPECT_DOUBLE_EQ(p->zoom(), 2.0);
    // Grabbing forces a paint through the page view at zoom 2.
    const QImage shot = p->grab().toImage();   // paints the page through the view
    EXPECT_FALSE(shot.isNull());
}

namespace {
// One text column, field "a" captioned "Name", with rows "row 0" to "row n-1". For example,
// manyRows(2) holds cells {"row 0"} and {"row 1"}.
std::shared_ptr<ReportData> manyRows(int rows)
{
    auto d = std::make_shared<ReportData>();
    d->title = "Many Rows";
    d->selection = "Selection: All";
    d->columns = {ColumnDef{"a", "Name", CellFormat::Text, 1, Qt::AlignLeft}};
    for (int i = 0; i < rows; ++i)
        d->cells << QStringList{QStringLiteral("row %1").arg(i)};
    return d;
}

// Notes how many pages were laid out when the page first painted.
class PagesAtFirstPaint : public QObject {
public:
    explicit PagesAtFirstPaint(ReportPreview &p) : preview_(p)
    {
        p.findChild<QWidget *>("PreviewPage")->installEventFilter(this);
    }
    int pages = -1;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The pages < 0 guard keeps only the first paint. Returning false lets the paint go
        // through as usual.
        if (pages < 0 && e->type() == QEvent::Paint)
            pages = preview_.reportLayout().layOut(0);
        return false;
    }

private:
    ReportPreview &preview_;
};
} // namespace

// The first page paints before the rest is laid out; the rest follows between
// events once it has.
TEST_F(ReportsTest, PreviewPaintsPageOneBeforeLayingOutTheRest)
{
    // 3000 rows span many pages, so a page count of 1 or 2 at first paint shows layout continued
    // afterwards. The final count must exceed 20.
    auto *p = new ReportPreview("Many Rows", manyRows(3000));
    PagesAtFirstPaint watch(*p);
    p->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    // qWaitFor keeps processing events, so the window gets painted while the loop waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.pages >= 0; })) << "the preview never painted";
    EXPECT_GE(watch.pages, 1);
    EXPECT_LE(watch.pages, 2);
    // Gives the background layout up to 10000 ms to finish.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->isComplete(); }, 10000));
    EXPECT_GT(p->pageCount(), 20);
    delete p;
}

// The toolbar's icons are read once per program run, not for every preview.
TEST_F(ReportsTest, PreviewsShareTheirToolbarIcons)
{
    // Equal cache keys mean both previews' buttons hold the same shared icon data, not separately
    // loaded copies.
    ReportPreview first("One", manyRows(1));
    ReportPreview second("Two", manyRows(1));
    // Both previews build their toolbars the same way, so index i names the same button in each.
    const QList<QToolButton *> a = first.findChildren<QToolButton *>(), b = second.findChildren<QToolButton *>();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.isEmpty());
    for (int i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(a[i]->text().toStdString());
        EXPECT_FALSE(a[i]->icon().isNull());
        EXPECT_EQ(a[i]->icon().cacheKey(), b[i]->icon().cacheKey());
    }
}

// An export over an existing file that is cancelled (or fails) leaves that
// file as it was; only a finished export replaces it.
TEST_F(ReportsTest, ACancelledExportKeepsTheFileItWasToReplace)
{
    // The earlier file is written and closed at the end of the block, before the export starts.
    QTemporaryDir out;
    const QString pdf = out.filePath("Report.pdf");
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier export");
    }
    // 3000 rows make the export run long enough to reach its own event loop.
    ReportPreview p("Many Rows", manyRows(3000));
    seam_.onDialog(saveAs(pdf));
    auto *cancel = p.findChild<QToolButton *>("CancelExport");
    ASSERT_TRUE(cancel);
    // Cancel as soon as the export's own event loop runs.
    QTimer::singleShot(0, cancel, &QToolButton::click);
    p.findChild<QToolButton *>("ExportPdf")->click();

    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the earlier file was removed";
    EXPECT_EQ(kept.readAll(), QByteArray("an earlier export"));
    EXPECT_TRUE(seam_.boxes.isEmpty()) << seam_.prompts().join('\n').toStdString();
    // Only the original name remains, so whatever the export wrote on the way was removed.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"Report.pdf"}) << "no copy is left behind";
}

// A report reads the file the program is logged on to, even after another
// instance of the program has pointed Velmora.ini at another file.
TEST_F(ReportsTest, AReportReadsTheOpenFileWhereverTheIniPointsSince)
{
    // Creates a second database holding one extra department, Z9. The doubled quote in the SQL
    // literal stores a single apostrophe in the name.
    const QString ini = platform::iniFilePath(app_->appDir);
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath("Other.mde");
    QString error;
    ASSERT_TRUE(schema::createDatabase(other, QStringLiteral("other-pw"), &error)) << error.toStdString();
    {
        // The block limits this connection's lifetime to the insert.
        db::ConnectionPtr conn = db::Connection::open(other, nullptr);
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->execute(QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) "
                                                 "VALUES ('Z9', 'Another File''s Department', 0)")));
    }
    // Runs "List of Departments" from QCOTDE, keeps the last preview's page-0 texts and deletes
    // every preview, so the two runs cannot see each other's windows.
    auto departments = [&] {
        seam_.onDialog(pick("List of Departments"));
        showScreen("QCOTDE", {{"DepartmentId", "D1"}, {"DepartmentName", "Production"}});
        const QList<ReportPreview *> shown = previews();
        const QStringList texts = shown.isEmpty() ? QStringList() : shown.last()->reportLayout().pageTexts(0);
        for (ReportPreview *p : shown)
            delete p;
        return texts;
    };

    const QStringList first = departments();
    // The ini is pointed at the other file only for the second run and restored at once, so later
    // tests in the suite read the original location.
    platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), other, ini);
    const QStringList second = departments();
    platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), app_->database, ini);

    EXPECT_TRUE(seam_.boxes.isEmpty()) << seam_.prompts().join('\n').toStdString();
    // Both runs must list the seeded department and not Z9. That shows the report read the
    // module's open file rather than the ini's current value.
    for (const QStringList &texts : {first, second}) {
        EXPECT_TRUE(texts.contains("Production")) << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains("Another File's Department")) << texts.join('|').toStdString();
    }
}

// --- an export where no file can be made beside the chosen one ---

// Where the chosen file lies and what the disk allows while the export runs.
// The export runs in a child process: as an ordinary user (65534 when the
// tests run as root, who may write anywhere), with writes limited to `room`
// bytes like a disk that fills up, or on a real full disk (a tmpfs with no
// room for another file, mounted where only the child sees it).
struct ExportPlace {
    // Used as the case name in the test output.
    const char *name;
    bool lockedFolder;   // mode 555: the user's own file inside, nothing new can be made
    long room;           // bytes a write may reach (0: no limit)
    bool fullTmpfs;      // a small tmpfs that holds the chosen file and no other (root only)
    // Whether the case expects the export to succeed. Only WritableFolder does.
    bool exported;
};

struct ExportOutcome {
    int status = -1;   // the child's exit code; 77 when its set-up was not possible here
    // Message prompts the seam recorded in the child.
    QStringList prompts;
    // The chosen file's bytes after the export, or "<gone>" when it could not be opened.
    QByteArray chosen;
    // File names in the folder, hidden ones included, so a leftover temporary copy would show.
    QStringList files;
};

constexpr uid_t kOrdinaryUser = 65534;
// Each line is 27 bytes, so 64 lines make 1728 bytes. That fits under the 4096-byte write limit
// and in the small tmpfs.
const QByteArray kEarlierExport = QByteArray("%PDF-1.4 an earlier export\n").repeated(64);

// Derives from ReportsTest for its seam and suite set-up. Each case is one ExportPlace.
class ExportPlaces : public ReportsTest, public ::testing::WithParamInterface<ExportPlace> {
protected:
    // Exports the many-rows report to `pdf` in a child process by the
    // toolbar's Export button and the save dialog, and reports what it saw.
    ExportOutcome exportInChild(const ExportPlace &c, const QString &folder, const QString &pdf)
    {
        // If the pipe cannot be made, the default outcome's status of -1 fails the test.
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        // In the child, the read end is closed and every set-up failure exits with 77.
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            if (c.fullTmpfs) {
                // The recursive private remount keeps the new tmpfs from appearing in the parent's
                // mount namespace. The earlier export is written inside the mount, because the
                // mount hides what the parent put in the folder.
                if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=8k,nr_inodes=2") != 0)
                    ::_exit(77);
                QFile f(pdf);
                if (!f.open(QIODevice::WriteOnly) || f.write(kEarlierExport) != kEarlierExport.size() || !f.flush())
                    ::_exit(77);
            }
            // setgid must come before setuid, because once the user id is dropped, changing the
            // group is refused.
            if (c.lockedFolder && ::geteuid() == 0 && (::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0))
                ::_exit(77);
            if (c.room > 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{rlim_t(c.room), rlim_t(c.room)};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    ::_exit(77);
            }
            // 600 rows give a PDF larger than 3 * 4096 bytes, which the successful case checks.
            ReportPreview p("Many Rows", manyRows(600));
            seam_.onDialog(saveAs(pdf));
            p.findChild<QToolButton *>("ExportPdf")->click();
            QByteArray out;
            {
                // Prompts, chosen bytes and file list are written in this order, and the parent
                // reads them back in the same order.
                QDataStream s(&out, QIODevice::WriteOnly);
                QFile f(pdf);
                s << seam_.prompts() << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<gone>"))
                  << QDir(folder).entryList(QDir::Files | QDir::Hidden);
            }
            // _exit ends the child without running the parent's exit handlers. Exit 3 means the
            // pipe took fewer bytes than were written.
            const bool written = ::write(fds[1], out.constData(), size_t(out.size())) == out.size();
            ::_exit(written ? 0 : 3);
        }
        ::close(fds[1]);
        QByteArray in;
        char buf[4096];
        // Reading everything before waitpid lets a child whose output exceeds the pipe buffer
        // finish its write instead of blocking.
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            in.append(buf, int(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ExportOutcome o;
        // A child killed by a signal gives -1.
        o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        QDataStream s(in);
        // If the child sent nothing, the stream reads from empty data and the fields stay empty.
        s >> o.prompts >> o.chosen >> o.files;
        return o;
    }
};

// The user's chosen file is replaced only by a complete export; where no file
// can be made beside it, or the disk fills, it stays as it was and the export
// says so, never writing it in place.
TEST_P(ExportPlaces, TheChosenFileIsReplacedWholeOrKept)
{
    // The tmpfs case needs root to mount. Other cases run as any user.
    const ExportPlace c = GetParam();
    if (c.fullTmpfs && ::geteuid() != 0)
        GTEST_SKIP() << "a tmpfs can be mounted only as root";
    QTemporaryDir out;
    ASSERT_TRUE(QFile::setPermissions(out.path(), QFileDevice::Permissions(0x7755)));   // the ordinary user gets in
    const QString folder = out.filePath("reports");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pdf = folder + "/chosen.pdf";
    // For the tmpfs case, the child writes the earlier file inside its own mount.
    if (!c.fullTmpfs) {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write(kEarlierExport);
    }
    // As root, the folder and file go to the ordinary user the child becomes, so it owns the file
    // but mode 555 bars new entries. Otherwise, the test user already owns both.
    if (c.lockedFolder) {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kOrdinaryUser, kOrdinaryUser), 0);
            ASSERT_EQ(::chown(QFile::encodeName(pdf).constData(), kOrdinaryUser, kOrdinaryUser), 0);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    }

    const ExportOutcome o = exportInChild(c, folder, pdf);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    if (o.status == 77)
        GTEST_SKIP() << "the child could not set up this place here";
    ASSERT_EQ(o.status, 0);

    // Holds for every case: no temporary copy is left beside the chosen file.
    EXPECT_EQ(o.files, QStringList{"chosen.pdf"}) << "no copy is left beside it";
    // A finished export must start with the PDF header, end with the trailer, and exceed 12288
    // bytes, so it could not have fit under the 4096-byte limit.
    if (c.exported) {
        EXPECT_TRUE(o.prompts.isEmpty()) << o.prompts.join('\n').toStdString();
        EXPECT_TRUE(o.chosen.startsWith("%PDF-"));
        EXPECT_TRUE(o.chosen.trimmed().endsWith("%%EOF"));
        EXPECT_GT(o.chosen.size(), 3 * 4096) << "the report must be larger than the room the full disks give";
        return;
    }
    // A failed export shows exactly one prompt naming the path, and leaves the earlier 1728 bytes
    // unchanged.
    EXPECT_EQ(o.prompts, QStringList{QStringLiteral("The file %1 could not be written.").arg(pdf)});
    EXPECT_TRUE(o.chosen == kEarlierExport) << "the chosen file was changed: " << o.chosen.size() << " bytes";
}

// Five cases. LockedFolderDiskFills combines a folder that takes no new file with the write limit.
INSTANTIATE_TEST_SUITE_P(Places, ExportPlaces, ::testing::Values(
    ExportPlace{"WritableFolder", false, 0, false, true},
    ExportPlace{"LockedFolder", true, 0, false, false},
    ExportPlace{"LockedFolderDiskFills", true, 4096, false, false},
    ExportPlace{"WritableFolderDiskFills", false, 4096, false, false},
    ExportPlace{"FullTmpfs", false, 0, true, false}), testsupport::CaseName());
