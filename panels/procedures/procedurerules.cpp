#include "procedurerules.h"

#include "data/dates.h"
#include "platform/dialogs.h"


namespace procedures {

namespace {

RuleFailure fail(const QString &message, int style, FormField field = FormField::None)
{
    return RuleFailure{message, style, field};
}

} // namespace

std::optional<RuleFailure> checkProcedure(const ProcedureForm &form,
                                          const std::function<std::optional<bool>()> &isUnique)
{
    if ((!form.idKept && form.id.trimmed().isEmpty()) || (!form.titleKept && form.title.trimmed().isEmpty()))
        return fail(QStringLiteral(" You must provide the Procedure Id and Procedure Title to Save Procedure information."),
                    platform::vbInformation);
    // A stored code that no list entry carries shows no type; it is never
    // saved as another procedure's type, and kept while nobody picks one.
    if (!form.typeKept && !form.hasType)
        return fail(QStringLiteral("You must choose the Procedure Type to Save Procedure information."),
                    platform::vbInformation, FormField::Type);
    const std::optional<bool> unique = isUnique ? isUnique() : std::optional<bool>(true);
    if (!unique) return RuleFailure{};
    if (!*unique) return fail(QStringLiteral("Both Procedure ID and Procedure Title must be unique."), platform::vbOKOnly);

    const struct {
        const QString &text;
        bool kept;
        FormField field;
        const char *message;
    } dateFields[] = {
        {form.activeFrom, form.activeFromKept, FormField::ActiveFrom,
         "Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
        {form.activeTo, form.activeToKept, FormField::ActiveTo,
         "Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
        {form.nextReview, form.nextReviewKept, FormField::NextReview,
         "Next Review Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
    };
    for (const auto &d : dateFields)
        if (!d.kept && !d.text.trimmed().isEmpty() && !dates::IsDate(d.text))
            return fail(QString::fromLatin1(d.message), platform::vbInformation, d.field);
    // Two dates as stored are not judged against each other again; a kept
    // one that is no date is no bound for a typed one.
    if ((!form.activeFromKept || !form.activeToKept) && dates::IsDate(form.activeFrom) && dates::IsDate(form.activeTo)
        && dates::parse(form.activeTo) < dates::parse(form.activeFrom))
        return fail(QStringLiteral("Active To Date occurs before the Active From Date"), platform::vbOKOnly,
                    FormField::ActiveTo);

    // The field's own check runs when the focus leaves it; a save that comes
    // without that (the shell's question) checks it here.
    if (!form.renewalKept) {
        const Renewal renewal = parseRenewal(form.renewal);
        if (!renewal.ok()) return fail(renewalMessage(renewal.status), platform::vbInformation, FormField::Renewal);
    }
    return std::nullopt;
}

} // namespace procedures
