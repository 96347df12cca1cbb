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
class QPushButton;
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

} // namespace layout
