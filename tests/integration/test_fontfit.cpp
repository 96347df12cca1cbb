// Every registered container, opened by its ProgID at a 12 pt font with every
// tab and sub-tab shown in turn: no label, check box or button may have a text
// wider than itself. A library registered in e2efixture.h is covered as soon
// as it is there; nothing needs adding here.
#include "e2efixture.h"
#include "longvalues.h"
#include "trainingmodes.h"

#include "kit/progids.h"
#include "platform/registry.h"

#include "shell/canvas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace {

// The text a widget shows, without its & mnemonics, line by line.
QStringList shownLines(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.split(QLatin1Char('\n'));
}

int widest(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : shownLines(text)) w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

// Texts cut short on the page now shown: "Caption" (needs N px, has M).
// *checked counts the texts looked at.
QStringList cutTexts(QWidget *root, int *checked)
{
    QStringList cut;
    auto report = [&](QWidget *w, const QString &text, int need, int have) {
        ++*checked;
        if (need > have)
            cut << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(need).arg(have);
    };
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (!l->isVisible() || l->text().isEmpty() || l->textFormat() == Qt::RichText) continue;
        const QRect r = l->contentsRect();
        if (l->wordWrap())
            report(l, l->text(), l->heightForWidth(r.width()), r.height());
        else
            report(l, l->text(), widest(l->fontMetrics(), l->text()), r.width());
    }
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->text().isEmpty()) continue;
        // A check box needs its indicator as well; a push button its frame.
        const int need = qobject_cast<QCheckBox *>(b) ? b->sizeHint().width()
                                                      : widest(b->fontMetrics(), b->text()) + 8;
        report(b, b->text(), need, b->width());
    }
    return cut;
}

// Space a view gives its entry: the entry's cell, clipped to what the viewport
// shows when the view has one column a person cannot widen.
int roomFor(QAbstractItemView *view, const QModelIndex &index)
{
    QRect r = view->visualRect(index);
    if (!qobject_cast<QTableView *>(view)) r.setRight(qMin(r.right(), view->viewport()->width() - 1));
    return r.width();
}

// Stored values shown cut on the page now shown: list and tree entries, every
// entry of a combo box (each can be picked and then shows in it) and the text
// of each line edit. Trees are opened so their records show.
QStringList cutValues(QWidget *root, int *checked)
{
    QStringList cut;
    auto report = [&](QWidget *w, const QString &text, int need, int have) {
        ++*checked;
        if (need > have)
            cut << QStringLiteral("%1 %2 \"%3\" needs %4 px, has %5")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
                       .arg(need).arg(have);
    };
    for (QAbstractItemView *v : root->findChildren<QAbstractItemView *>()) {
        if (!v->isVisible() || !v->model() || v->window() != root->window()) continue;
        if (auto *tree = qobject_cast<QTreeView *>(v)) tree->expandAll();
        QApplication::processEvents();
        const QFontMetrics fm(v->font());
        std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int r = 0; r < v->model()->rowCount(parent); ++r) {
                for (int c = 0; c < v->model()->columnCount(parent); ++c) {
                    const QModelIndex i = v->model()->index(r, c, parent);
                    const QString text = i.data().toString();
                    if (text.isEmpty() || v->visualRect(i).isEmpty()) continue;
                    if (auto *t = qobject_cast<QTableView *>(v); t && t->isColumnHidden(c)) continue;
                    // The text beside its icon or check mark, with the cell's margins.
                    int extra = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1);
                    if (!i.data(Qt::DecorationRole).isNull()) extra += v->iconSize().width() + 4;
                    if (!i.data(Qt::CheckStateRole).isNull()) extra += 20;
                    report(v, text, fm.horizontalAdvance(text) + extra, roomFor(v, i));
                }
                walk(v->model()->index(r, 0, parent));
            }
        };
        walk(QModelIndex());
    }
    for (QComboBox *c : root->findChildren<QComboBox *>()) {
        if (!c->isVisible()) continue;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        const int have = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
        for (int i = 0; i < c->count(); ++i)
            report(c, c->itemText(i), c->fontMetrics().horizontalAdvance(c->itemText(i)) + 4, have);
    }
    for (QLineEdit *e : root->findChildren<QLineEdit *>()) {
        if (!e->isVisible() || e->text().isEmpty() || qobject_cast<QComboBox *>(e->parentWidget())) continue;
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        r = r.marginsRemoved(e->textMargins());
        // The field keeps two pixels each side of its text and one for the cursor.
        report(e, e->text(), e->fontMetrics().horizontalAdvance(e->text()) + 1, r.width() - 4);
    }
    return cut;
}

class FontFit : public e2e::EndToEnd {};

TEST_F(FontFit, EveryPanelShowsItsTextsWholeAtTwelvePoints)
{
    const QFont before = QApplication::font();
    QFont big = before;
    big.setPointSize(12);
    QApplication::setFont(big);

    const QString file = dir.filePath(QStringLiteral("fit.mde"));
    ASSERT_TRUE(testing_support::copyTemplate(file, e2e::kDboPassword));
    db::ConnectionPtr conn = db::Connection::open(file, nullptr);
    ASSERT_TRUE(conn);
    ASSERT_NO_FATAL_FAILURE(e2e::seedLongValues(*conn));

    int containers = 0;
    for (const QString &progId : {progids::kCompany, progids::kUsers, progids::kEmployees, progids::kProcedures,
                                  progids::kTraining}) {
        if (!platform::ClassRegistry::instance().has(progId)) continue;
        SCOPED_TRACE(progId.toStdString());
        ++containers;
        std::unique_ptr<QObject> obj(platform::ClassRegistry::instance().create(progId));
        auto *w = qobject_cast<QWidget *>(obj.get());
        ASSERT_TRUE(w);
        platform::late::put(w, "connection", QVariant::fromValue(conn));
        platform::late::put(w, "User", QStringLiteral("dbo"));
        // The designed size of a container, or what its layouts need at this font.
        w->resize(w->minimumSizeHint().expandedTo(QSize(782, 534)));
        w->show();
        const auto check = [&](const QString &page) {
            int checked = 0, values = 0;
            const QStringList cut = cutTexts(w, &checked) + cutValues(w, &values);
            EXPECT_GT(checked, 0) << page.toStdString();
            EXPECT_GT(values, 0) << page.toStdString();
            EXPECT_TRUE(cut.isEmpty()) << page.toStdString() << ":\n  "
                                       << cut.join(QStringLiteral("\n  ")).toStdString();
        };
        e2e::forEveryPage(w, check);
    }
    EXPECT_GE(containers, 2);
    QApplication::setFont(before);
}

// The real main window made small: the panel keeps the room its texts and
// values need and the window scrolls to it instead of squeezing them.
TEST_F(FontFit, ASmallWindowScrollsRatherThanCutting)
{
    install();
    ASSERT_NO_FATAL_FAILURE(seedDemo(e2e::seedLongValues));
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    desktop->show();
    desktop->resize(640, 480);
    QApplication::processEvents();
    const int modules = forEachModule([&](const char *, QWidget *w) {
        QApplication::processEvents();
        const auto check = [&](const QString &page) {
            // A page read when first shown grows its lists; the window follows
            // once the layouts up to the canvas have taken the new minimum.
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            int checked = 0, values = 0;
            const QStringList cut = cutTexts(w, &checked) + cutValues(w, &values);
            EXPECT_TRUE(cut.isEmpty()) << page.toStdString() << ":\n  "
                                       << cut.join(QStringLiteral("\n  ")).toStdString();
        };
        e2e::forEveryPage(w, check);
    });
    EXPECT_GE(modules, 2);
}

} // namespace
namespace {

// Room for whole values must not cost the usual window a sideways scroll.
TEST_F(FontFit, TheWindowAsFirstShownNeedsNoSidewaysScroll)
{
    install();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    desktop->show();
    forEachModule([&](const char *, QWidget *w) {
        e2e::forEachPage(w, [&](const QString &page) {
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            EXPECT_LE(w->minimumSizeHint().width(), desktop->canvasView()->viewport()->width()) << page.toStdString();
        });
    });
}

} // namespace
