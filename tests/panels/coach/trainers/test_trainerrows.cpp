// A trainer tree's rows: drawn from text shaped once, they look exactly as
// the style draws them, in every state a person brings the tree into
// (companies opened, a node clicked, the tree locked for an edit, the window
// left), and the rows that can be drawn that way are.
#include "common/rowpainter.h"
#include "panels/coach/trainers/trainertree.h"
#include "tests/support/viewlook.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QStringList kTexts = {
    QStringLiteral("Acme Training"),
    QStringLiteral("Smith, John A"),
    QStringLiteral("Ölçer, Zoë "),
    QStringLiteral("Ψαράς, Νίκος"),
    QStringLiteral("כהן, דוד"),
    QStringLiteral("مريم, علي"),
    QStringLiteral("山田, 太郎"),
    QStringLiteral("  blanks around  "),
    QStringLiteral("office ffl, AVATAR To"),
    QStringLiteral("Rene\u0301e, combining"),
    QStringLiteral("\U0001F600 smile"),
    QStringLiteral("two\nlines"),
    QStringLiteral("a\ttab"),
    QStringLiteral("Forklift Operation and Safe Loading of Pallets on Narrow Aisle Racking, a long one"),
};

// A tree as a trainer tab shows it: beside a field that may hold the focus,
// companies with their trainers, each trainer with its qualifications.
struct Host {
    QWidget window;
    QLineEdit *field = new QLineEdit;
    coach::TrainerTree *tree = new coach::TrainerTree;

    explicit Host(bool byStyle)
    {
        if (byStyle) tree->setItemDelegate(new QStyledItemDelegate(tree));
        auto *row = new QHBoxLayout(&window);
        row->addWidget(field);
        row->addWidget(tree);
        int n = 0;
        for (int c = 0; c < 40; ++c) {
            QTreeWidgetItem *company =
                tree->addCompany(QString::number(c), c < kTexts.size() ? kTexts.at(c) : QStringLiteral("Company %1").arg(c));
            for (int t = 0; t < 3; ++t, ++n) {
                QTreeWidgetItem *trainer = tree->addTrainer(company, QString::number(n), kTexts.at(n % kTexts.size()));
                for (int q = 0; q < 2; ++q)
                    tree->addQualification(trainer, QString::number(q), kTexts.at((n + q + 5) % kTexts.size()));
            }
        }
        tree->commit();
    }
    keyed::RowPainter *rows() const { return qobject_cast<keyed::RowPainter *>(tree->itemDelegate()); }
};

// Clicks the node's row as a person does.
void clickNode(Host &h, QTreeWidgetItem *node)
{
    h.tree->scrollToItem(node);
    QTest::mouseClick(h.tree->viewport(), Qt::LeftButton, {}, h.tree->visualItemRect(node).center());
    QApplication::processEvents();
}

// Opens the node by its row and the right arrow key.
void openNode(Host &h, QTreeWidgetItem *node)
{
    clickNode(h, node);
    QTest::keyClick(h.tree, Qt::Key_Right);
    QApplication::processEvents();
    EXPECT_TRUE(node->isExpanded());
}

using Case = testing_support::ViewLook<Host, 260>;

QImage looked(Host &h, const Case &c) { return testing_support::lookOf(h, h.window, h.tree, h.field, c); }

// Opens the first companies and a trainer of each, then goes back to the field.
void openSome(Host &h)
{
    for (int c = 0; c < 3; ++c) {
        QTreeWidgetItem *company = h.tree->topLevelItem(c);
        openNode(h, company);
        openNode(h, company->child(c % company->childCount()));
    }
    QTest::mouseClick(h.field, Qt::LeftButton);
}

} // namespace

TEST(TrainerRows, LookExactlyAsTheStyleDrawsThem)
{
    auto pointSize = [](qreal pt) { return [pt](QFont &f) { f.setPointSizeF(pt); }; };
    const QList<Case> cases = {
        {"as opened", {}},
        {"companies and trainers opened", {}, 260, false, false, false, openSome},
        {"12 pt, opened", pointSize(12), 260, false, false, false, openSome},
        {"italic serif", [](QFont &f) { f.setFamily(QStringLiteral("DejaVu Serif")), f.setItalic(true); }},
        {"underlined", [](QFont &f) { f.setUnderline(true); }},
        {"narrow: long nodes cut short", {}, 120, false, false, false, openSome},
        {"alternating rows", {}, 260, true, false, false, openSome},
        {"a trainer clicked", {}, 260, false, false, false,
         [](Host &h) {
             openNode(h, h.tree->topLevelItem(1));
             clickNode(h, h.tree->topLevelItem(1)->child(1));
         }},
        {"a qualification clicked, focus back in the field", {}, 260, false, false, false,
         [](Host &h) {
             openSome(h);
             clickNode(h, h.tree->topLevelItem(0)->child(0)->child(1));
             QTest::mouseClick(h.field, Qt::LeftButton);
         }},
        {"a company clicked, locked for an edit", pointSize(12), 260, false, true, false,
         [](Host &h) { clickNode(h, h.tree->topLevelItem(2)); }},
        {"a node clicked, window left", {}, 260, false, false, true,
         [](Host &h) { openNode(h, h.tree->topLevelItem(0)); }},
        {"paged down by keys", {}, 260, false, false, false,
         [](Host &h) {
             openSome(h);
             clickNode(h, h.tree->topLevelItem(0));
             QTest::keyClick(h.tree, Qt::Key_PageDown);
             QTest::keyClick(h.tree, Qt::Key_PageDown);
         }},
        {"scrolled by the scroll bar, 12 pt", pointSize(12), 260, true, false, false,
         [](Host &h) {
             QScrollBar *bar = h.tree->verticalScrollBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
         }},
        {"twice the pixels", {}, 260, false, false, false, openSome, 2},
        {"one and a half times the pixels, 12 pt", pointSize(12), 260, false, false, false, openSome, 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Host shaped(false), styled(true);
        ASSERT_NE(shaped.rows(), nullptr);
        const QImage a = looked(shaped, c), b = looked(styled, c);
        ASSERT_FALSE(a.isNull());
        EXPECT_TRUE(a == b);
    }
}

// As a tab opens (nothing chosen by the user, the focus elsewhere) every row
// of plain one-line text is drawn from its shaped text, not by the style;
// once a node is clicked, that one goes to the style.
TEST(TrainerRows, PlainRowsAreNotLeftToTheStyle)
{
    Host h(false);
    h.tree->clearNodes();
    for (int c = 0; c < 60; ++c) {
        QTreeWidgetItem *company = h.tree->addCompany(QString::number(c), QStringLiteral("Company %1").arg(c));
        QTreeWidgetItem *trainer = h.tree->addTrainer(company, QString::number(c), QStringLiteral("Trainer %1").arg(c));
        h.tree->addQualification(trainer, QString::number(c), QStringLiteral("Procedure %1").arg(c));
    }
    h.tree->commit();
    ASSERT_NE(h.rows(), nullptr);
    h.window.resize(500, 700);
    testing_support::activate(&h.window);
    h.field->setFocus();
    QApplication::processEvents();
    openNode(h, h.tree->topLevelItem(0));
    openNode(h, h.tree->topLevelItem(0)->child(0));
    QTest::mouseClick(h.field, Qt::LeftButton);
    QApplication::processEvents();
    const int before = h.rows()->styledRows();
    h.tree->grab();
    EXPECT_EQ(h.rows()->styledRows(), before + 1);   // the node chosen
    clickNode(h, h.tree->topLevelItem(3));
    const int clicked = h.rows()->styledRows();
    h.tree->grab();
    EXPECT_EQ(h.rows()->styledRows(), clicked + 1);
}
