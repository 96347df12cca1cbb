#pragma once
// Layout helpers: panels keep their designed arrangement (order, groups, rows,
// columns) with Qt layouts that grow with the window and the font. Nothing is
// placed at fixed coordinates.
//
//   auto *page = layout::page(this, QStringLiteral("Company"));   // heading row
//   auto *form = layout::form();
//   layout::row(form, QStringLiteral("&Name *"), name);
//   page->addLayout(layout::columns({form, logoColumn}));
//   page->addLayout(layout::buttonRow({reports, newButton, save}));
#include <QList>
#include <QString>

class QBoxLayout;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace layout {

// The large centred title every panel carries.
QLabel *heading(const QString &text, QWidget *parent = nullptr);
// A bold note such as "* required field".
QLabel *boldNote(const QString &text, QWidget *parent = nullptr);
QLabel *requiredNote(QWidget *parent = nullptr);
// A caption for a field (its buddy, so an & mnemonic moves there).
QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent = nullptr);
// A push button with its object name.
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent = nullptr);

// The panel's top layout: the heading (when given) across the top, then
// whatever the panel adds. An optional note sits left of the heading.
QVBoxLayout *page(QWidget *panel, const QString &headingText = QString(), QLabel *note = nullptr);
// Caption left, field right; fields grow with the width.
QFormLayout *form();
// Adds "caption: field" to the form, the caption as the field's buddy.
QLabel *row(QFormLayout *form, const QString &captionText, QWidget *field);
// Several widgets on one row of a form (State and Zip side by side).
QHBoxLayout *inlineRow(const QList<QWidget *> &widgets);
// A titled frame around the layout.
QGroupBox *group(const QString &title, QLayout *content, QWidget *parent = nullptr);
// Layouts side by side (columns of a panel), each top-aligned.
QHBoxLayout *columns(const QList<QLayout *> &parts);
// Buttons right-aligned on one row, in the order given.
QHBoxLayout *buttonRow(const QList<QWidget *> &buttons);
// A field wide enough for the sample text at the current font ("(217) 555-0100").
void fitText(QLineEdit *field, const QString &sample);
// Characters of room for a person's full name, and for a long company name,
// address, e-mail or web address.
constexpr int kPersonName = 30;
constexpr int kLongValue = 45;
// A field wide enough for the values it holds, so a squeezed layout never cuts
// them: a masked field for its mask, another for as much as it may hold up to
// `chars` (0: an ordinary name or code).
void fitLength(QLineEdit *field, int chars = 0);
// A list, combo box or tree wide enough for its longest entry (up to a long
// name); depth counts a tree's indentation. The width only grows, so the
// layout stands still while a search narrows the list.
void fitEntries(QWidget *list, const QStringList &texts, int depth = 0);
// The same for a list, and whether its entries are oneLineEntries then.
bool fitOneLineEntries(QListView *list, const QStringList &texts);
// Whether each text is one plain line in the list's font (no line break or
// other control character, no character the font lacks) that stays within
// the list at its narrowest: entries the view may size all alike, as one
// measured entry, without changing how any of them shows.
bool oneLineEntries(QListView *list, const QStringList &texts);
// Entries about to join a list that sizes all its entries as one (uniform
// item sizes): when they are not oneLineEntries, it measures each again.
void admitEntries(QListView *list, const QStringList &texts);
// The same for every node of a tree, each at its depth.
void fitTree(QTreeWidget *tree);

} // namespace layout
