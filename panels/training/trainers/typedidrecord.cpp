#include "typedidrecord.h"

#include "kit/shared.h"
#include "kit/typinglimit.h"
#include "trainerpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace training {

namespace {
// A typed id: the part after the prefix of a stored one.
constexpr int kTypedIdLength = 6;
// A trainer id is one across the kinds: qualifications and training records
// name the trainer by it alone.
const QString kSameId = QStringLiteral(
    "SELECT TrainerID FROM tblTrainersExternal WHERE trim(TrainerID) = trim(?) COLLATE NOCASE "
    "UNION ALL SELECT TrainerID FROM tblTrainersOther WHERE trim(TrainerID) = trim(?) COLLATE NOCASE "
    "UNION ALL SELECT TrainerID FROM tblTrainersInternal WHERE trim(TrainerID) = trim(?) COLLATE NOCASE");
const QString kCompanyGone = QStringLiteral("This company was removed elsewhere, so the trainer was not saved.");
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
    lock(id_, kit::Lock::Key);   // typed once, when the trainer is added
}

QString TypedIdRecord::idText() const { return id_->text(); }

QString TypedIdRecord::typedId(const QString &prefix) const { return prefix + id_->text().trimmed(); }

bool TypedIdRecord::companyStored(qlonglong companyId)
{
    return kit::stillStored(panel_.module(), QStringLiteral("tblTrainerCompany"), QStringLiteral("CompanyId"),
                           companyId, kCompanyGone);
}

bool TypedIdRecord::insertIfFree(const QString &table, const QString &id, qlonglong companyId,
                                 const db::ColumnValues &row, const QString &taken)
{
    kit::SharedModule &module = panel_.module();
    bool clash = false;
    QString stored;
    // Checked and written in one unit: a second program adding the same id
    // meanwhile waits for this one, then finds it; one removing the company
    // waits, or is seen by it.
    const bool ok = kit::inTransaction(module, [&] {
        if (!companyStored(companyId)) return false;
        const db::RecordsetPtr rs = module.OpenRecordset(kSameId, {id, id, id});
        if (!db::isOpen(rs)) return false;   // reported
        if (db::hasRow(rs)) {
            clash = true;
            stored = rs->field(0).toString();
            return false;
        }
        return kit::run(module, db::insertInto(table, row));
    });
    if (clash) {
        module.ShowMessage(taken.arg(stored), QString(), 64);
        id_->setFocus();
    }
    return ok;
}

bool TypedIdRecord::updateUnderCompany(const QString &table, const db::ColumnChanges &changes,
                                       const db::ColumnValues &key, qlonglong companyId)
{
    if (changes.isEmpty()) return true;   // typed and typed back: nothing is written
    kit::SharedModule &module = panel_.module();
    return kit::inTransaction(module, [&] { return companyStored(companyId) && kit::writeChanges(module, table, changes, key); });
}

void TypedIdRecord::showAdding(bool adding)
{
    adding_ = adding;
    id_->setEnabled(adding);
    prefix_->setVisible(adding);
    // A stored id is shown whole; only a typed one is held to its length.
    kit::limitTyping(id_, adding ? kTypedIdLength : 0);
}

} // namespace training
