#include "companypanel.h"

#include "platform/dialogs.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace company {

namespace {

const QString kTable = QStringLiteral("tblCompany");
const QString kLogoColumn = QStringLiteral("logo");
// The logo frame's height: 1470 twips.
constexpr int kLogoMaxHeight = 98;

QVector<kit::FieldSpec> companyFields()
{
    using kit::FieldSpec;
    return {
        FieldSpec("CoName", "&Company Name *", "CompanyName", 255).longValue(),
        FieldSpec("Address1", "&Address", "Address1", 50).longValue(),
        FieldSpec("Address2", "", "Address2", 50).longValue().accessible("Address line 2"),
        FieldSpec("Address3", "", "Address3", 50).longValue().accessible("Address line 3"),
        FieldSpec("City", "C&ity", "City", 50),
        FieldSpec("State", "&State\\Prov", "State", 12),
        FieldSpec("zip", "&Zip\\Post Code", "Zip", 12),
        // Telephone and fax stay open while viewing and are stored as null when empty.
        FieldSpec("Phone", "&Phone", "Phone", 30).stayOpen().nullWhenEmpty(),
        FieldSpec("Fax", "Fa&x", "Fax", 30).stayOpen().nullWhenEmpty(),
        FieldSpec("URL", "&URL", "URL", 255).longValue(),
    };
}

} // namespace

CompanyPanel::CompanyPanel(kit::SharedModule &module, QWidget *parent) : PanelBase(module, parent)
{
    buildUi();
}

void CompanyPanel::buildUi()
{
    fields_ = new kit::FieldTable(companyFields(), this);
    logo_ = new kit::PictureField(kLogoMaxHeight, this);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setAccessibleName(QStringLiteral("Logo"));
    addLogo_ = layout::button(QStringLiteral("Add Logo"), QStringLiteral("cmdAddLogo"), this);
    removeLogo_ = layout::button(QStringLiteral("Remove Logo"), QStringLiteral("cmdRemoveLogo"), this);
    save_ = layout::button(QStringLiteral("Save"), QStringLiteral("Save"), this);
    for (const char *name : {"Phone", "Fax"}) layout::fitText(fields_->line(QLatin1String(name)), QStringLiteral("(217) 555-0100"));

    // Left: the address form (State and Zip share a row); right: the logo
    // with its buttons; Save at the bottom.
    auto *page = layout::page(this, QStringLiteral("Company"), layout::requiredNote());
    auto *form = layout::form();
    for (const char *name : {"CoName", "Address1", "Address2", "Address3", "City"}) fields_->addRow(form, QLatin1String(name));
    form->addRow(fields_->label(QStringLiteral("State")),
                 layout::inlineRow({fields_->widget(QStringLiteral("State")), fields_->label(QStringLiteral("zip")),
                                    fields_->widget(QStringLiteral("zip"))}));
    for (const char *name : {"Phone", "Fax", "URL"}) fields_->addRow(form, QLatin1String(name));
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Logo"), this));
    right->addWidget(logo_);
    right->addLayout(layout::buttonRow({addLogo_}));
    right->addLayout(layout::buttonRow({removeLogo_}));
    page->addLayout(layout::columns({form, right}), 1);
    page->addLayout(layout::buttonRow({save_}));

    QList<QWidget *> order = fields_->widgets();
    order << addLogo_ << removeLogo_ << save_;
    setTabOrder(order);

    section_ = addSection(save_);
    fields_->attach(*section_);
    section_->validate = [this] { return validate(); };
    section_->write = [this] { return writeRecord(); };
    section_->saved = [this] { reload(); };
    section_->onLock = [this](bool locked) {
        addLogo_->setEnabled(!locked);
        removeLogo_->setEnabled(!locked);
    };
    connect(logo_, &kit::PictureField::pictureChanged, section_, &kit::EditSection::markChanged);
    connect(addLogo_, &QPushButton::clicked, this, &CompanyPanel::clickAddLogo);
    connect(removeLogo_, &QPushButton::clicked, this, &CompanyPanel::clickRemoveLogo);
}

QLineEdit *CompanyPanel::field(const QString &name) const { return fields_->line(name); }

QSize CompanyPanel::logoDisplaySize(const QSize &picture)
{
    return kit::PictureField::displaySize(picture, kLogoMaxHeight);
}

void CompanyPanel::load()
{
    section_->beginLoad();
    fields_->clear();
    logo_->setStored(QVariant());
    rowid_ = logoRead_ = QVariant();
    fields_->widget(QStringLiteral("CoName"))->setFocus();
    // The first row is the company; a file holding more keeps the others as they are.
    db::RecordsetPtr rs =
        kit::open(module(), db::selectWhere(kTable, fields_->columns() << kLogoColumn << db::kRowid, {}, db::kRowid));
    // There is always the one company record to show, even before its row
    // exists; but one that could not be read is not shown as if it were.
    if (!db::isOpen(rs)) {
        section_->loadFailed();
        return;
    }
    if (db::hasRow(rs)) {
        fields_->show(*rs);
        rowid_ = rs->field(db::kRowid);
        logoRead_ = rs->field(kLogoColumn);
        logo_->setStored(logoRead_);
    }
    section_->endLoad();
}

void CompanyPanel::clickAddLogo()
{
    platform::FileDialogRequest request;
    request.title = QStringLiteral("Open Logo");
    request.filter = QStringLiteral("Graphic Files (*.bmp; *jpg)|*.bmp;*.jpg|All Files (*.*)|*.*");
    logo_->choose(module(), request);
}

void CompanyPanel::clickRemoveLogo() { logo_->removePicture(); }

bool CompanyPanel::validate()
{
    // A name of blanks alone is no name, as for departments.
    if (fields_->text(QStringLiteral("CoName")).trimmed().isEmpty()) {
        module().msg(QStringLiteral("You must enter a CompanyName."), platform::vbOKOnly);
        fields_->widget(QStringLiteral("CoName"))->setFocus();
        return false;
    }
    return true;
}

bool CompanyPanel::writeRecord()
{
    if (rowid_.isValid()) {
        // The row shown, alone, by its rowid: only what the user changed, and
        // never over a change made elsewhere since it was read.
        db::ColumnChanges changes = fields_->changes();
        if (logo_->needsWrite()) db::addChange(changes, kLogoColumn, logo_->writeValue(), logoRead_);
        return kit::writeChanges(module(), kTable, changes, {{db::kRowid, rowid_}});
    }
    // The database comes with the one row; should it be missing, it is made
    // here, unless another program made one meanwhile.
    db::ColumnValues row = fields_->values();
    if (logo_->needsWrite()) row.append({kLogoColumn, logo_->writeValue()});
    return kit::inTransaction(module(), [&] {
        db::RecordsetPtr rs = kit::open(module(), db::selectWhere(kTable, {db::kRowid}));
        if (!db::isOpen(rs)) return false;
        if (!rs->isEOF()) {
            module().msg(kit::changedElsewhereMessage(), platform::vbExclamation);
            return false;
        }
        return kit::run(module(), db::insertInto(kTable, row));
    });
}

} // namespace company
