/*
 * Builds one section's frame: the fields' grid above a stretch, with the button right-aligned
 * below, and a kit edit section that drives the button and the locking. addRow places label and
 * field pairs and records the tab order that tabOrder returns, with the button last. unpick clears
 * a pick list's highlight once the click that set it is over.
 */
#include "trainersection.h"

#include "trainerpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace training {

namespace {
kit::SectionCaptions captionsFor(bool toggles, const QString &buttonCaption)
{
    // A toggling section passes empty captions; a fixed one passes its own caption twice, so its
    // button text never changes.
    if (toggles) return {};
    return {buttonCaption, buttonCaption};
}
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
    edit_ = new kit::EditSection(panel, button_, captionsFor(toggles, buttonCaption));
    // Only a non-toggling section saves when nothing was changed.
    edit_->setSavesUnchanged(!toggles);
    // Every lock or unlock is passed on to the panel.
    edit_->onLock = [this](bool locked) { panel_.sectionLocked(locked); };
}

void TrainerSection::addRow(QGridLayout *grid, int row, int column, const QString &caption, QWidget *field, int span,
                            QWidget *holder)
{
    auto *label = new QLabel(caption);
    label->setBuddy(field);
    grid->addWidget(label, row, column);
    grid->addWidget(holder ? holder : field, row, column + 1, 1, span);
    order_ << field;
    // An accessible name set earlier is kept; otherwise the caption is used without its '&' and
    // outer spaces, so "Active F&rom" gives "Active From".
    if (field->accessibleName().isEmpty()) {
        QString name = caption;
        name.remove(QLatin1Char('&'));
        field->setAccessibleName(name.trimmed());
    }
}

QList<QWidget *> TrainerSection::tabOrder() const
{
    return order_ + QList<QWidget *>{button_};
}

void TrainerSection::unpick(QListWidget *list, int row, const QString &pickedKey)
{
    // Once the click is over (its press would select the entry again): the
    // entry is no longer highlighted, and a click on it reads it again.
    QMetaObject::invokeMethod(
        this,
        [list, row, &pickedKey] {
            // Nothing is undone if the current row has moved elsewhere or a key was picked in the
            // meantime.
            if (list->currentRow() != row || !pickedKey.isEmpty()) return;
            // Signals are blocked so that clearing the row emits no change for a handler to act
            // on.
            const QSignalBlocker block(list);
            list->setCurrentRow(-1);
            list->clearSelection();
        },
        Qt::QueuedConnection);
}

} // namespace training
