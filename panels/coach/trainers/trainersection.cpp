/*
 * Builds a section's group box, with a grid of label and field rows above a right-aligned button,
 * and routes the button's clicks through the section's open or locked mode. Subclasses supply
 * lockFields and save. addRow and ordered collect the tab order, and watch ties field edits to the
 * panel's changed flag.
 */
#include "trainersection.h"

#include "trainerpanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace coach {

namespace {
const QString kEdit = QStringLiteral("Edit");
const QString kSave = QStringLiteral("Save");
} // namespace

TrainerSection::TrainerSection(TrainerPanel &panel, const QString &name, const QString &caption,
                               const QString &buttonCaption, bool toggles)
    : QObject(&panel), panel_(panel), name_(name), frame_(new QGroupBox(caption)), grid_(new QGridLayout),
      button_(new QPushButton(buttonCaption)), toggles_(toggles)
{
    frame_->setObjectName(name + QStringLiteral("Frame"));
    auto *box = new QVBoxLayout(frame_);
    box->addLayout(grid_);
    box->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button_);
    box->addLayout(row);
    // open_ starts false, so a toggling section starts with Edit, and a section that doesn't
    // toggle keeps buttonCaption.
    if (toggles_) button_->setText(kEdit);
    connect(button_, &QPushButton::clicked, this, [this] { click(); });
}

void TrainerSection::setOpen(bool open)
{
    open_ = open;
    if (toggles_) button_->setText(open ? kSave : kEdit);
    lockFields(!open);
}

void TrainerSection::click()
{
    if (!toggles_) {
        save();
        return;
    }
    // A locked section's click calls the panel's SetEditMode with false, and an open, unchanged
    // one calls it with true. Only an open section with changes saves.
    if (!open_) {
        panel_.SetEditMode(false, this);
        return;
    }
    if (!panel_.isChanged()) {
        panel_.SetEditMode(true, this);
        return;
    }
    save();
}

void TrainerSection::saveOnRequest()
{
    if (!toggles_) {
        // A section that doesn't toggle saves only while it is open and its button is enabled;
        // otherwise the request does nothing.
        if (open_ && button_->isEnabled()) save();
        return;
    }
    // open_ is read again after the first click, since that click goes through the panel and the
    // section may be open afterwards; the second click then saves, or calls SetEditMode when
    // nothing changed.
    if (!open_) click();
    if (open_) click();
}

void TrainerSection::addRow(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span,
                            QWidget *holder)
{
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    // With a holder, the holder takes the cell, while the field itself stays the label's buddy and
    // joins the tab order.
    grid->addWidget(holder ? holder : field, row, column + 1, 1, span);
    order_ << field;
    if (field->accessibleName().isEmpty()) {
        QString name = caption;
        // The mnemonic marker is dropped, so "Tr&ainer Id" becomes "Trainer Id"; an accessible
        // name set earlier is kept.
        name.remove(QLatin1Char('&'));
        field->setAccessibleName(name.trimmed());
    }
}

QList<QWidget *> TrainerSection::tabOrder() const
{
    return order_ + QList<QWidget *>{button_};
}

void TrainerSection::watch(QWidget *field)
{
    auto mark = [this] { panel_.MarkChanged(); };
    // Only these three widget types are watched; any other field gets no connection.
    if (auto *w = qobject_cast<QLineEdit *>(field)) connect(w, &QLineEdit::textChanged, this, mark);
    else if (auto *w = qobject_cast<QPlainTextEdit *>(field)) connect(w, &QPlainTextEdit::textChanged, this, mark);
    else if (auto *w = qobject_cast<QCheckBox *>(field)) connect(w, &QCheckBox::toggled, this, mark);
}

} // namespace coach
