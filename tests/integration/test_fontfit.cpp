// Every registered container, opened by its ProgID at a 12 pt font with every
// tab and sub-tab shown in turn: no label, check box or button may have a text
// wider than itself. A library registered in e2efixture.h is covered as soon
// as it is there; nothing needs adding here.
#include "e2efixture.h"

#include "common/progids.h"
#include "platform/registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>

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

    int containers = 0;
    for (const QString &progId : {progids::kCompany, progids::kAdmin, progids::kEmployees, progids::kProcedures,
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
        e2e::forEachPage(w, [&](const QString &page) {
            int checked = 0;
            const QStringList cut = cutTexts(w, &checked);
            EXPECT_GT(checked, 0) << page.toStdString();
            EXPECT_TRUE(cut.isEmpty()) << page.toStdString() << ":\n  "
                                       << cut.join(QStringLiteral("\n  ")).toStdString();
        });
    }
    EXPECT_GE(containers, 2);
    QApplication::setFont(before);
}

} // namespace
