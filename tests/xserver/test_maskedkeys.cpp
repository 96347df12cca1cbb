// Real keys on a real X server in a trainer company's Phone that another tool
// stored in a form the mask does not have (0114 496 0500): the field is
// clicked into and keyed as a person does; keys that change nothing leave it
// silent, an edit of part of it brings a real box and changes nothing, and
// a save of the company's name leaves the Phone byte for byte in the file.
#include "realxfixture.h"

#include "panels/training/trainers/companysection.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainertree.h"
#include "platform/maskededit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class RealMaskedKeys : public RealXFixture {
protected:
    void prepare() override
    {
        exec(QStringLiteral("INSERT INTO tblTrainerCompany (CompanyId, CompanyName, Phone) "
                            "VALUES (1, 'Acme Training', '0114 496 0500')"));
    }
};

TEST_F(RealMaskedKeys, AStoredPhoneInAnotherFormIsKeptUnderRealKeys)
{
    training::TrainerPanel panel(module, training::PanelKind::External);
    panel.setPermissions(QStringLiteral("2"));
    panel.setControl();
    ASSERT_TRUE(xtest::showOnScreen(&panel, {1100, 750}));
    training::TrainerTree *tree = panel.tree();
    QTreeWidgetItem *company = tree->node(QStringLiteral("c1"));
    ASSERT_TRUE(company);
    xtest::settle();
    ASSERT_TRUE(xtest::click(tree->viewport(), tree->visualItemRect(company).center()));
    training::CompanySection *s = panel.companySection();
    ASSERT_TRUE(clickButton(s->button()));   // Edit
    platform::MaskedEdit *phone = s->phone();
    ASSERT_EQ(phone->text(), QStringLiteral("0114 496 0500"));

    ASSERT_TRUE(xtest::click(phone, QPoint(phone->width() / 3, phone->height() / 2)));
    for (const char *k : {"End", "Delete", "Left", "Right", "Home", "Up", "End", "shift+Home", "ctrl+c", "End"})
        ASSERT_TRUE(xtest::key(QString::fromLatin1(k)));
    EXPECT_EQ(boxes.prompts(), QStringList()) << "keys that change nothing say nothing";
    EXPECT_EQ(phone->text(), QStringLiteral("0114 496 0500"));

    const QString kept = QStringLiteral("Phone holds \"0114 496 0500\" as stored, which does not fit (___) ___-____, so it "
                                        "is kept as it is. To replace it, select all of it and type or paste the new "
                                        "value, or clear it.");
    for (const char *k : {"BackSpace", "7"}) {
        boxes.clear();
        ASSERT_TRUE(xtest::key(QString::fromLatin1(k)));
        EXPECT_EQ(boxes.prompts(), QStringList{kept}) << k;
        EXPECT_EQ(phone->text(), QStringLiteral("0114 496 0500")) << k;
    }

    boxes.clear();
    QLineEdit *name = s->field(QStringLiteral("CoName"));
    ASSERT_TRUE(xtest::click(name, name->rect().center()));
    for (const char *k : {"End", "space", "L", "t", "d"}) ASSERT_TRUE(xtest::key(QString::fromLatin1(k)));
    ASSERT_TRUE(clickButton(s->button()));   // Save
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(fileRows(QStringLiteral("SELECT CompanyName, quote(Phone), typeof(Phone), hex(Phone) FROM tblTrainerCompany")),
              QStringList{QStringLiteral("Acme Training Ltd|'0114 496 0500'|text|30313134203439362030353030")});
}

} // namespace
