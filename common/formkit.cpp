/*
 * Factory helpers that panels combine into their layouts. Labels and buttons are created under the
 * given parent when one is passed; form, inlineRow, columns and buttonRow return unparented
 * layouts for the caller to nest. page installs a vertical layout on the panel and, when a note or
 * heading is given, adds a top row with the note at the left and the heading at the right. columns
 * gives each part an equal share of the width and keeps it at the top of its column.
 */
#include "formkit.h"

#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace layout {

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f(QStringLiteral("Times New Roman"));
    // The family is replaced and the size is the label's default size times 2.2, so the heading
    // follows the application font.
    f.setPointSizeF(l->font().pointSizeF() * 2.2);   // 20 pt at the usual 9 pt desktop font
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QLabel *boldNote(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

QLabel *requiredNote(QWidget *parent) { return boldNote(QStringLiteral("* required field"), parent); }

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

QVBoxLayout *page(QWidget *panel, const QString &headingText, QLabel *note)
{
    auto *v = new QVBoxLayout(panel);
    // Without a heading or note no top row is added, and the panel's content starts at the top.
    if (!headingText.isEmpty() || note) {
        auto *top = new QHBoxLayout;
        if (note) top->addWidget(note, 0, Qt::AlignLeft | Qt::AlignBottom);
        top->addStretch(1);
        if (!headingText.isEmpty()) top->addWidget(heading(headingText, panel), 0, Qt::AlignRight);
        v->addLayout(top);
    }
    return v;
}

QFormLayout *form()
{
    auto *f = new QFormLayout;
    f->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    f->setRowWrapPolicy(QFormLayout::DontWrapRows);
    f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return f;
}

QLabel *row(QFormLayout *form, const QString &captionText, QWidget *field)
{
    // Created without a parent; addRow reparents it to the form's widget.
    auto *l = new QLabel(captionText);
    l->setBuddy(field);
    form->addRow(l, field);
    return l;
}

QHBoxLayout *inlineRow(const QList<QWidget *> &widgets)
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets) h->addWidget(w);
    return h;
}

QGroupBox *group(const QString &title, QLayout *content, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    g->setLayout(content);
    return g;
}

QHBoxLayout *columns(const QList<QLayout *> &parts)
{
    auto *h = new QHBoxLayout;
    for (QLayout *p : parts) {
        auto *holder = new QVBoxLayout;
        holder->addLayout(p);
        // The stretch under each part keeps it top-aligned, and the stretch factor 1 gives the
        // columns equal widths.
        holder->addStretch(1);
        h->addLayout(holder, 1);
    }
    return h;
}

QHBoxLayout *buttonRow(const QList<QWidget *> &buttons)
{
    auto *h = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge.
    h->addStretch(1);
    for (QWidget *b : buttons) h->addWidget(b);
    return h;
}

void fitText(QLineEdit *field, const QString &sample)
{
    const QFontMetrics fm(field->font());
    // Room for the frame and the text margins on both sides.
    const int frame = 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    // E.g. a sample 100 px wide with a frame width of 2 gives 100 + 4 + 12 = 116 px.
    field->setMinimumWidth(fm.horizontalAdvance(sample) + frame + 12);
}

} // namespace layout
