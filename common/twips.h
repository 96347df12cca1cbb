#pragma once
// The panels are laid out in twips, as designed; 15 twips make a pixel at 96 dpi.
#include <QFont>
#include <QLabel>
#include <QRect>

namespace layout {

constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return twips / kTwipsPerPixel; }
inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// The large centred title every panel carries.
inline QLabel *headingLabel(QWidget *parent, const QString &text, const QRect &r)
{
    auto *l = new QLabel(text, parent);
    l->setFont(QFont(QStringLiteral("Times New Roman"), 20));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(r);
    return l;
}

// A bold note such as "* required field".
inline QLabel *boldLabel(QWidget *parent, const QString &text, const QRect &r)
{
    auto *l = new QLabel(text, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setGeometry(r);
    return l;
}

} // namespace layout
