#include "companysection.h"

#include "kit/boundwrite.h"
#include "kit/fieldtable.h"
#include "kit/shared.h"
#include "kit/valuerules.h"
#include "platform/maskededit.h"
#include "trainerpanel.h"
#include "trainertree.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace training {

namespace {

struct Column {
    const char *control;
    const char *caption;   // nullptr: a further address line
    const char *column;
    int maxLength;         // 0: the masked telephone fields
};

const Column kColumns[] = {
    {"CoName", "Company &Name", "CompanyName", 255},
    {"Address1", "&Address", "Address1", 50},
    {"Address2", nullptr, "Address2", 50},
    {"Address3", nullptr, "Address3", 50},
    {"City", "Cit&y", "City", 50},
    {"State", "&State", "State", 12},
    {"zip", "&Zip", "Zip", 12},
    {"Phone", "&Phone", "Phone", 0},
    {"fax", "Fa&x", "Fax", 0},
    {"URL", "&URL", "URL", 255},
};

const QString kPhoneMask = QStringLiteral("(###) ###-####");

} // namespace

CompanySection::CompanySection(TrainerPanel &panel)
    : TrainerSection(panel, QStringLiteral("Company"), QStringLiteral("Company Information"), QString(), true)
{
    button()->setObjectName(QStringLiteral("Save"));
    using kit::FieldSpec;
    // The table makes each box; the section lays them out with their captions.
    QVector<FieldSpec> specs;
    for (const Column &c : kColumns) {
        const QByteArray control(c.control);
        FieldSpec spec(QString::fromLatin1(c.control), QString(), QString::fromLatin1(c.column), c.maxLength);
        if (control == "CoName" || control == "URL" || control.startsWith("Address")) spec.longValue();
        if (!c.caption) spec.accessible(QStringLiteral("Address line %1").arg(QLatin1Char(c.control[7])));
        if (c.maxLength == 0) {
            // An empty telephone field is an empty text, not its prompts (nor null).
            const bool phone = control == "Phone";
            spec.masked(kPhoneMask).storeAs([this, phone](const QString &) {
                return (phone ? phone_ : fax_)->storedValue();
            });
        } else if (control == "CoName") {
            // The name tells the company apart: stored without surrounding blanks.
            spec.storeAs([](const QString &t) { return QVariant(t.trimmed()); });
        }
        specs << spec;
    }
    fields_ = new kit::FieldTable(specs, frame());
    phone_ = qobject_cast<platform::MaskedEdit *>(fields_->widget(QStringLiteral("Phone")));
    fax_ = qobject_cast<platform::MaskedEdit *>(fields_->widget(QStringLiteral("fax")));
    int row = 0;
    for (const Column &c : kColumns) {
        QLineEdit *e = fields_->line(QString::fromLatin1(c.control));
        if (c.caption) {
            addRow(grid(), row, 0, QString::fromLatin1(c.caption), e);
        } else {
            grid()->addWidget(e, row, 1);
            ordered(e);
        }
        ++row;
        boxes_ << e;
        lock(e);
    }
    edit()->prepareNew = [this] { startNew(); };
    // The tree shows a company by its name: one of blanks only is none.
    edit()->validate = [this] {
        QLineEdit *name = boxes_.first();
        if (!values::isBlank(name->text())) return true;
        panel_.module().ShowMessage(QStringLiteral("You must enter a CompanyName."), QString(), 0);
        name->setFocus();
        return false;
    };
    edit()->write = [this] { return write(); };
    edit()->saved = [this] { panel_.companySaved(savedId_); };
}

QLineEdit *CompanySection::field(const QString &name) const
{
    for (QLineEdit *e : boxes_)
        if (e->objectName() == name) return e;
    return nullptr;
}

void CompanySection::clear()
{
    fields_->clear();   // nothing read: every box writes what it shows
    phone_->setText(phone_->emptyText());
    fax_->setText(fax_->emptyText());
}

bool CompanySection::load(const QString &companyId)
{
    const db::RecordsetPtr rs =
        kit::open(panel_.module(), db::selectWhere(QStringLiteral("tblTrainerCompany"), fields_->columns(),
                                                  {{QStringLiteral("CompanyId"), companyId.toLongLong()}}));
    clear();
    if (!db::hasRow(rs)) return false;
    fields_->show(*rs);
    saveMode_ = QStringLiteral("UPDATE");
    return true;
}

void CompanySection::startNew()
{
    clear();
    saveMode_ = QStringLiteral("INSERT");
}

bool CompanySection::write()
{
    const bool update = saveMode_ == QLatin1String("UPDATE");
    kit::SharedModule &module = panel_.module();
    const QString table = QStringLiteral("tblTrainerCompany");
    const QString nameColumn = QStringLiteral("CompanyName");
    // A stored company: only what the user changed, never over a change made
    // elsewhere. A new one: every field.
    const db::ColumnChanges changes = update ? fields_->changes() : db::ColumnChanges{};
    const db::ColumnValues row = update ? db::ColumnValues{} : fields_->values();
    QVariant name;
    for (const db::ColumnChange &c : changes)
        if (c.column == nameColumn) name = c.value;
    for (const db::ColumnValue &c : row)
        if (c.column == nameColumn) name = c.value;
    QString companyId = update ? TrainerTree::companyIdOf(panel_.sectionNode()) : QString();
    const QVariant self = update ? QVariant(companyId.toLongLong()) : QVariant();
    bool clash = false;
    QString stored;
    // The name is checked in the unit that writes it: a second program
    // storing the same name meanwhile waits for this one, then finds it.
    const auto nameFree = [&] {
        if (!name.isValid()) return true;
        const db::RecordsetPtr rs = module.OpenRecordset(
            QStringLiteral("SELECT CompanyName FROM tblTrainerCompany "
                           "WHERE trim(CompanyName) = trim(?) COLLATE NOCASE AND CompanyId IS NOT ?"),
            {name, self});
        if (!db::isOpen(rs)) return false;   // reported
        if (!db::hasRow(rs)) return true;
        clash = true;
        stored = rs->field(0).toString();
        return false;
    };
    bool ok;
    if (update) {
        ok = changes.isEmpty()   // typed and typed back: nothing to store
             || kit::inTransaction(module, [&] {
                    return nameFree()
                           && kit::writeChanges(module, table, changes, {{QStringLiteral("CompanyId"), self}});
                });
    } else {
        ok = kit::inTransaction(module, [&] {
            if (!nameFree() || !kit::run(module, db::insertInto(table, row))) return false;
            // The new company is the one shown after the reload.
            companyId = kit::lastInsertId(module).toString();
            return true;
        });
    }
    if (clash) {
        module.ShowMessage(QStringLiteral("The Company Name \"%1\" already exists. Please enter another one.")
                               .arg(stored),
                           QString(), 64);
        boxes_.first()->setFocus();
    }
    savedId_ = companyId;
    return ok;   // refused: reported, and the typed values stay open for another try
}

} // namespace training
