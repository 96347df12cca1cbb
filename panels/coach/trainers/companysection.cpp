#include "companysection.h"

#include "common/boundwrite.h"
#include "common/formkit.h"
#include "common/shared.h"
#include "common/valuerules.h"
#include "platform/maskededit.h"
#include "trainerpanel.h"
#include "trainertree.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace coach {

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

// A masked field is set and read through its own members: the telephone
// fields keep their literals and prompts.
void setFieldText(QLineEdit *e, const QString &text)
{
    if (auto *m = qobject_cast<platform::MaskedEdit *>(e)) m->setText(text);
    else e->setText(text);
}

QString fieldText(const QLineEdit *e)
{
    // An empty telephone field is an empty text, not its prompts (nor null).
    if (auto *m = qobject_cast<const platform::MaskedEdit *>(e)) return m->isEmpty() ? QStringLiteral("") : m->text();
    return e->text();
}

} // namespace

CompanySection::CompanySection(TrainerPanel &panel)
    : TrainerSection(panel, QStringLiteral("Company"), QStringLiteral("Company Information"), QString(), true)
{
    button()->setObjectName(QStringLiteral("Save"));
    int row = 0;
    for (const Column &c : kColumns) {
        QLineEdit *e;
        if (c.maxLength == 0) {
            auto *m = new platform::MaskedEdit(kPhoneMask);
            (QLatin1String(c.control) == QLatin1String("Phone") ? phone_ : fax_) = m;
            e = m;
        } else {
            e = new QLineEdit;
            e->setMaxLength(c.maxLength);
        }
        e->setObjectName(QString::fromLatin1(c.control));
        const QByteArray control(c.control);
        const bool long_ = control == "CoName" || control == "URL" || control.startsWith("Address");
        layout::fitLength(e, long_ ? layout::kLongValue : 0);
        if (c.caption) {
            addRow(grid(), row, 0, QString::fromLatin1(c.caption), e);
        } else {
            e->setAccessibleName(QStringLiteral("Address line %1").arg(QLatin1Char(c.control[7])));
            grid()->addWidget(e, row, 1);
            ordered(e);
        }
        ++row;
        fields_ << e;
        lock(e);
    }
    edit()->prepareNew = [this] { startNew(); };
    // The tree shows a company by its name: one of blanks only is none.
    edit()->validate = [this] {
        QLineEdit *name = fields_.first();
        if (!values::isBlank(name->text())) return true;
        panel_.module().ShowMessage(QStringLiteral("You must enter a CompanyName."), QString(), 0);
        name->setFocus();
        return false;
    };
    edit()->write = [this] { return write(); };
    edit()->saved = [this] {
        panel_.setSaved(true);
        panel_.reload(QString());
        panel_.setTreeTo(QLatin1Char('c') + savedId_);
        panel_.loadSelected();
    };
}

QLineEdit *CompanySection::field(const QString &name) const
{
    for (QLineEdit *e : fields_)
        if (e->objectName() == name) return e;
    return nullptr;
}

void CompanySection::clear()
{
    for (QLineEdit *e : fields_) setFieldText(e, QString());
    phone_->setText(phone_->emptyText());
    fax_->setText(fax_->emptyText());
    shown_.clear();
}

bool CompanySection::load(const QString &companyId)
{
    QStringList columns;
    for (const Column &c : kColumns) columns << QString::fromLatin1(c.column);
    const db::RecordsetPtr rs = db::open(
        panel_.module(), db::selectWhere(QStringLiteral("tblTrainerCompany"), columns, {{QStringLiteral("CompanyId"), companyId.toLongLong()}}));
    if (!db::hasRow(rs)) {
        clear();
        return false;
    }
    shown_.clear();
    for (int i = 0; i < fields_.size(); ++i) {
        QLineEdit *e = fields_.at(i);
        if (auto *m = qobject_cast<platform::MaskedEdit *>(e)) m->showStored(rs->field(i));
        else e->setText(db::TrimNull(rs->field(i)));
        shown_ << fieldText(e);
    }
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
    db::ColumnValues row;
    QString name;
    bool nameWritten = false;
    for (int i = 0; i < fields_.size(); ++i) {
        QString text = fieldText(fields_.at(i));   // telephone and fax with their mask, when filled
        // An update leaves every field the user did not change as it is stored.
        if (update && i < shown_.size() && text == shown_.at(i)) continue;
        if (fields_.at(i) == fields_.first()) {
            // The name tells the company apart: stored trimmed, and one name once.
            text = text.trimmed();
            name = text;
            nameWritten = true;
        }
        row.append({QString::fromLatin1(kColumns[i].column), text});
    }
    db::SharedModule &module = panel_.module();
    const QString table = QStringLiteral("tblTrainerCompany");
    QString companyId = update ? TrainerTree::companyIdOf(panel_.sectionNode()) : QString();
    const QVariant self = update ? QVariant(companyId.toLongLong()) : QVariant();
    bool clash = false;
    QString stored;
    // The name is checked in the unit that writes it: a second program
    // storing the same name meanwhile waits for this one, then finds it.
    const auto nameFree = [&] {
        if (!nameWritten) return true;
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
        ok = row.isEmpty()   // typed and typed back: nothing to store
             || db::inTransaction(module, [&] {
                    return nameFree()
                           && db::runOne(module, db::updateWhere(table, row,
                                                                 {{QStringLiteral("CompanyId"), self}}));
                });
    } else {
        ok = db::inTransaction(module, [&] {
            if (!nameFree() || !db::run(module, db::insertInto(table, row))) return false;
            // The new company is the one shown after the reload.
            companyId = db::lastInsertId(module).toString();
            return true;
        });
    }
    if (clash) {
        module.ShowMessage(QStringLiteral("The Company Name \"%1\" already exists. Please enter another one.")
                               .arg(stored),
                           QString(), 64);
        fields_.first()->setFocus();
    }
    savedId_ = companyId;
    return ok;   // refused: reported, and the typed values stay open for another try
}

} // namespace coach
