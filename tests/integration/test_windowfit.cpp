// Every module opened through its menu item in the real main window, the
// window resized, maximised and made small: every button of every page is
// inside the client area (below the menu, above the status bar), nothing is
// over it, and a window smaller than the panel scrolls to it.
#include "e2efixture.h"
#include "trainingmodes.h"

#include "panels/training/emptrain.h"
#include "panels/company/companypanel.h"
#include "panels/company/companytab.h"

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

namespace {

// A named window size; the name goes to SCOPED_TRACE, so a failure reports which size it happened
// at.
struct Size {
    const char *name;
    QSize size;   // empty: maximised
};

// These sizes are applied in this order within one module, so each resize starts from the one
// before it. The last entry comes after the small 640x480, so a layout that only grows or only
// shrinks would show up there.
const Size kSizes[] = {
    {"1000x750", QSize(1000, 750)},
    {"1280x1000", QSize(1280, 1000)},
    {"maximised", QSize()},
    {"640x480", QSize(640, 480)},
    {"back to 800x600", QSize(800, 600)},
};

class WindowFit : public e2e::EndToEnd {
protected:
    // An empty QSize means maximised. Otherwise showNormal is called first to leave any maximised
    // state, so the following resize is not overridden by it.
    void setSize(const Size &s)
    {
        if (s.size.isEmpty()) {
            desktop->showMaximized();
        } else {
            desktop->showNormal();
            desktop->resize(s.size);
        }
        // Two passes of the event loop let the resize and the layout requests it posts be handled
        // before anything is measured.
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Buttons of the page now shown that cannot be reached, with why.
    QStringList unreachable(QWidget *container)
    {
        QStringList bad;
        QScrollArea *view = desktop->canvasView();
        // The client area in window coordinates: top is the first row below the menu bar and
        // bottom the last row above the status bar. For example, a menu bar ending at y=21 gives
        // top=22, and a status bar starting at y=580 gives bottom=579.
        const int top = desktop->menuBar()->geometry().bottom() + 1;
        const int bottom = desktop->statusBar()->geometry().top() - 1;
        for (QAbstractButton *b : container->findChildren<QAbstractButton *>()) {
            // Only buttons visible within the container count, which means those of the page now
            // shown; buttons on hidden tab pages are left for their own pass. Tab bars and tool
            // buttons are skipped.
            if (!b->isVisibleTo(container) || b->inherits("QTabBar") || b->inherits("QToolButton"))
                continue;
            // Zero margins scroll the view just enough to bring the button in, so at a window
            // smaller than the panel a button passes only if scrolling can reach it.
            view->ensureWidgetVisible(b, 0, 0);
            QApplication::processEvents();
            // The button and the viewport are both mapped into main-window coordinates, so they
            // can be compared with each other and with the menu and status bar limits.
            const QRect onWindow(b->mapTo(desktop.get(), QPoint(0, 0)), b->size());
            const QRect seen(view->viewport()->mapTo(desktop.get(), QPoint(0, 0)), view->viewport()->size());
            const QString name = b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
            // A button fails if any edge leaves the client rows or the window's width, or if it is
            // not wholly inside the viewport after scrolling. Its message gives the rectangle and
            // the limits, and the overlap check is skipped for it.
            if (onWindow.top() < top || onWindow.bottom() > bottom || onWindow.left() < 0
                || onWindow.right() >= desktop->width() || !seen.contains(onWindow)) {
                bad << QStringLiteral("%1 at %2,%3 %4x%5 outside %6..%7 (view %8,%9 %10x%11)")
                           .arg(name).arg(onWindow.x()).arg(onWindow.y()).arg(onWindow.width())
                           .arg(onWindow.height()).arg(top).arg(bottom).arg(seen.x()).arg(seen.y())
                           .arg(seen.width()).arg(seen.height());
                continue;
            }
            // childAt returns the topmost widget at the button's centre. Anything other than the
            // button or one of its own descendants means something is drawn over it.
            QWidget *hit = desktop->childAt(onWindow.center());
            if (hit != b && !b->isAncestorOf(hit))
                bad << name + QStringLiteral(" is covered by ") + (hit ? hit->objectName() : QStringLiteral("nothing"));
        }
        return bad;
    }
};

TEST_F(WindowFit, EveryButtonOfEveryModuleIsReachableAtEverySize)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    // forEachModule opens each module and returns how many it opened. The final check requires at
    // least two, so the test cannot pass by visiting nothing.
    const int modules = forEachModule([&](const char *, QWidget *container) {
        for (const Size &s : kSizes) {
            setSize(s);
            SCOPED_TRACE(s.name);
            // The panel fills the visible client area: nothing of the window is left bare.
            const QSize seen = desktop->canvasView()->viewport()->size();
            // The container must be at least as large as the viewport; a smaller panel would leave
            // part of the client area bare.
            EXPECT_GE(container->width(), seen.width());
            EXPECT_GE(container->height(), seen.height());
            // forEachPage makes each tab and sub-tab current in turn, and unreachable then checks
            // only the buttons visible on that page.
            e2e::forEachPage(container, [&](const QString &page) {
                const QStringList bad = unreachable(container);
                EXPECT_TRUE(bad.isEmpty()) << page.toStdString() << ":\n  "
                                           << bad.join(QStringLiteral("\n  ")).toStdString();
            });
        }
    });
    EXPECT_GE(modules, 2);
}

// Large enough a window needs no scrolling: the panel is wholly in view.
TEST_F(WindowFit, AWindowBiggerThanThePanelDoesNotScroll)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    choose("mCompany");
    auto *container = qobject_cast<QWidget *>(desktop->canvas()->container());
    ASSERT_TRUE(container);
    // At 1280x1000 neither scroll bar may show, and the container must match the viewport exactly:
    // any larger would scroll, any smaller would leave a gap.
    desktop->resize(1280, 1000);
    QApplication::processEvents();
    QScrollArea *view = desktop->canvasView();
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    EXPECT_EQ(container->size(), view->viewport()->size());
}

} // namespace

namespace {

// Help > About shows the background picture; it must not stay over the
// panel, where keystrokes would go into fields nobody sees.
TEST_F(WindowFit, AboutLeavesThePanelInFrontWithTheFocusInIt)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    company::CompanyTab *container = openModule<company::CompanyTab>("mCompany");
    ASSERT_TRUE(container);
    // The main window is made the active window so that QApplication::focusWidget reports focus
    // within it.
    desktop->activateWindow();
    QApplication::setActiveWindow(desktop.get());
    QAbstractButton *edit = container->company()->saveButton();
    auto *name = container->company()->findChild<QLineEdit *>(QStringLiteral("CoName"));
    ASSERT_TRUE(edit && name);
    // The save button is clicked first to make the name field editable; the assertion confirms
    // that the click took effect.
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_FALSE(name->isReadOnly());
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    ASSERT_EQ(QApplication::focusWidget(), name);

    // After the About item is chosen, its dialog title must be among those recorded. Focus must
    // still be inside the container, and the topmost widget at the field's centre must be the
    // field itself.
    choose("mnuAbout");
    QApplication::processEvents();

    EXPECT_TRUE(seam.dialogTitles.contains(QStringLiteral("About Velmora")));
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(container->isAncestorOf(focus));
    const QPoint centre = name->mapTo(desktop.get(), name->rect().center());
    EXPECT_EQ(desktop->childAt(centre), name) << (desktop->childAt(centre) ? desktop->childAt(centre)->objectName().toStdString() : "");
    // Keys are sent to whatever now has focus. Because the field's text was selected, the typed
    // text replaces it completely, so an exact match shows that every key reached the field.
    QTest::keyClicks(focus, QStringLiteral("Typed Ltd"));
    EXPECT_EQ(name->text(), QStringLiteral("Typed Ltd"));
    EXPECT_TRUE(container->isVisible());
}

} // namespace

namespace {

// The mnemonic letter of a caption ("&File" -> 'F'), or none.
QChar mnemonicOf(const QString &text)
{
    // The loop stops one character short of the end, because a trailing '&' has no letter. "&&" is
    // a literal ampersand and is stepped over. For example, "Save && &Close" skips the pair and
    // returns 'C'. The result is upper-cased so 'f' and 'F' compare equal.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) continue;
        if (text[i + 1] == QLatin1Char('&')) { ++i; continue; }
        return text[i + 1].toUpper();
    }
    return QChar();
}

// Alt and a letter of the menu bar opens that menu from every panel: no
// field or button of a page may use the same letter.
TEST_F(WindowFit, NoPageUsesTheMenuBarsLetters)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    QString menuLetters;
    // The letters are collected in menu-bar order. Pinning the result to exactly these four makes
    // a change to the menu fail here, rather than silently checking different letters.
    for (QAction *a : desktop->menuBar()->actions())
        menuLetters += mnemonicOf(a->text());
    ASSERT_EQ(menuLetters, QStringLiteral("FDMH"));
    const int modules = forEachModule([&](const char *item, QWidget *container) {
        e2e::forEachPage(container, [&](const QString &page) {
            QStringList clashes;
            auto look = [&](QWidget *w, const QString &text) {
                const QChar m = mnemonicOf(text);
                // A clash needs a mnemonic, a letter the menu bar uses, and a widget visible on
                // the page now shown.
                if (!m.isNull() && menuLetters.contains(m) && w->isVisibleTo(container))
                    clashes << w->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"');
            };
            for (QLabel *l : container->findChildren<QLabel *>()) look(l, l->text());
            for (QAbstractButton *b : container->findChildren<QAbstractButton *>()) look(b, b->text());
            EXPECT_TRUE(clashes.isEmpty()) << item << " " << page.toStdString() << ": "
                                           << clashes.join(QStringLiteral(", ")).toStdString();
        });
    });
    EXPECT_GE(modules, 2);
}

} // namespace

namespace {

// Tab goes through buttons in the order they stand, not back and forth.
TEST_F(WindowFit, TabOrderFollowsTheButtonsAsTheyStand)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    // nextStop follows the focus chain, skipping widgets without Tab focus. If no other widget
    // takes Tab focus it comes back to w, so the loop always ends.
    auto nextStop = [](QWidget *w) {
        QWidget *n = w->nextInFocusChain();
        while (n != w && !(n->focusPolicy() & Qt::TabFocus)) n = n->nextInFocusChain();
        return n;
    };
    struct Step { const char *module, *from, *to; };
    const Step steps[] = {
        {"mEmployee", "AddPhoto", "cmdRemovePhoto"},
        {"mEmployee", "cmdRemovePhoto", "Save"},
        {"mTraining", "Add Procedure", "Reports"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::string(s.module) + " " + s.from);
        choose(s.module);
        auto *container = qobject_cast<QWidget *>(desktop->canvas()->container());
        ASSERT_TRUE(container);
        // By name, or by caption within the panel of the first button.
        auto find = [&](QWidget *within, const char *key) -> QPushButton * {
            for (QPushButton *b : within->findChildren<QPushButton *>())
                if (b->objectName() == QLatin1String(key) || b->text() == QLatin1String(key)) return b;
            return nullptr;
        };
        // The training buttons are those of the employee training panel.
        QWidget *panel = container;
        // For the training module the first button is searched only within the employee training
        // panel; if several are found, the last one is used.
        for (QWidget *w : container->findChildren<QWidget *>())
            if (std::string(s.module) == "mTraining" && dynamic_cast<training::EmpTrain *>(w)) panel = w;
        QPushButton *from = find(panel, s.from);
        ASSERT_TRUE(from);
        QPushButton *to = nullptr;
        // The second button is searched from the first button's parent outward, so the nearest
        // enclosing widget holding that key wins over a same-named button elsewhere.
        for (QWidget *w = from->parentWidget(); w && !to; w = w->parentWidget()) to = find(w, s.to);
        ASSERT_TRUE(to);
        // On failure the message names the widget Tab actually moves to, with its class.
        EXPECT_EQ(nextStop(from), to) << nextStop(from)->objectName().toStdString() << " "
                                     << nextStop(from)->metaObject()->className();
    }
}

} // namespace

namespace {

// Alt and a letter goes to one place: within a page no two captions, buttons,
// frames or tabs may carry the same mnemonic letter.
TEST_F(WindowFit, NoPageUsesAMnemonicLetterTwice)
{
    install();
    // A trainer of every kind and a training record, so each trainer section
    // and the training frames have something to show.
    runOnDemo({
        "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
        "('PE', 'Crane Operation', 'E', 24, 0), ('PV', 'Hazard Film', 'V', 12, 0), "
        "('PO', 'Spreadsheets', 'O', 0, 0), ('PI', 'First Aid', 'I', 36, 0)",
        "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Nurse', 0)",
        "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, Inactive) VALUES "
        "('E7', 'Rosa', 'M', 'Diaz', 'J1', 0), ('E8', 'Ivan', 'P', 'Lee', 'J1', 0)",
        "INSERT INTO tblTrainerCompany (CompanyName) VALUES ('Safety Associates')",
        "INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E8', 0)",
        "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, Inactive) VALUES "
        "('ext_1', 1, 'Ada', 'Stone', 0)",
        "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, Inactive) VALUES "
        "('Vid_1', 'Video', 1, 'Crane Film', 0), ('Com_1', 'Computer', 1, 'Sheets Course', 0)",
        "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate) VALUES "
        "('E8', 'PI', 'Instructor', '2020-01-01'), ('ext_1', 'PE', 'Instructor', '2020-01-01'), "
        "('Vid_1', 'PV', 'Course', '2020-01-01'), ('Com_1', 'PO', 'Course', '2020-01-01')",
        "INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified) VALUES "
        "('PI', 'E7', 'E8', '2024-03-15', 1)",
    });
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    const int modules = forEachModule([&](const char *item, QWidget *container) {
        const auto check = [&](const QString &page) {
            // Widgets are grouped by mnemonic letter, and any letter held by more than one is
            // reported. Tab captions are recorded under their tab widget, so two tabs sharing a
            // letter count as twice.
            QMap<QChar, QStringList> byLetter;
            auto look = [&](QWidget *w, const QString &text) {
                const QChar m = mnemonicOf(text);
                if (!m.isNull() && w->isVisibleTo(container))
                    byLetter[m] << w->objectName() + QStringLiteral(" \"") + text + QLatin1Char('"');
            };
            for (QLabel *l : container->findChildren<QLabel *>()) look(l, l->text());
            for (QAbstractButton *b : container->findChildren<QAbstractButton *>()) look(b, b->text());
            for (QGroupBox *g : container->findChildren<QGroupBox *>()) look(g, g->title());
            for (QTabWidget *t : container->findChildren<QTabWidget *>())
                for (int i = 0; i < t->count(); ++i) look(t, t->tabText(i));
            QStringList twice;
            for (auto it = byLetter.cbegin(); it != byLetter.cend(); ++it)
                if (it.value().size() > 1) twice << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
            EXPECT_TRUE(twice.isEmpty()) << item << " " << page.toStdString() << ":\n  "
                                         << twice.join(QStringLiteral("\n  ")).toStdString();
        };
        // forEveryPage runs the check on every tab and sub-tab, then on each training mode reached
        // by clicking, using the records seeded above.
        e2e::forEveryPage(container, check);
    });
    // At least two modules must have been visited, so an empty module list cannot pass.
    EXPECT_GE(modules, 2);
}

} // namespace
