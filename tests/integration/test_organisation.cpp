// Module > Company as dbo: departments, job titles and the logo kept across a
// restart of the program, and the department screen's reports.
#include "tests/integration/e2efixture.h"
#include "tests/support/pictures.h"

#include "panels/company/companypanel.h"
#include "panels/company/companytab.h"
#include "panels/company/companylistpanel.h"
#include "data/recordset.h"
#include "printdesk/reportdata.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using e2e::EndToEnd;
using company::CompanyListPanel;

// Clicks the list entry of the record with this name.
bool pick(CompanyListPanel *p, const QString &name)
{
    // Rows are scanned from the top and the first row whose trimmed text equals the name is made
    // current. A false result lets callers fail with the list's contents instead.
    for (int r = 0; r < p->list()->count(); ++r)
        if (p->list()->item(r)->text().trimmed() == name) {
            p->list()->setCurrentRow(r);
            return true;
        }
    return false;
}

// Returns every row's trimmed text in list order. Callers use it for failure messages and to check
// that a renamed record's old name is gone.
QStringList entries(CompanyListPanel *p)
{
    QStringList out;
    for (int r = 0; r < p->list()->count(); ++r)
        out << p->list()->item(r)->text().trimmed();
    return out;
}

// Holds a record as the panel's fields show it, all as text except the check box. On panels
// without salary or description fields those two stay empty, so a department compares equal with
// {} there.
struct CompanyListRecord {
    QString code, name, salary, description;
    bool inactive = false;
    QString from, to;
};

// What the panel shows of the record it has on screen.
CompanyListRecord onScreen(CompanyListPanel *p)
{
    // Salary and description are read only when the panel has those fields, which keeps department
    // records free of stray values.
    CompanyListRecord r;
    r.code = p->codeField()->text();
    r.name = p->nameField()->text();
    if (p->salaryField()) r.salary = p->salaryField()->text();
    if (p->descriptionField()) r.description = p->descriptionField()->toPlainText();
    r.inactive = p->inactiveBox()->isChecked();
    r.from = p->activeFromField()->text();
    r.to = p->activeToField()->text();
    return r;
}

// Fields are compared one by one, so a failure names the field that differs rather than the whole
// record.
void expectRecord(const CompanyListRecord &got, const CompanyListRecord &want)
{
    EXPECT_EQ(got.code, want.code);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.salary, want.salary);
    EXPECT_EQ(got.description, want.description);
    EXPECT_EQ(got.inactive, want.inactive);
    EXPECT_EQ(got.from, want.from);
    EXPECT_EQ(got.to, want.to);
}

class Organisation : public EndToEnd {
protected:
    company::CompanyTab *openCompany()
    {
        // Callers assert the result, so a null tab stops the test before any panel is touched.
        return openModule<company::CompanyTab>("mCompany");
    }

    // New record through the panel's New button and Save.
    void add(CompanyListPanel *p, const CompanyListRecord &r)
    {
        // A table without records opens on a new one already.
        if (!p->section()->isEditing()) {
            // New must be usable before it is clicked. Otherwise the click would do nothing and
            // the insert check below would fail for a less clear reason.
            ASSERT_TRUE(p->newButton()->isEnabled());
            p->newButton()->click();
        }
        // Whichever way it got here, the section must be inserting, not editing an existing
        // record.
        ASSERT_TRUE(p->section()->isInsert());
        p->codeField()->setText(r.code);
        p->nameField()->setText(r.name);
        if (p->salaryField()) p->salaryField()->setText(r.salary);
        if (p->descriptionField()) p->descriptionField()->setPlainText(r.description);
        // Only the start date is entered. The record's inactive flag and end date are not, so
        // every added record starts active and open-ended.
        p->activeFromField()->setText(r.from);
        // A clean save raises no message box, and a saved section has left editing; both are
        // checked below.
        p->saveButton()->click();
        ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
        ASSERT_FALSE(p->section()->isEditing());
    }

    // Picks the record, Edit, lets `change` edit the fields, Save.
    template <class F> void edit(CompanyListPanel *p, const QString &name, F change)
    {
        // On a miss the failure prints every entry, so a misspelt or missing name shows at once.
        ASSERT_TRUE(pick(p, name)) << entries(p).join(QLatin1Char(',')).toStdString();
        // Before any editing the Save button is what starts it; the next assertion requires the
        // section to be editing after this click.
        p->saveButton()->click();
        ASSERT_TRUE(p->section()->isEditing());
        // `change` runs while the section is editing, so its field changes are the ones the second
        // click saves.
        change();
        p->saveButton()->click();
        ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
        ASSERT_FALSE(p->section()->isEditing());
    }
};

TEST_F(Organisation, DepartmentJobTitleAndLogoAreFoundAgainAfterARestart)
{
    install();
    // A small picture with some colour in it, as a PNG file.
    QImage image(48, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.fillRect(4, 4, 20, 16, Qt::darkBlue);
        painter.fillRect(26, 4, 18, 16, QColor(200, 40, 40));
    }
    const QString logoFile = appDir() + QStringLiteral("/logo.png");
    // These exact bytes are compared with what the panel holds, both before saving and after the
    // restart.
    const QByteArray logoBytes = testing_support::imageBytes(image, "PNG");
    ASSERT_TRUE(testing_support::writeFile(logoFile, logoBytes));

    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    company::CompanyTab *tab = openCompany();
    ASSERT_TRUE(tab);
    QTabWidget *tabs = tab->tabs();
    // Later steps switch tabs by index 1 and 2, so the order is asserted first.
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Company"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Department"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Job Titles"));

    // The company record: a name and the logo from the PNG file.
    company::CompanyPanel *company = tab->company();
    ASSERT_TRUE(company->isLoaded());
    // As in edit(), this first click starts editing the company record.
    company->saveButton()->click();
    ASSERT_TRUE(company->section()->isEditing());
    company->field(QStringLiteral("CoName"))->setText(QStringLiteral("Harbour Works Ltd"));
    // The path is queued before Add Logo is clicked, so the file choice that button asks for gets
    // this file.
    seam.chooseFile(logoFile);
    company->addLogoButton()->click();
    EXPECT_EQ(company->logoBytes(), logoBytes);
    company->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    ASSERT_FALSE(company->section()->isEditing());

    // A department: added, renamed, retired.
    tabs->setCurrentIndex(1);
    CompanyListPanel *dept = tab->department();
    ASSERT_TRUE(dept->isLoaded());
    add(dept, {QStringLiteral("D100"), QStringLiteral("Quality"), {}, {}, false, QStringLiteral("01/15/2024"), {}});
    // The rename is followed by a retire that finds the record by its new name.
    edit(dept, QStringLiteral("Quality"), [&] { dept->nameField()->setText(QStringLiteral("Quality Assurance")); });
    edit(dept, QStringLiteral("Quality Assurance"), [&] {
        dept->inactiveBox()->setChecked(true);
        dept->activeToField()->setText(QStringLiteral("06/30/2024"));
    });

    // A job title: added, its salary range and description changed, retired.
    tabs->setCurrentIndex(2);
    CompanyListPanel *job = tab->jobTitle();
    ASSERT_TRUE(job->isLoaded());
    add(job, {QStringLiteral("JT7"), QStringLiteral("Inspector"), QStringLiteral("40,000 - 50,000"),
              QStringLiteral("Checks incoming parts."), false, QStringLiteral("02/01/2024"), {}});
    edit(job, QStringLiteral("Inspector"), [&] {
        job->salaryField()->setText(QStringLiteral("42,000 - 55,000"));
        job->descriptionField()->setPlainText(QStringLiteral("Checks incoming and outgoing parts."));
    });
    // The name is unchanged, so the record is still found as "Inspector".
    edit(job, QStringLiteral("Inspector"), [&] {
        job->inactiveBox()->setChecked(true);
        job->activeToField()->setText(QStringLiteral("07/31/2024"));
    });

    // Restart: File > Exit, a new program on the same files.
    shutDown();
    // Clears what the first run recorded, so the later check for message boxes covers only the
    // second run.
    seam.clear();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    tab = openCompany();
    ASSERT_TRUE(tab);
    company = tab->company();
    EXPECT_EQ(company->field(QStringLiteral("CoName"))->text(), QStringLiteral("Harbour Works Ltd"));
    EXPECT_EQ(company->logoBytes(), logoBytes);
    ASSERT_FALSE(company->logoImage()->pixmap().isNull());
    // The shown pixmap has the picture's 48x24 size, so the stored bytes decode to the same image.
    EXPECT_EQ(company->logoImage()->pixmap().size(), image.size());

    tab->tabs()->setCurrentIndex(1);
    dept = tab->department();
    ASSERT_TRUE(pick(dept, QStringLiteral("Quality Assurance"))) << entries(dept).join(QLatin1Char(',')).toStdString();
    expectRecord(onScreen(dept), {QStringLiteral("D100"), QStringLiteral("Quality Assurance"), {}, {}, true,
                                  QStringLiteral("01/15/2024"), QStringLiteral("06/30/2024")});
    // The old name is gone, so the edit renamed the record rather than adding a second one.
    EXPECT_FALSE(entries(dept).contains(QStringLiteral("Quality")));

    tab->tabs()->setCurrentIndex(2);
    job = tab->jobTitle();
    ASSERT_TRUE(pick(job, QStringLiteral("Inspector"))) << entries(job).join(QLatin1Char(',')).toStdString();
    expectRecord(onScreen(job), {QStringLiteral("JT7"), QStringLiteral("Inspector"), QStringLiteral("42,000 - 55,000"),
                                 QStringLiteral("Checks incoming and outgoing parts."), true,
                                 QStringLiteral("02/01/2024"), QStringLiteral("07/31/2024")});
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // Stored as the data layer keeps dates: ISO text.
    shutDown();
    // A typed 01/15/2024 is stored as 2024-01-15 and 06/30/2024 as 2024-06-30. The checked
    // inactive box is stored as 1.
    EXPECT_EQ(storedRows(QStringLiteral("SELECT ActiveFromDate, ActiveToDate, InActive FROM tblDepartment "
                                        "WHERE DepartmentID = 'D100'")),
              QStringList{QStringLiteral("2024-01-15|2024-06-30|1")});
}

TEST_F(Organisation, DepartmentReportsOfferTheSelectionAndPreviewTheNewDepartment)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    company::CompanyTab *tab = openCompany();
    ASSERT_TRUE(tab);
    tab->tabs()->setCurrentIndex(1);
    CompanyListPanel *dept = tab->department();
    add(dept, {QStringLiteral("D200"), QStringLiteral("Shipping & Receiving"), {}, {}, false,
               QStringLiteral("03/04/2024"), {}});
    ASSERT_TRUE(pick(dept, QStringLiteral("Shipping & Receiving")));
    // The Reports button is expected to be enabled once a department is picked.
    ASSERT_TRUE(dept->reportsButton()->isEnabled());

    // Clearing here means dialogTitles holds only the dialogs that the Reports click opens.
    seam.clear();
    QStringList offered;
    // The handler records every report offered and selects "List of Departments" if it is listed.
    // It then clicks Run and returns the dialog's result. It rejects the dialog if either widget
    // is missing.
    seam.onDialog([&offered](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("List1"));
        auto *run = d.findChild<QPushButton *>(QStringLiteral("RunReport"));
        if (!list || !run)
            return int(QDialog::Rejected);
        for (int r = 0; r < list->count(); ++r)
            offered << list->item(r)->text();
        const auto items = list->findItems(QStringLiteral("List of Departments"), Qt::MatchExactly);
        if (!items.isEmpty())
            list->setCurrentItem(items.first());
        run->click();
        return d.result();
    });
    dept->reportsButton()->click();

    // Exactly one dialog opened, and its title was "Report Selection".
    EXPECT_EQ(seam.dialogTitles, QStringList{QStringLiteral("Report Selection")});
    EXPECT_GT(offered.size(), 1);
    EXPECT_TRUE(offered.contains(QStringLiteral("List of Departments"))) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // Running the report opened exactly one preview.
    const QList<printdesk::ReportPreview *> open = previews();
    ASSERT_EQ(open.size(), 1);
    printdesk::ReportPreview *preview = open.first();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Velmora Report - List of Departments"));
    EXPECT_TRUE(preview->isVisible());
    const printdesk::ReportData &data = preview->reportLayout().data();
    EXPECT_EQ(data.title, QStringLiteral("List of Departments"));
    bool found = false;
    // In a row, column 0 is the code, column 1 the name and column 2 the start date. The date
    // shows in the typed MM/dd/yyyy form, not the stored ISO text.
    for (const QStringList &row : data.cells)
        if (row.value(0) == QLatin1String("D200")) {
            found = true;
            EXPECT_EQ(row.value(1), QStringLiteral("Shipping & Receiving"));
            EXPECT_EQ(row.value(2), QStringLiteral("03/04/2024"));
        }
    EXPECT_TRUE(found);
    // No row may show "NONE" in the name column.
    for (const QStringList &row : data.cells)
        EXPECT_NE(row.value(1), QStringLiteral("NONE"));
    EXPECT_GE(preview->pageCount(), 1);
}

} // namespace
