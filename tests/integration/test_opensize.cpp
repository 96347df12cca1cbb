// The main window at the size it opens at, with every screen (every tab, every
// training and trainer mode) opened in it through its menu: at the desktop's
// font and at 12 pt, with ordinary and with long stored values, every button
// is shown whole (its whole rect inside each of its ancestors, nothing over
// it) and every date box has room for a whole date. The window keeps its
// designed size while that shows everything; otherwise it opens larger,
// within the screen, and on a screen too small the panel scrolls.
//
// ctest runs this at the offscreen platform's own small screen and again, as
// OpenSize.BigScreen and OpenSize.BigScreenAt120Dpi, on a large screen at 96
// and 120 dpi (tests/integration/CMakeLists.txt).
#include "e2efixture.h"
#include "longvalues.h"
#include "trainingmodes.h"

#include "platform/maskededit.h"
#include "tests/support/casename.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Short values, enough for every mode of the training and trainer screens.
void seedOrdinaryValues(db::Connection &conn)
{
    for (const char *sql : {
             "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
             "('PE', 'Cranes', 'E', 24, 0), ('PV', 'Hazards', 'V', 12, 0), ('PO', 'Excel', 'O', 0, 0), "
             "('PI', 'First Aid', 'I', 36, 0)",
             "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Nurse', 0)",
             "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, Inactive) VALUES "
             "('E7', 'Rosa', 'M', 'Diaz', 'J1', 0), ('E8', 'Ivan', 'P', 'Lee', 'J1', 0)",
             "INSERT INTO tblTrainerCompany (CompanyName) VALUES ('Safety Co')",
             "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E8', 0)",
             "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, Inactive) VALUES "
             "('ext_1', 1, 'Ada', 'Stone', 0)",
             "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, Inactive) VALUES "
             "('Vid_1', 'Video', 1, 'Crane Film', 0), ('Com_1', 'Computer', 1, 'Sheets', 0)",
             "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate) VALUES "
             "('E8', 'PI', 'Instructor', '2020-01-01'), ('ext_1', 'PE', 'Instructor', '2020-01-01'), "
             "('Vid_1', 'PV', 'Course', '2020-01-01'), ('Com_1', 'PO', 'Course', '2020-01-01')",
             "INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified) VALUES "
             "('PI', 'E7', 'E8', '2024-03-15', 1)",
         })
        testing_support::execOrFail(conn, QString::fromLatin1(sql));
}

QString nameOf(const QWidget *w)
{
    QString text;
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) text = b->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// Why a button is not shown whole, or "" when it is: cut by an ancestor (the
// view of the panel included) or covered by another widget.
QString notWhole(QAbstractButton *b)
{
    for (QWidget *p = b->parentWidget(); p; p = p->parentWidget()) {
        const QRect r(b->mapTo(p, QPoint(0, 0)), b->size());
        if (!p->rect().contains(r))
            return QStringLiteral("%1 at %2,%3 %4x%5 is cut by %6 (%7x%8)")
                .arg(nameOf(b)).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                .arg(nameOf(p)).arg(p->width()).arg(p->height());
        if (p->isWindow()) break;
    }
    QWidget *window = b->window();
    for (const QPoint corner : {b->rect().topLeft() + QPoint(1, 1), b->rect().bottomRight() - QPoint(1, 1),
                                b->rect().center()}) {
        QWidget *hit = window->childAt(b->mapTo(window, corner));
        if (hit != b && !b->isAncestorOf(hit))
            return nameOf(b) + QStringLiteral(" is covered by ") + (hit ? nameOf(hit) : QStringLiteral("nothing"));
    }
    return QString();
}

bool isDateBox(const QLineEdit *e)
{
    if (auto *m = qobject_cast<const platform::MaskedEdit *>(e)) return m->mask() == QStringLiteral("##/##/####");
    return e->objectName().contains(QStringLiteral("Date"), Qt::CaseInsensitive)
        || e->objectName().startsWith(QStringLiteral("txtActive"));
}

// Room a line edit gives its text, as it draws it: the contents less the
// text margins and the two pixels it keeps each side.
int textRoom(const QLineEdit *e)
{
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return r.width() - 4;
}

struct FitCase {
    const char *name;
    int pointSize;   // 0: the desktop's font
    bool longValues;
};

class OpenSize : public e2e::EndToEnd, public ::testing::WithParamInterface<FitCase> {
protected:
    void TearDown() override
    {
        e2e::EndToEnd::TearDown();
        QApplication::setFont(before);
    }
    QFont before = QApplication::font();
};

TEST_P(OpenSize, EveryScreenShowsEveryButtonWholeAtTheSizeTheWindowOpensAt)
{
    const FitCase c = GetParam();
    if (c.pointSize) {
        QFont f = before;
        f.setPointSize(c.pointSize);
        QApplication::setFont(f);
    }
    install();
    ASSERT_NO_FATAL_FAILURE(seedDemo(c.longValues ? e2e::seedLongValues : seedOrdinaryValues));
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    ASSERT_EQ(desktop->size().width(), shell::Desktop::designedSize().width()) << "the window opens at its designed size";
    ASSERT_EQ(desktop->size().height(), shell::Desktop::designedSize().height());
    const QRect screen = desktop->screen()->availableGeometry();
    SCOPED_TRACE(QStringLiteral("%1 dpi, %2, screen %3x%4").arg(desktop->logicalDpiY()).arg(QApplication::font().toString())
                     .arg(screen.width()).arg(screen.height()).toStdString());

    int pages = 0, buttons = 0, dates = 0;
    QSize largest = desktop->size();
    QSize needed = shell::Desktop::designedSize();   // the window the panels seen so far need
    auto text = [](const QSize &s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); };
    forEachModule([&](const char *, QWidget *container) {
        const auto check = [&](const QString &page) {
            e2e::settle();
            ++pages;
            SCOPED_TRACE(page.toStdString());
            // Never smaller than before, and always within the screen.
            EXPECT_GE(desktop->width(), largest.width());
            EXPECT_GE(desktop->height(), largest.height());
            largest = largest.expandedTo(desktop->size());
            EXPECT_TRUE(screen.contains(desktop->frameGeometry())) << text(desktop->frameGeometry().size());

            // The designed size while it shows every panel seen, else just
            // what the largest needs, as far as the screen goes.
            QScrollArea *view = desktop->canvasView();
            const QSize need = container->minimumSizeHint();
            const QSize frame = desktop->frameGeometry().size() - desktop->size();
            needed = needed.expandedTo(need + desktop->size() - view->maximumViewportSize());
            EXPECT_EQ(text(desktop->size()), text(needed.boundedTo(screen.size() - frame)));

            const bool fits = need.width() <= view->maximumViewportSize().width()
                              && need.height() <= view->maximumViewportSize().height();
            if (!fits) {
                // Only a screen too small for the panel leaves it to scroll:
                // then the window takes the screen's room in that direction.
                EXPECT_TRUE(need.width() <= view->maximumViewportSize().width()
                            || desktop->width() + frame.width() >= screen.width())
                    << "panel " << need.width() << " wide in a window of " << desktop->width();
                EXPECT_TRUE(need.height() <= view->maximumViewportSize().height()
                            || desktop->height() + frame.height() >= screen.height())
                    << "panel " << need.height() << " high in a window of " << desktop->height();
            }
            QStringList bad;
            for (QAbstractButton *b : container->findChildren<QAbstractButton *>()) {
                if (!b->isVisible() || b->text().isEmpty() || b->inherits("QToolButton")) continue;
                ++buttons;
                if (!fits) view->ensureWidgetVisible(b, 0, 0);   // reached by scrolling
                const QString why = notWhole(b);
                if (!why.isEmpty()) bad << why;
            }
            for (QLineEdit *e : container->findChildren<QLineEdit *>()) {
                if (!e->isVisible() || !isDateBox(e)) continue;
                ++dates;
                const int need = e->fontMetrics().horizontalAdvance(QStringLiteral("12/31/2026")) + 1;
                if (textRoom(e) < need)
                    bad << QStringLiteral("%1 gives a date %2 px, it needs %3").arg(nameOf(e)).arg(textRoom(e)).arg(need);
            }
            EXPECT_TRUE(bad.isEmpty()) << bad.join(QStringLiteral("\n  ")).toStdString();
        };
        e2e::forEveryPage(container, check);
    }, true);
    EXPECT_GE(pages, 20) << "every tab and every training and trainer mode";
    EXPECT_GE(buttons, 100);
    EXPECT_GE(dates, 10);
}

INSTANTIATE_TEST_SUITE_P(Fonts, OpenSize, ::testing::Values(
    FitCase{"DesktopFont", 0, false},
    FitCase{"DesktopFontLongValues", 0, true},
    FitCase{"TwelvePoints", 12, false},
    FitCase{"TwelvePointsLongValues", 12, true}), testsupport::CaseName());

class UserSized : public e2e::EndToEnd {};

// A size the user gave the window stays: a panel larger than it scrolls.
TEST_F(UserSized, ASizeTheUserChoseStays)
{
    install();
    ASSERT_NO_FATAL_FAILURE(seedDemo(e2e::seedLongValues));
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    desktop->resize(700, 500);
    QApplication::processEvents();
    choose("mEmployee");
    e2e::settle();
    EXPECT_EQ(desktop->width(), 700);
    EXPECT_EQ(desktop->height(), 500);
    auto *container = qobject_cast<QWidget *>(desktop->canvas()->container());
    ASSERT_TRUE(container);
    EXPECT_GT(container->width(), desktop->canvasView()->viewport()->width()) << "the panel scrolls";
}

} // namespace
