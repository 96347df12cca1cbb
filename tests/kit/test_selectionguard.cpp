// Picks asked about before the highlight moves: a record picker on every kind
// of list and tree, picked by mouse, keys, type-ahead and code, and each
// answer to "Update Changes?". After every answer the highlighted entry, the
// record in the fields and what Save stores belong to one record.
#include "kit/editsection.h"
#include "kit/panel.h"
#include "kit/keyedlist.h"
#include "kit/keyedlistview.h"
#include "kit/recordpicker.h"
#include "kit/selectionguard.h"
#include "kit/shared.h"
#include "platform/dialogs.h"
#include "tests/support/clicks.h"
#include "tests/support/scriptedseam.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

using testing_support::clickRow;

enum class Kind { List, KeyedView, Tree };
enum class Gesture { Click, DownKey, EndKey, PageDownKey, TypeAhead, ByCode };
enum class Answer { NothingChanged, YesSaves, YesRefused, No };

const QStringList kNames{"Apple", "Banana", "Cherry", "Date", "Elder"};
QString keyOf(int row) { return QStringLiteral("k%1").arg(row); }

// Scripted answers given as a modal box gives them: its own event loop runs
// (posted events and timers with it) before the answer comes back.
class ModalSeam : public testing_support::ScriptedSeam {
public:
    int messageBox(const QString &prompt, int style, const QString &title) override
    {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        return ScriptedSeam::messageBox(prompt, style, title);
    }
};

// The panel the screen's section belongs to, with access "2".
class Window : public kit::PanelBase {
public:
    explicit Window(kit::SharedModule &module) : PanelBase(module) { setPermissions(QStringLiteral("2")); }

protected:
    void load() override {}
};

// One record screen: a list or tree of five records, a name field in an
// edit section, and the records "stored" by key.
struct Screen {
    ModalSeam seam;
    kit::SharedModule module{QStringLiteral("Velmora")};
    Window window{module};
    QAbstractItemView *view = nullptr;
    QLineEdit *name = new QLineEdit;
    QPushButton *save = new QPushButton;
    kit::EditSection *section = nullptr;
    kit::RecordPicker *picker = nullptr;
    QMap<QString, QString> stored;
    int shows = 0;

    explicit Screen(Kind kind)
    {
        for (int i = 0; i < kNames.size(); ++i) stored[keyOf(i)] = kNames.at(i);
        switch (kind) {
        case Kind::List: view = new QListWidget; break;
        case Kind::KeyedView: view = new keyed::ListView; break;
        case Kind::Tree: {
            auto *tree = new QTreeWidget;
            tree->setHeaderHidden(true);
            view = tree;
            break;
        }
        }
        fill();
        section = new kit::EditSection(window, save);
        section->addField(name);
        section->validate = [this] {
            if (!name->text().trimmed().isEmpty()) return true;
            module.msg(QStringLiteral("Name is required."), platform::vbInformation);
            return false;
        };
        section->write = [this] {
            stored[picker->shownKey().toString()] = name->text();
            return true;
        };
        // As the panels do: the list is read again, and the saved record shown.
        section->saved = [this] {
            const QVariant saved = picker->shownKey();
            fill();
            picker->pick(saved);
        };
        picker = new kit::RecordPicker(view, *section, QStringLiteral("Item"));
        picker->show = [this](const QVariant &key) {
            ++shows;
            name->setText(stored.value(key.toString()));
            return true;
        };
        auto *row = new QHBoxLayout(&window);
        row->addWidget(view);
        row->addWidget(name);
        row->addWidget(save);
        window.resize(500, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        picker->pick(keyOf(1));   // Banana on screen
        view->setFocus();
    }

    // The entries, read afresh (no handler runs).
    void fill()
    {
        if (auto *tree = qobject_cast<QTreeWidget *>(view)) {
            const QSignalBlocker block(tree);
            tree->clear();
            for (int i = 0; i < kNames.size(); ++i)
                keyed::setKey(new QTreeWidgetItem(tree, QStringList{stored.value(keyOf(i))}), keyOf(i));
            return;
        }
        keyed::clear(view);
        for (int i = 0; i < kNames.size(); ++i) keyed::add(view, stored.value(keyOf(i)), keyOf(i));
    }

    QString currentKey() const { return view->currentIndex().data(Qt::UserRole).toString(); }
    QStringList selectedKeys() const
    {
        QStringList keys;
        for (const QModelIndex &i : view->selectionModel()->selectedIndexes()) keys << i.data(Qt::UserRole).toString();
        return keys;
    }

    void perform(Gesture gesture)
    {
        switch (gesture) {
        case Gesture::Click: clickRow(view, 3); break;
        case Gesture::DownKey: QTest::keyClick(view, Qt::Key_Down); break;
        case Gesture::EndKey: QTest::keyClick(view, Qt::Key_End); break;
        case Gesture::PageDownKey: QTest::keyClick(view, Qt::Key_PageDown); break;
        case Gesture::TypeAhead: QTest::keyClicks(view, QStringLiteral("d")); break;
        case Gesture::ByCode:
            if (auto *tree = qobject_cast<QTreeWidget *>(view)) keyed::select(tree, keyOf(3));
            else keyed::select(view, keyOf(3));
            break;
        }
        QCoreApplication::processEvents();
    }
};

int targetOf(Gesture g)
{
    switch (g) {
    case Gesture::DownKey: return 2;
    case Gesture::EndKey:
    case Gesture::PageDownKey: return 4;
    default: return 3;
    }
}

struct PickCase {
    Kind kind;
    Gesture gesture;
    Answer answer;
};

std::string caseName(const ::testing::TestParamInfo<PickCase> &info)
{
    static const char *kinds[] = {"ListWidget", "KeyedListView", "TreeWidget"};
    static const char *gestures[] = {"Click", "DownKey", "EndKey", "PageDownKey", "TypeAhead", "ByCode"};
    static const char *answers[] = {"NothingChanged", "YesSaves", "YesRefused", "No"};
    return std::string(kinds[int(info.param.kind)]) + "_" + gestures[int(info.param.gesture)] + "_"
           + answers[int(info.param.answer)];
}

class GuardedPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(GuardedPick, HighlightFieldsAndSaveBelongToOneRecord)
{
    const PickCase c = GetParam();
    Screen s(c.kind);
    ASSERT_EQ(s.currentKey(), keyOf(1));
    ASSERT_EQ(s.name->text(), QStringLiteral("Banana"));
    const int target = targetOf(c.gesture);
    const QString typed = c.answer == Answer::YesRefused ? QString() : QStringLiteral("Banana bread");
    if (c.answer != Answer::NothingChanged) {
        s.save->click();   // Edit
        s.name->setText(typed);
        ASSERT_TRUE(s.section->isChanged());
        s.seam.answer(c.answer == Answer::No ? platform::vbNo : platform::vbYes);
    }
    const int showsBefore = s.shows;

    s.perform(c.gesture);

    switch (c.answer) {
    case Answer::NothingChanged: EXPECT_EQ(s.seam.prompts(), QStringList()); break;
    case Answer::YesRefused:
        EXPECT_EQ(s.seam.prompts(), (QStringList{"Update Changes?", "Name is required."}));
        break;
    default: EXPECT_EQ(s.seam.prompts(), QStringList{"Update Changes?"}); break;
    }
    if (c.answer == Answer::YesRefused) {
        // Nothing moved: the highlight, the edit and its record stay together.
        EXPECT_EQ(s.currentKey(), keyOf(1));
        EXPECT_EQ(s.selectedKeys(), QStringList{keyOf(1)});
        EXPECT_EQ(s.picker->shownKey().toString(), keyOf(1));
        EXPECT_EQ(s.name->text(), typed);
        EXPECT_TRUE(s.section->isChanged());
        EXPECT_EQ(s.shows, showsBefore);
        // The next Save stores the record highlighted.
        s.name->setText(QStringLiteral("Bananas"));
        s.save->click();
        EXPECT_EQ(s.stored.value(keyOf(1)), QStringLiteral("Bananas"));
        EXPECT_EQ(s.stored.value(keyOf(target)), kNames.at(target));
        EXPECT_EQ(s.currentKey(), keyOf(1));
        return;
    }
    EXPECT_EQ(s.currentKey(), keyOf(target));
    EXPECT_EQ(s.selectedKeys(), QStringList{keyOf(target)});
    EXPECT_EQ(s.picker->shownKey().toString(), keyOf(target));
    EXPECT_EQ(s.name->text(), kNames.at(target));
    EXPECT_FALSE(s.section->isChanged());
    EXPECT_EQ(s.stored.value(keyOf(1)), c.answer == Answer::YesSaves ? typed : QStringLiteral("Banana"));
}

std::vector<PickCase> allPicks()
{
    std::vector<PickCase> out;
    for (Kind k : {Kind::List, Kind::KeyedView, Kind::Tree})
        for (Gesture g : {Gesture::Click, Gesture::DownKey, Gesture::EndKey, Gesture::PageDownKey, Gesture::TypeAhead,
                          Gesture::ByCode})
            for (Answer a : {Answer::NothingChanged, Answer::YesSaves, Answer::YesRefused, Answer::No})
                out.push_back({k, g, a});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Views, GuardedPick, ::testing::ValuesIn(allPicks()), caseName);

// ---------------------------------------------------------------- the guard alone

class GuardedView : public ::testing::TestWithParam<Kind> {};

// A press on another entry is kept from the view whole: after a refused
// answer the view holds no press, so neither the release nor a drag over the
// entries selects anything, and the view's own click signals stay quiet.
TEST_P(GuardedView, ARefusedPressLeavesTheViewNothingToFinish)
{
    Screen s(GetParam());
    s.save->click();
    s.name->setText(QString());
    QSignalSpy pressed(s.view, &QAbstractItemView::pressed), clicked(s.view, &QAbstractItemView::clicked);
    s.seam.answer(platform::vbYes);
    const QPoint at = s.view->visualRect(s.view->model()->index(3, 0)).center();
    QTest::mousePress(s.view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseMove(s.view->viewport(), s.view->visualRect(s.view->model()->index(4, 0)).center());
    QTest::mouseRelease(s.view->viewport(), Qt::LeftButton, {}, s.view->visualRect(s.view->model()->index(4, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(s.seam.prompts(), (QStringList{"Update Changes?", "Name is required."}));
    EXPECT_EQ(s.currentKey(), keyOf(1));
    EXPECT_EQ(s.selectedKeys(), QStringList{keyOf(1)});
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

// A double click on another entry asks once: the first press's No makes the
// move, and the second press finds nothing left to ask.
TEST_P(GuardedView, ADoubleClickAsksOnce)
{
    Screen s(GetParam());
    s.save->click();
    s.name->setText(QStringLiteral("typed"));
    s.seam.answer(platform::vbNo);
    QTest::mouseDClick(s.view->viewport(), Qt::LeftButton, {}, s.view->visualRect(s.view->model()->index(3, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(s.seam.prompts(), QStringList{"Update Changes?"});
    EXPECT_EQ(s.currentKey(), keyOf(3));
    EXPECT_EQ(s.name->text(), QStringLiteral("Date"));
}

// A drag that starts on the entry shown selects no other while edits wait,
// and asks nothing: no entry was picked.
TEST_P(GuardedView, ADragFromTheEntryShownPicksNothing)
{
    Screen s(GetParam());
    s.save->click();
    s.name->setText(QStringLiteral("typed"));
    auto center = [&](int row) { return s.view->visualRect(s.view->model()->index(row, 0)).center(); };
    QTest::mousePress(s.view->viewport(), Qt::LeftButton, {}, center(1));
    for (int row : {2, 3, 4}) {
        QMouseEvent move(QEvent::MouseMove, center(row), s.view->viewport()->mapToGlobal(center(row)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s.view->viewport(), &move);
    }
    QTest::mouseRelease(s.view->viewport(), Qt::LeftButton, {}, center(4));
    QCoreApplication::processEvents();
    EXPECT_EQ(s.seam.prompts(), QStringList());
    EXPECT_EQ(s.currentKey(), keyOf(1));
    EXPECT_EQ(s.selectedKeys(), QStringList{keyOf(1)});
    EXPECT_EQ(s.name->text(), QStringLiteral("typed"));
}

// A selection made by code with the view's signals blocked is no pick: it
// goes through without a question (panels reselect so after a reload).
TEST_P(GuardedView, AQuietSelectionByCodeIsNotAsked)
{
    Screen s(GetParam());
    s.save->click();
    s.name->setText(QStringLiteral("typed"));
    if (auto *tree = qobject_cast<QTreeWidget *>(s.view)) {
        const QSignalBlocker block(tree);
        keyed::select(tree, keyOf(2));
    } else {
        keyed::selectQuietly(s.view, keyOf(2));
    }
    EXPECT_EQ(s.seam.prompts(), QStringList());
    EXPECT_EQ(s.currentKey(), keyOf(2));
    EXPECT_EQ(s.name->text(), QStringLiteral("typed"));
}

// Given the focus by Tab while a new record is typed and nothing is current,
// the view makes no entry current and asks nothing.
TEST_P(GuardedView, FocusWithNothingCurrentPicksNothing)
{
    Screen s(GetParam());
    QLineEdit before;
    s.window.layout()->addWidget(&before);
    s.picker->forget();
    s.save->click();
    s.name->setText(QStringLiteral("new one"));
    ASSERT_TRUE(s.section->isChanged());
    before.setFocus();
    QTest::keyClick(&before, Qt::Key_Tab);
    s.view->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(s.seam.prompts(), QStringList());
    EXPECT_FALSE(s.view->currentIndex().isValid());
    EXPECT_EQ(s.name->text(), QStringLiteral("new one"));
}

std::string kindName(const ::testing::TestParamInfo<Kind> &info)
{
    static const char *names[] = {"ListWidget", "KeyedListView", "TreeWidget"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Views, GuardedView, ::testing::Values(Kind::List, Kind::KeyedView, Kind::Tree), kindName);

// Ctrl with a click or Space on the entry shown toggles it off in a view of
// one selection; the highlight stays, with edits waiting or not, so it
// always names the record in the fields. Nothing is asked: nothing moved.
struct CtrlCase {
    Kind kind;
    bool editsWait;
    bool byKey;   // Ctrl+Space, else Ctrl+click
};

class CtrlOnTheEntryShown : public ::testing::TestWithParam<CtrlCase> {};

TEST_P(CtrlOnTheEntryShown, KeepsItHighlighted)
{
    Screen s(GetParam().kind);
    if (GetParam().editsWait) {
        s.save->click();
        s.name->setText(QStringLiteral("typed"));
        ASSERT_TRUE(s.section->isChanged());
    }
    ASSERT_EQ(s.selectedKeys(), QStringList{keyOf(1)});
    if (GetParam().byKey) {
        s.view->setFocus();
        QTest::keyClick(s.view, Qt::Key_Space, Qt::ControlModifier);
        QCoreApplication::processEvents();
    } else {
        clickRow(s.view, 1, Qt::ControlModifier);
    }
    EXPECT_EQ(s.seam.prompts(), QStringList());
    EXPECT_EQ(s.currentKey(), keyOf(1));
    EXPECT_EQ(s.selectedKeys(), QStringList{keyOf(1)});
    EXPECT_EQ(s.name->text(), GetParam().editsWait ? QStringLiteral("typed") : QStringLiteral("Banana"));
    // A Ctrl+click on another entry is a pick as any click is.
    if (GetParam().editsWait) s.seam.answer(platform::vbNo);
    clickRow(s.view, 3, Qt::ControlModifier);
    EXPECT_EQ(s.currentKey(), keyOf(3));
    EXPECT_EQ(s.selectedKeys(), QStringList{keyOf(3)});
    EXPECT_EQ(s.name->text(), QStringLiteral("Date"));
}

std::vector<CtrlCase> allCtrlCases()
{
    std::vector<CtrlCase> cases;
    for (Kind kind : {Kind::List, Kind::KeyedView, Kind::Tree})
        for (bool editsWait : {true, false})
            for (bool byKey : {false, true}) cases.push_back({kind, editsWait, byKey});
    return cases;
}

std::string ctrlCaseName(const ::testing::TestParamInfo<CtrlCase> &info)
{
    static const char *kinds[] = {"ListWidget", "KeyedListView", "TreeWidget"};
    return std::string(kinds[int(info.param.kind)]) + (info.param.editsWait ? "_EditsWait" : "_NothingChanged")
           + (info.param.byKey ? "_CtrlSpace" : "_CtrlClick");
}

INSTANTIATE_TEST_SUITE_P(Views, CtrlOnTheEntryShown, ::testing::ValuesIn(allCtrlCases()), ctrlCaseName);

// A deselection by code with the view's signals blocked still goes through:
// a panel may clear its list quietly before it reads it again.
TEST(SelectionGuard, AQuietDeselectionByCodeGoesThrough)
{
    QListWidget list;
    list.addItems(kNames);
    list.setCurrentRow(1);
    auto *guard = new kit::SelectionGuard(&list);
    guard->mustAsk = [] { return true; };
    {
        const QSignalBlocker block(&list);
        list.item(1)->setSelected(false);
    }
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentRow(), 1);
}

// The owner's answer may save and read the list again: the entry the user
// went for is then gone from the view, and moveTo moves nothing.
TEST(SelectionGuard, AMoveToAnEntryAReloadTookAwayMovesNothing)
{
    QListWidget list;
    list.addItems(kNames);
    list.setCurrentRow(1);
    bool changed = true;
    auto *guard = new kit::SelectionGuard(&list);
    guard->mustAsk = [&] { return changed; };
    int asked = 0;
    guard->ask = [&](const QPersistentModelIndex &target) {
        ++asked;
        changed = false;
        {
            const QSignalBlocker block(&list);
            list.clear();
            list.addItems(kNames);
            list.setCurrentRow(0);
        }
        EXPECT_FALSE(target.isValid());
        guard->moveTo(target);
    };
    QSignalSpy rows(&list, &QListWidget::currentRowChanged);
    list.setCurrentRow(3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(list.currentRow(), 0);
    EXPECT_EQ(rows.count(), 0);
}

// A tree widget under the guard still tells its item signals once per move
// and knows its items' selected state; its expand marks open nodes without
// a question, and Left from a child to its parent is asked about.
TEST(SelectionGuard, TreeWidgetKeepsItsItemSignalsAndExpandMarks)
{
    testing_support::ScriptedSeam seam;
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    auto *first = new QTreeWidgetItem(&tree, QStringList{"First"});
    auto *child = new QTreeWidgetItem(first, QStringList{"Child"});
    auto *second = new QTreeWidgetItem(&tree, QStringList{"Second"});
    new QTreeWidgetItem(second, QStringList{"Grandchild"});
    bool changed = false;
    auto *guard = new kit::SelectionGuard(&tree);
    guard->mustAsk = [&] { return changed; };
    guard->ask = [&](const QPersistentModelIndex &target) {
        if (platform::msgBox(QStringLiteral("Update Changes?"), platform::vbYesNo) == platform::vbNo) {
            changed = false;
            guard->moveTo(target);
        }
    };
    tree.resize(300, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy current(&tree, &QTreeWidget::currentItemChanged), selection(&tree, &QTreeWidget::itemSelectionChanged);

    tree.setCurrentItem(second);
    EXPECT_EQ(current.count(), 1);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_TRUE(second->isSelected());
    tree.setCurrentItem(first);
    EXPECT_EQ(current.count(), 2);
    EXPECT_EQ(selection.count(), 2);
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());

    // The expand mark of another node: it opens, nothing else happens.
    changed = true;
    const QRect row = tree.visualItemRect(second);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.left() - tree.indentation() / 2, row.center().y()));
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_TRUE(second->isExpanded());
    EXPECT_EQ(tree.currentItem(), first);

    // Into a child by code, then Left to its parent: asked, and No moves.
    changed = false;
    first->setExpanded(true);
    tree.setCurrentItem(child);
    EXPECT_TRUE(child->isSelected());
    EXPECT_FALSE(first->isSelected());
    changed = true;
    current.clear();
    seam.answer(platform::vbYes);   // any answer but No keeps the edits here
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_EQ(seam.prompts(), QStringList{"Update Changes?"});
    EXPECT_EQ(tree.currentItem(), child);
    EXPECT_EQ(current.count(), 0);
    seam.answer(platform::vbNo);
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_EQ(tree.currentItem(), first);
    EXPECT_EQ(current.count(), 1);
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(child->isSelected());
}

} // namespace
