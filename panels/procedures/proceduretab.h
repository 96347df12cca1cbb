#pragma once
// The procedure container: the procedures and the job-title skills on one
// tab strip, each tab opened by the user's access on its screen.
#include "kit/containerbase.h"

namespace procedures {

class ProceduresPanel;
class JobSkillsPanel;

class ProcedureTab : public kit::ContainerBase {
    Q_OBJECT
public:
    // The title of the module's boxes that name none.
    static inline const QString kBoxTitle = QStringLiteral("Procedures");

    explicit ProcedureTab(QWidget *parent = nullptr);

    ProceduresPanel *procedures() const { return procedures_; }
    JobSkillsPanel *jobSkills() const { return jobSkills_; }

private:
    ProceduresPanel *procedures_;
    JobSkillsPanel *jobSkills_;
};

} // namespace procedures
