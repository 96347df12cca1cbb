#include "typedidrecord.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace coach {

namespace {
// A typed id: the part after the prefix of a stored one.
constexpr int kTypedIdLength = 6;
} // namespace

TypedIdRecord::TypedIdRecord(TrainerPanel &panel)
    : TrainerRecord(panel), id_(new QLineEdit), prefix_(new QLabel(QStringLiteral("Ext_")))
{
    QFont bold = prefix_->font();
    bold.setBold(true);
    prefix_->setFont(bold);
    prefix_->setObjectName(QStringLiteral("ext"));
    id_->setObjectName(QStringLiteral("empEmployeeid"));
    auto *idRow = new QWidget;
    auto *idLayout = new QHBoxLayout(idRow);
    idLayout->setContentsMargins(0, 0, 0, 0);
    idLayout->addWidget(prefix_);
    idLayout->addWidget(id_, 1);
    addRow(grid(), 0, 0, QStringLiteral("Tr&ainer Id"), id_, 1, idRow);
    lock(id_, panels::Lock::Key);   // typed once, when the trainer is added
}

QString TypedIdRecord::idText() const { return id_->text(); }

void TypedIdRecord::showAdding(bool adding)
{
    adding_ = adding;
    id_->setEnabled(adding);
    prefix_->setVisible(adding);
    // A stored id is shown whole; only a typed one is held to its length.
    id_->setMaxLength(adding ? kTypedIdLength : 32767);
}

} // namespace coach
