/*
 * Builds the procedure container from two panels that are both given the container's module(). The
 * procedures panel and the job-title skills panel are then added as tabs, each with its own screen
 * id.
 */
#include "proceduretab.h"

#include "jobskillspanel.h"
#include "procedurespanel.h"
#include "kit/progids.h"

namespace procedures {

ProcedureTab::ProcedureTab(QWidget *parent)
    : ContainerBase(kBoxTitle, kBoxTitle + QLatin1Char(' ') + QStringLiteral(PROCEDURESPANES_VERSION), parent)
{
    setObjectName(QStringLiteral("ProcedureTab"));
    // Each panel gets an object name before it is added, so each stays findable by name under the
    // container.
    procedures_ = new ProceduresPanel(module());
    procedures_->setObjectName(QStringLiteral("Procedures1"));
    jobSkills_ = new JobSkillsPanel(module());
    jobSkills_->setObjectName(QStringLiteral("JobSkills1"));
    // The order here is also the order in which SaveChanges saves them.
    addTab(procedures_, QStringLiteral("Procedures"), screens::kProcedures);
    addTab(jobSkills_, QStringLiteral("Job Title Skills"), screens::kJobSkills);
}

} // namespace procedures
