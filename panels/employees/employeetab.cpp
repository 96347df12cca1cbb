#include "employeetab.h"

#include "employeepanel.h"
#include "employeestore.h"
#include "privatepanel.h"
#include "data/statements.h"
#include "kit/keyedlist.h"
#include "kit/progids.h"
#include "platform/dialogs.h"

#include <QTabWidget>

namespace employees {

namespace {
const QString kNewEmployee = QStringLiteral("New Employee");
const QString kSavePublicFirst = QStringLiteral("You must save Public Information before entering Private Information.");
} // namespace

EmployeeTab::EmployeeTab(QWidget *parent)
    : ContainerBase(kBoxTitle, kBoxTitle + QLatin1Char(' ') + QStringLiteral(EMPLOYEESPANES_VERSION), parent),
      employee_(new EmployeePanel(module())), private_(new PrivatePanel(module()))
{
    setObjectName(QStringLiteral("EmployeeTab"));
    employee_->setHost(this);
    // The order here is also the order in which SaveChanges saves them.
    addTab(employee_, QStringLiteral("Employee Public"), screens::kEmployeePublic);
    addTab(private_, QStringLiteral("Employee Private"), screens::kEmployeePrivate);
}

int EmployeeTab::accessPass()
{
    int first = ContainerBase::accessPass();
    const QStringList access = accessValues();
    const QString pub = access.value(0), priv = access.value(1);
    if (priv != QLatin1String("0")) {
        // Whoever may see private data sees the public data, at least read-only.
        tabs()->setTabEnabled(0, true);
        if (pub != QLatin1String("2")) employee_->setPermissions(QStringLiteral("1"));
        first = 0;
    }
    return first;
}

void EmployeeTab::setEmployeeName(const QString &name) { private_->setEmployeeName(name); }

void EmployeeTab::updatePrivateTab()
{
    // Set only when it changes: the tab bar repaints the whole frame around the panel.
    const bool enabled = private_->getPermissions() != QLatin1String("0");
    if (tabs()->isTabEnabled(1) != enabled) tabs()->setTabEnabled(1, enabled);
}

void EmployeeTab::onTabChanged(int index)
{
    if (!tabs()->isTabEnabled(index)) {
        // A tab switched off by access never shows its panel.
        if (index == 1 && tabs()->isTabEnabled(0)) tabs()->setCurrentIndex(0);
        return;
    }
    if (index == 1)
        enterPrivate();
    else
        enterPublic();
}

void EmployeeTab::refusePrivate()
{
    module().ShowMessage(kSavePublicFirst, kNewEmployee, platform::vbInformation);
    tabs()->setCurrentIndex(0);
}

void EmployeeTab::enterPrivate()
{
    // The key as read travels on to the private panel, never its text.
    QVariant id = employee_->employeeKey();
    const auto noId = [&] { return db::TrimNull(id).isEmpty(); };
    // A new employee is never stored yet, even when the typed id belongs to
    // someone else: that employee's private data stays closed.
    const auto isStored = [&] {
        if (noId() || employee_->isNewEmployee()) return false;
        const std::optional<bool> free = EmployeeStore(module()).idIsFree(id);
        return free.has_value() && !*free;   // a failed query counts as not stored
    };
    if (!isStored()) {
        if (noId() || !employee_->getChanged()) {
            refusePrivate();
            return;
        }
        if (module().ShowMessage(QStringLiteral("Update Changes?"), kNewEmployee, platform::vbYesNo)
            != platform::vbYes) {
            refusePrivate();
            return;
        }
        employee_->SaveChanges();
        if (employee_->getChanged()) {
            tabs()->setCurrentIndex(0);
            return;
        }
        // Saved: the public panel now shows the employee just stored.
        id = employee_->employeeKey();
        if (!isStored()) {
            refusePrivate();
            return;
        }
    }
    if (!keyed::sameKey(private_->employeeKey(), id)) {
        private_->setEmployeeKey(id);
        private_->setRowRead(false);
    }
    activate(private_);
}

void EmployeeTab::enterPublic()
{
    if (private_->getChanged()) {
        if (module().ShowMessage(QStringLiteral("Update Changes?"), QStringLiteral("Employee Private"),
                                 platform::vbYesNo)
            == platform::vbYes) {
            private_->SaveChanges();
            if (private_->getChanged()) {
                tabs()->setCurrentIndex(1);
                return;
            }
        } else {
            // The edits are dropped; the next visit reads the stored row again.
            private_->setChanged(false);
            private_->setRowRead(false);
        }
    }
    activate(employee_);
}

} // namespace employees
