// Nothing typed in a trainer panel is lost or misfiled: every way out keeps
// the edit on screen or stores it after "Update Changes?" -> Yes, and a
// frame never stays in a state that stores the wrong record. Driven by mouse
// clicks and key presses.
#include "trainerfixture.h"
#include "tests/support/casename.h"

#include "panels/training/trainingpanes.h"
#include "panels/training/trainers/addqualificationsection.h"
#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/externalrecord.h"
#include "panels/training/trainers/internalrecord.h"
#include "panels/training/trainers/mediarecord.h"
#include "panels/training/trainers/qualificationsection.h"
#include "panels/training/trainerfactory.h"
#include "panels/training/training.h"
#include "platform/dialogs.h"
#include "platform/maskededit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

using training::PanelKind;
using training::TrainerKind;

// Drives the trainer panels with mouse clicks and key presses and checks that an edit survives
// each way out and is then stored in the right record. TrainerEditTest works on one panel through
// TrainerFixture's openShown, clickNode and clickButton, and reads dialog prompts from the
// fixture's seam. LeaveTest builds the whole training container, shows it and switches its main
// tab in SetUp, then fetches panels with panel(kind). Each LeaveCase names a panel, a node and one
// way out; the single test body branches on that way, then checks the field, the Save caption, the
// container's changed flag and the stored value.
class TrainerEditTest : public TrainerFixture {};

// Edit then Save on an inactive trainer must not enable Add Procedure; even when the add-procedure
// action is triggered through the panel, the qualification frame stays hidden, while choosing an
// active trainer enables the button.
TEST_F(TrainerEditTest, InactiveInternalTrainerGetsNoQualificationAfterAnUnchangedSave)
{
    auto p = openShown(PanelKind::Internal);
    clickNode(*p, QStringLiteral("xE4"));   // Kim, an inactive trainer
    EXPECT_FALSE(p->addProcedureButton()->isEnabled());
    clickButton(p->trainerSection()->button());   // Edit
    clickButton(p->trainerSection()->button());   // Save, nothing changed
    EXPECT_EQ(p->trainerSection()->button()->text(), QStringLiteral("Edit"));
    EXPECT_FALSE(p->addProcedureButton()->isEnabled());
    p->clickAddProcedure();
    EXPECT_FALSE(p->addQualificationSection()->frame()->isVisible());
    clickNode(*p, QStringLiteral("xE1"));
    EXPECT_TRUE(p->addProcedureButton()->isEnabled()) << "an active trainer still can";
}

// Focus moving away from an empty Qualified Date raises the invalid-date prompt and returns focus
// to that box; the window is made active first because keyboard focus, and so hasFocus, only
// applies in the active window.
TEST_F(TrainerEditTest, LeavingAnEmptyQualifiedDateForAnotherFieldIsSaid)
{
    auto p = openShown(PanelKind::Internal);
    p->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
    clickNode(*p, QStringLiteral("xE1"));
    clickButton(p->addProcedureButton());
    training::AddQualificationSection *a = p->addQualificationSection();
    ASSERT_TRUE(a->frame()->isVisible());
    a->dateQualified()->setFocus();
    a->qualification()->setFocus();
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral(
                                  "The Qualified Date is invalid.  Enter a valid date using the MM/DD/YYYY format.")));
    EXPECT_TRUE(a->dateQualified()->hasFocus());
    // Cleared so the next check sees the Save prompt alone, which shows it is said once.
    seam.clear();
    clickButton(a->button());   // Save says what is missing, once
    EXPECT_EQ(seam.prompts(), QStringList(QStringLiteral("You need to fill out all the fields before saving.")));
}

// A company saved with nothing typed is not inserted: the section falls back to the chosen company
// in UPDATE mode, and an Edit and Save on that same node then changes City on company 1 alone,
// with no extra row.
TEST_F(TrainerEditTest, ACompanyAddedEmptyGoesBackToTheChosenCompany)
{
    auto p = openShown(PanelKind::External);
    clickNode(*p, QStringLiteral("c1"));
    training::CompanySection *s = p->companySection();
    clickButton(p->addCompanyButton());
    clickButton(s->button());   // Save with nothing typed
    EXPECT_EQ(s->field(QStringLiteral("CoName"))->text(), QStringLiteral("Acme Training"));
    EXPECT_EQ(s->saveMode(), QStringLiteral("UPDATE"));
    // Clicking the node already chosen must leave the section ready for a normal Edit and Save.
    clickNode(*p, QStringLiteral("c1"));   // the node already chosen
    clickButton(s->button());
    QLineEdit *city = s->field(QStringLiteral("City"));
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("Rome"));
    clickButton(s->button());
    EXPECT_EQ(rows(QStringLiteral("SELECT CompanyId, CompanyName, City FROM tblTrainerCompany ORDER BY CompanyId")),
              (QStringList{"1|Acme Training|Rome", "2|Beta Media|<null>", "3|Zeta Empty|<null>"}));
}

// A procedure that is never renewed shows an empty Expiration box, and saving a change to the
// qualification text keeps ExpDate NULL instead of deriving one.
TEST_F(TrainerEditTest, ANeverRenewedProcedureShowsAndStoresNoExpiration)
{
    auto p = openShown(PanelKind::Media, QStringLiteral("Video"));
    clickNode(*p, QStringLiteral("xVid_1"), QStringLiteral("Safety Video"));   // renewal 0, no ExpDate stored
    training::QualificationSection *q = p->qualificationSection();
    EXPECT_EQ(q->dateQualified()->text(), QStringLiteral("05/01/2010"));
    EXPECT_EQ(q->expiration()->text(), QString());
    clickButton(q->button());
    q->qualification()->setFocus();
    // Moving to the end makes the typed suffix extend the stored text rather than go before it.
    q->qualification()->moveCursor(QTextCursor::End);
    QTest::keyClicks(q->qualification(), QStringLiteral(" kit"));
    clickButton(q->button());
    EXPECT_EQ(rows(QStringLiteral("SELECT Qualification, QualDate, ExpDate FROM tblTrainerQualifcation "
                                  "WHERE TrainerID = 'Vid_1'")),
              QStringList(QStringLiteral("Film kit|2010-05-01|<null>")));
}

// One edit per trainer panel, taken out of the panel each way a user can.
struct LeaveCase {
    const char *name;
    TrainerKind tab;
    const char *node;
    const char *way;   // "node", "tab", "companySaved", "module"
};

// Not every kind is paired with every way: External has all four, Video lacks tab, Computer lacks
// node, Internal lacks companySaved.
const LeaveCase kLeave[] = {
    {"ExternalByNode", TrainerKind::External, "xext_1", "node"},
    {"ExternalByTab", TrainerKind::External, "xext_1", "tab"},
    {"ExternalAfterCompanySaved", TrainerKind::External, "xext_1", "companySaved"},
    {"ExternalByModule", TrainerKind::External, "xext_1", "module"},
    {"VideoByNode", TrainerKind::Video, "xVid_1", "node"},
    {"VideoAfterCompanySaved", TrainerKind::Video, "xVid_1", "companySaved"},
    {"VideoByModule", TrainerKind::Video, "xVid_1", "module"},
    {"ComputerByTab", TrainerKind::Computer, "xCom_1", "tab"},
    {"ComputerAfterCompanySaved", TrainerKind::Computer, "xCom_1", "companySaved"},
    {"ComputerByModule", TrainerKind::Computer, "xCom_1", "module"},
    {"InternalByNode", TrainerKind::Internal, "xE1", "node"},
    {"InternalByTab", TrainerKind::Internal, "xE1", "tab"},
    {"InternalByModule", TrainerKind::Internal, "xE1", "module"},
};

class LeaveTest : public TrainerContainerFixture, public ::testing::WithParamInterface<LeaveCase> {
protected:
    void SetUp() override
    {
        TrainerContainerFixture::SetUp();
        training->UserControl_Show();
        clickTab(training->mainTab(), 1);
    }
    // The field the edit goes into, and where it is stored.
    static QLineEdit *editedField(training::TrainerPanel &p)
    {
        // Internal falls out of the switch to the Active From box; each choice is the column
        // stored() reads back for that kind.
        switch (p.kind()) {
        case PanelKind::External: return static_cast<training::ExternalRecord *>(p.trainerSection())->firstName();
        case PanelKind::Media: return static_cast<training::MediaRecord *>(p.trainerSection())->contactName();
        case PanelKind::Internal: break;
        }
        return p.trainerSection()->activeFrom();
    }
    QString stored(TrainerKind kind)
    {
        switch (kind) {
        case TrainerKind::External:
            return value(QStringLiteral("SELECT FirstName FROM tblTrainersExternal WHERE TrainerID = 'ext_1'")).toString();
        case TrainerKind::Video:
            return value(QStringLiteral("SELECT Contact FROM tblTrainersOther WHERE TrainerID = 'Vid_1'")).toString();
        case TrainerKind::Computer:
            return value(QStringLiteral("SELECT Contact FROM tblTrainersOther WHERE TrainerID = 'Com_1'")).toString();
        default: break;
        }
        return value(QStringLiteral("SELECT ActiveFromDate FROM tblTrainersInternal WHERE TrainerID = 'E1'")).toString();
    }
};

TEST_P(LeaveTest, TheEditIsKeptOnScreenOrStoredAfterYes)
{
    const LeaveCase &c = GetParam();
    const QString way = QString::fromLatin1(c.way);
    training::TrainerPanel *p = panel(c.tab);
    ASSERT_TRUE(p);
    clickNode(*p, QString::fromLatin1(c.node));
    clickButton(p->trainerSection()->button());   // Edit
    QLineEdit *field = editedField(*p);
    field->setFocus();
    field->selectAll();
    // Internal's field is a date box, typed MM/DD/YYYY and read back from the database as
    // YYYY-MM-DD; the other kinds take a name stored as typed.
    const QString typed = c.tab == TrainerKind::Internal ? QStringLiteral("02/03/2021") : QStringLiteral("Quinn");
    QTest::keyClicks(field, typed);
    // Without the changed flag set here, the later checks could pass with no edit in progress.
    ASSERT_TRUE(training->getChanged());

    if (way == QLatin1String("node")) {
        // The tree is closed while the section is open: the click changes nothing.
        QTreeWidgetItem *other = p->tree()->topLevelItem(p->tree()->topLevelItemCount() - 1);
        // Clicks the last top-level node by its position in the viewport, so the click goes
        // through the tree's own mouse handling.
        QTest::mouseClick(p->tree()->viewport(), Qt::LeftButton, {}, p->tree()->visualItemRect(other).center());
    } else if (way == QLatin1String("tab") || way == QLatin1String("companySaved")) {
        const TrainerKind other = c.tab == TrainerKind::Video ? TrainerKind::External : TrainerKind::Video;
        // Another panel: External for Video and Internal cases, Video for External and Computer
        // ones.
        training::TrainerPanel *o = panel(c.tab == TrainerKind::Internal ? TrainerKind::External : other);
        ASSERT_TRUE(o);
        if (way == QLatin1String("companySaved")) {
            // A company saved in another panel is announced to the others; the edited panel must
            // take it without dropping its open edit, and an empty prompt list shows the company
            // save went through.
            clickButton(o->addCompanyButton());
            QLineEdit *name = o->companySection()->field(QStringLiteral("CoName"));
            name->setFocus();
            QTest::keyClicks(name, QStringLiteral("New Co"));
            clickButton(o->companySection()->button());
            ASSERT_EQ(seam.prompts(), QStringList());
        }
        // The edited panel must still be the same object, so the field pointer taken earlier still
        // refers to what is shown.
        ASSERT_EQ(panel(c.tab), p);
    } else {
        // Leaving the module: the shell asks, and Yes saves every changed panel.
        training->SaveChanges();
        EXPECT_FALSE(training->getChanged());
        EXPECT_EQ(stored(c.tab), c.tab == TrainerKind::Internal ? QStringLiteral("2021-02-03") : typed);
        return;
    }
    // Every way but module must leave the typed text, the open Save state and the changed flag,
    // and one Save click then stores it without a prompt.
    EXPECT_EQ(field->text(), typed) << "kept on screen";
    EXPECT_EQ(p->trainerSection()->button()->text(), QStringLiteral("Save"));
    EXPECT_TRUE(training->getChanged());
    clickButton(p->trainerSection()->button());
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(stored(c.tab), c.tab == TrainerKind::Internal ? QStringLiteral("2021-02-03") : typed);
    if (way == QLatin1String("companySaved")) {
        // c4 is the key the added company gets after the three seeded ones; the check is waived
        // for Internal, whose tree is not expected to list companies.
        EXPECT_TRUE(p->tree()->node(QStringLiteral("c4")) || c.tab == TrainerKind::Internal) << "rebuilt by the save";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveTest, ::testing::ValuesIn(kLeave), testsupport::CaseName{});

} // namespace
