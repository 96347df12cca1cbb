// Departments and job titles as a Windows-encoded list imported with the
// sqlite3 client leaves them: a code, name or description holding a byte that
// is not UTF-8 (0xFC). Each such record is shown, edited and saved by its own
// row: the value edited is replaced, every other column (and every other row)
// stays to the byte, and no save is ever refused as changed elsewhere.
#include "companyfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"
#include "tests/support/storedcells.h"

#include "panels/company/companylistpanel.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using company::CompanyListConfig;
using company::CompanyListPanel;
using testing_support::StoredCells;

namespace {

struct Case {
    const char *name;
    const CompanyListConfig &(*config)();
    const char *insert;   // the record as imported: key, name, and what else
    const char *listed;   // its entry's text, trimmed
    const char *shownCode, *shownName;
    // The box the user types into, and its column.
    std::function<QWidget *(CompanyListPanel &)> box;
    const char *typed, *column;
    // The column's cell after the save; "" when it is the box's text.
    const char *storedAs;
};

QLineEdit *nameBox(CompanyListPanel &p) { return p.nameField(); }
QLineEdit *fromBox(CompanyListPanel &p) { return p.activeFromField(); }
QLineEdit *salaryBox(CompanyListPanel &p) { return p.salaryField(); }
QPlainTextEdit *descriptionBox(CompanyListPanel &p) { return p.descriptionField(); }

class OrgBytes : public CompanyFixture, public ::testing::WithParamInterface<Case> {};

QString boxText(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    return qobject_cast<QPlainTextEdit *>(w)->toPlainText();
}

TEST_P(OrgBytes, EditSavesItsOwnRowAndKeepsEveryOtherByte)
{
    const Case &c = GetParam();
    const CompanyListConfig &cfg = c.config();
    exec(QString::fromLatin1(c.insert));
    const StoredCells before = testing_support::storedCells(*conn, cfg.table);
    const qint64 row = value(QStringLiteral("SELECT max(rowid) FROM ") + cfg.table).toLongLong();

    auto p = std::make_unique<CompanyListPanel>(module, cfg);
    p->setPermissions(QStringLiteral("2"));
    p->setControl();
    ASSERT_TRUE(testing_support::showForClicks(p.get()));
    int at = -1;
    for (int i = 0; i < p->list()->count(); ++i)
        if (p->list()->item(i)->text().trimmed() == QString::fromUtf8(c.listed)) at = i;
    ASSERT_GE(at, 0) << c.listed;
    testing_support::clickRow(p->list(), at);
    // Read by its own key: shown whole, and open to an edit.
    EXPECT_EQ(p->codeField()->text(), QString::fromUtf8(c.shownCode));
    EXPECT_EQ(p->nameField()->text(), QString::fromUtf8(c.shownName));
    ASSERT_TRUE(p->saveButton()->isEnabled());
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    QWidget *box = c.box(*p);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    const QString typed = boxText(box);
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));

    StoredCells expected = before;
    expected[row][QString::fromLatin1(c.column)] =
        *c.storedAs ? QString::fromLatin1(c.storedAs) : testing_support::textCell(typed);
    EXPECT_EQ(testing_support::storedCells(*conn, cfg.table), expected);
}

const char *const kJobBytesInDescription =
    "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive, SalaryRange, Description, ActiveFromDate) "
    "VALUES ('J4', 'Tester', 0, '', CAST(X'466CFC67656C20616E64204D6F746F72' AS TEXT), '2004-01-31')";
const char *const kDeptBytesInName =
    "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, ActiveFromDate) "
    "VALUES ('D4', CAST(X'4DFC6E6368656E' AS TEXT), 0, '')";

INSTANTIATE_TEST_SUITE_P(
    NotUtf8, OrgBytes,
    ::testing::Values(
        Case{"JobTitleDescriptionEdited", &CompanyListConfig::jobTitle, kJobBytesInDescription, "Tester", "J4", "Tester",
             [](CompanyListPanel &p) -> QWidget * { return descriptionBox(p); }, " 2", "Description", ""},
        Case{"JobTitleSalaryEditedDescriptionKept", &CompanyListConfig::jobTitle, kJobBytesInDescription, "Tester", "J4",
             "Tester", [](CompanyListPanel &p) -> QWidget * { return salaryBox(p); }, "$9", "SalaryRange", ""},
        Case{"DepartmentNameEdited", &CompanyListConfig::department, kDeptBytesInName, "M\xC3\xBCnchen", "D4",
             "M\xC3\xBCnchen", [](CompanyListPanel &p) -> QWidget * { return nameBox(p); }, " Nord",
             "DepartmentName", ""},
        Case{"DepartmentDateEditedNameKept", &CompanyListConfig::department, kDeptBytesInName, "M\xC3\xBCnchen", "D4",
             "M\xC3\xBCnchen", [](CompanyListPanel &p) -> QWidget * { return fromBox(p); }, "02/01/2019",
             "ActiveFromDate", "text:323031392D30322D3031"},
        Case{"DepartmentKeyWithByte", &CompanyListConfig::department,
             "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES (CAST(X'44FC' AS TEXT), 'Lager', 0)",
             "Lager", "D\xC3\xBC", "Lager", [](CompanyListPanel &p) -> QWidget * { return nameBox(p); }, "halle",
             "DepartmentName", ""},
        Case{"JobTitleKeyWithByte", &CompanyListConfig::jobTitle,
             "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES (CAST(X'4AFC' AS TEXT), 'Pruefer', 0)",
             "Pruefer", "J\xC3\xBC", "Pruefer", [](CompanyListPanel &p) -> QWidget * { return salaryBox(p); }, "$9",
             "SalaryRange", ""}),
    testsupport::CaseName());

} // namespace
