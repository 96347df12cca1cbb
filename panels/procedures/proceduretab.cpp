#include "proceduretab.h"

#include "jobskillspanel.h"
#include "methodmodule.h"
#include "procedurespanel.h"
#include "kit/progids.h"

namespace method {

ProcedureTab::ProcedureTab(QWidget *parent)
    : ContainerBase(methodModule(), QStringLiteral("Procedures ") + QStringLiteral(METHODPANES_VERSION), parent)
{
    setObjectName(QStringLiteral("ProcedureTab"));
    procedures_ = new ProceduresPanel(methodModule());
    procedures_->setObjectName(QStringLiteral("Procedures1"));
    jobSkills_ = new JobSkillsPanel(methodModule());
    jobSkills_->setObjectName(QStringLiteral("JobSkills1"));
    // The order here is also the order in which SaveChanges saves them.
    addTab(procedures_, QStringLiteral("Procedures"), screens::kProcedures);
    addTab(jobSkills_, QStringLiteral("Job Title Skills"), screens::kJobSkills);
}

} // namespace method
