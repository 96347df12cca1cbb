/*
 * Gives every panel its shared module, its permission text and its edit sections. Change and save
 * queries are passed on to each section. setControl loads the panel only once, and reload calls
 * reset before setControl to load it again.
 */
#include "panel.h"

#include "shared.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kit {

PanelBase::PanelBase(kit::SharedModule &module, QWidget *parent) : QWidget(parent), module_(module) {}

void PanelBase::setPermissions(const QVariant &perms)
{
    perms_ = perms.toString();
    // Every section refreshes its access before the panel's own onPermissions hook runs.
    for (EditSection *s : sections_) s->refreshAccess();
    onPermissions();
}

void PanelBase::connection(const db::ConnectionPtr &conn) { module_.setConnection(conn); }

QVariant PanelBase::setControl()
{
    // Once initialized_ is set, load is skipped; the result is always an empty QVariant.
    if (initialized_) return {};
    initialized_ = true;
    load();
    return {};
}

bool PanelBase::getChanged() const
{
    bool any = false;
    // getChanged is called first, so every section is asked even after one has reported a change.
    for (const EditSection *s : sections_) any = s->getChanged() || any;
    return any;
}

void PanelBase::SaveChanges()
{
    for (EditSection *s : sections_)
        if (s->getChanged()) s->saveChanges();
}

EditSection *PanelBase::addSection(QPushButton *save, EditSection::Captions captions)
{
    auto *s = new EditSection(*this, save, std::move(captions));
    addSection(s);
    return s;
}

void PanelBase::addSection(EditSection *section)
{
    Q_ASSERT(&section->panel() == this);
    sections_ << section;
}

void PanelBase::reload()
{
    reset();
    setControl();
}

void PanelBase::setTabOrder(const QList<QWidget *> &order)
{
    for (int i = 0; i < order.size(); ++i) {
        order.at(i)->setFocusPolicy(Qt::StrongFocus);
        // Links each widget to the one before it, giving a chain in list order.
        if (i > 0) QWidget::setTabOrder(order.at(i - 1), order.at(i));
    }
}

StandInPanel::StandInPanel(kit::SharedModule &module, const QString &text, QWidget *parent) : PanelBase(module, parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(text, this);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    layout->addWidget(note);
}

} // namespace kit
