// The procedure's save rules and the renewal months, as tables of cases.
#include "panels/procedures/procedurerules.h"
#include "platform/dialogs.h"
#include "tests/support/casename.h"

#include <gtest/gtest.h>

using procedures::FormField;
using procedures::ProcedureForm;
using procedures::Renewal;

namespace {

// One row of the renewal table: the text handed to parseRenewal and the status and months it must
// give back. Every refusing row expects 0 months, so a refused text never yields a usable count.
struct RenewalCase {
    const char *name;
    const char *text;
    Renewal::Status status;
    int months;
};

class RenewalParsing : public ::testing::TestWithParam<RenewalCase> {};

TEST_P(RenewalParsing, GivesWholeMonthsOrTheReason)
{
    const RenewalCase &c = GetParam();
    const Renewal r = procedures::parseRenewal(QString::fromUtf8(c.text));
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.months, c.months);
    // Ties the two functions together: renewalMessage must be empty exactly when the status is Ok.
    // A status that has no message, or an Ok that gains one, fails here for every case of that
    // status.
    EXPECT_EQ(procedures::renewalMessage(r.status).isEmpty(), c.status == Renewal::Ok);
}

// Empty or blank text is 0 months. A sign is accepted on zero and on positive numbers, and a point
// followed only by zeros is whole, so 12.0 gives 12. The cap is inclusive: 1200 is Ok and 1201 is
// TooLarge. A point or a comma with a nonzero fraction is NotWhole, and an exponent or a unit is
// NotNumber. 99999999999 is past any 32-bit int, yet it must come back TooLarge rather than
// NotNumber, so the parse may not treat overflow as text it cannot read.
INSTANTIATE_TEST_SUITE_P(Cases, RenewalParsing,
                         ::testing::Values(RenewalCase{"Empty", "", Renewal::Ok, 0},
                                           RenewalCase{"Blanks", "   ", Renewal::Ok, 0},
                                           RenewalCase{"Zero", "0", Renewal::Ok, 0},
                                           RenewalCase{"Twelve", "12", Renewal::Ok, 12},
                                           RenewalCase{"Padded", " 24 ", Renewal::Ok, 24},
                                           RenewalCase{"Plus", "+3", Renewal::Ok, 3},
                                           RenewalCase{"MinusZero", "-0", Renewal::Ok, 0},
                                           RenewalCase{"WholeWithPoint", "12.0", Renewal::Ok, 12},
                                           RenewalCase{"AtCap", "1200", Renewal::Ok, 1200},
                                           RenewalCase{"JustAboveCap", "1201", Renewal::TooLarge, 0},
                                           RenewalCase{"AboveCap", "1500", Renewal::TooLarge, 0},
                                           RenewalCase{"FarAboveCap", "99999", Renewal::TooLarge, 0},
                                           RenewalCase{"Negative", "-1", Renewal::Negative, 0},
                                           RenewalCase{"Fraction", "1.5", Renewal::NotWhole, 0},
                                           RenewalCase{"CommaFraction", "2,5", Renewal::NotWhole, 0},
                                           RenewalCase{"Text", "abc", Renewal::NotNumber, 0},
                                           RenewalCase{"Exponent", "1e3", Renewal::NotNumber, 0},
                                           RenewalCase{"WithUnit", "12 months", Renewal::NotNumber, 0},
                                           RenewalCase{"Overflow", "99999999999", Renewal::TooLarge, 0}),
                         testsupport::CaseName());

// Pins the exact texts of three refusals. The fourth, NotWhole, is pinned through checkProcedure
// in the FractionOfMonths case; the panel tests expect the same strings word for word.
TEST(RenewalMessages, KeepTheFieldsOwnTexts)
{
    EXPECT_EQ(procedures::renewalMessage(Renewal::Negative),
              QStringLiteral("You cannot have a negative number for the renewal months"));
    EXPECT_EQ(procedures::renewalMessage(Renewal::NotNumber), QStringLiteral("The number of months must be a number"));
    EXPECT_EQ(procedures::renewalMessage(Renewal::TooLarge),
              QStringLiteral("The number of months is too large: at most 1200 months"));
}

// A form that passes every rule; each case changes one thing.
ProcedureForm good()
{
    // Every field is valid, so a case that changes one field fails on that rule alone. Next Review
    // uses a one-digit month and day (2/3/2025), which the date rule must accept because Passes
    // expects no failure.
    ProcedureForm f;
    f.id = QStringLiteral("P9");
    f.title = QStringLiteral("Ladders");
    f.hasType = true;
    f.renewal = QStringLiteral("12");
    f.activeFrom = QStringLiteral("01/15/2024");
    f.activeTo = QStringLiteral("");
    f.nextReview = QStringLiteral("2/3/2025");
    return f;
}

// The uniqueness callback's answer: Yes means the id and title are free, No means they are taken,
// and Failed means the lookup gave no answer (nullopt).
enum class Unique { Yes, No, Failed };

// One save case: a change applied to good(), the callback's answer and the failure expected.
// Passing rows put 0 and FormField::None in style and field.
struct SaveCase {
    const char *name;
    void (*change)(ProcedureForm &);
    Unique unique;
    const char *message;   // "" when the form passes
    int style;
    FormField field;
    bool asksUnique;       // whether the uniqueness lookup is reached
};

// The message starts with a blank, and since messages are compared exactly, the blank belongs to
// it.
const char *const kRequired = " You must provide the Procedure Id and Procedure Title to Save Procedure information.";

class SaveRules : public ::testing::TestWithParam<SaveCase> {};

// Cases with asksUnique false (NoId, BlankTitle, NoType, TitleClearedFromAStoredOne) show that the
// required-field and type rules run before the lookup. The date and renewal refusals, all with
// asksUnique true, show that the lookup runs before those rules.
TEST_P(SaveRules, StopAtTheFirstFailingRule)
{
    const SaveCase &c = GetParam();
    ProcedureForm f = good();
    if (c.change) c.change(f);
    bool asked = false;
    // The callback records that it ran, then turns Unique into the optional checkProcedure
    // expects: nullopt for a failed lookup, otherwise whether the pair is unique.
    const auto failure = procedures::checkProcedure(f, [&]() -> std::optional<bool> {
        asked = true;
        if (c.unique == Unique::Failed) return std::nullopt;
        return c.unique == Unique::Yes;
    });
    EXPECT_EQ(asked, c.asksUnique);
    // A row passes only with an empty message and a lookup that answered. LookupFailed has an
    // empty message but falls through: it expects a failure with an empty text, style 0 and
    // FormField::None, so a failed lookup stops the save without a message of its own.
    if (QString::fromLatin1(c.message).isEmpty() && c.unique != Unique::Failed) {
        // gtest evaluates the streamed text only when the expectation fails, that is when failure
        // holds a value, so the dereference never reaches an empty optional.
        EXPECT_FALSE(failure) << failure->message.toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->message, QString::fromLatin1(c.message));
    EXPECT_EQ(failure->style, c.style);
    EXPECT_EQ(failure->field, c.field);
}

// The table uses kPlain for the taken pair and for To before From, and kInfo for every other
// refusal.
constexpr int kInfo = platform::vbInformation;
constexpr int kPlain = platform::vbOKOnly;

// The passing rows show that empty dates, and an Active To equal to Active From, are allowed. Each
// refusing row changes one field of good(), so its message, style and field belong to that one
// rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveRules,
    ::testing::Values(
        SaveCase{"Passes", nullptr, Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"EmptyDatesPass", [](ProcedureForm &f) { f.activeFrom = f.nextReview = QString(); }, Unique::Yes, "", 0,
                 FormField::None, true},
        SaveCase{"EqualDatesPass", [](ProcedureForm &f) { f.activeTo = QStringLiteral("1/15/2024"); }, Unique::Yes, "",
                 0, FormField::None, true},
        SaveCase{"NoId", [](ProcedureForm &f) { f.id.clear(); }, Unique::Yes, kRequired, kInfo, FormField::None, false},
        SaveCase{"BlankTitle", [](ProcedureForm &f) { f.title = QStringLiteral("  "); }, Unique::Yes, kRequired, kInfo,
                 FormField::None, false},
        SaveCase{"NoType", [](ProcedureForm &f) { f.hasType = false; }, Unique::Yes,
                 "You must choose the Procedure Type to Save Procedure information.", kInfo, FormField::Type, false},
        SaveCase{"Taken", nullptr, Unique::No, "Both Procedure ID and Procedure Title must be unique.", kPlain,
                 FormField::None, true},
        SaveCase{"LookupFailed", nullptr, Unique::Failed, "", 0, FormField::None, true},
        SaveCase{"FromNotADate", [](ProcedureForm &f) { f.activeFrom = QStringLiteral("13/01/2024"); }, Unique::Yes,
                 "Active From Date is invalid.  Enter a valid date using the MM/DD/YYYY format.", kInfo,
                 FormField::ActiveFrom, true},
        SaveCase{"ToNotADate", [](ProcedureForm &f) { f.activeTo = QStringLiteral("02/30/2024"); }, Unique::Yes,
                 "Active To Date is invalid.  Enter a valid date using the MM/DD/YYYY format.", kInfo,
                 FormField::ActiveTo, true},
        SaveCase{"ReviewNotADate", [](ProcedureForm &f) { f.nextReview = QStringLiteral("soon"); }, Unique::Yes,
                 "Next Review Date is invalid.  Enter a valid date using the MM/DD/YYYY format.", kInfo,
                 FormField::NextReview, true},
        SaveCase{"ToBeforeFrom", [](ProcedureForm &f) { f.activeTo = QStringLiteral("01/14/2024"); }, Unique::Yes,
                 "Active To Date occurs before the Active From Date", kPlain, FormField::ActiveTo, true},
        SaveCase{"FractionOfMonths", [](ProcedureForm &f) { f.renewal = QStringLiteral("1.5"); }, Unique::Yes,
                 "The number of months must be a whole number", kInfo, FormField::Renewal, true},
        SaveCase{"MonthsAsText", [](ProcedureForm &f) { f.renewal = QStringLiteral("x"); }, Unique::Yes,
                 "The number of months must be a number", kInfo, FormField::Renewal, true},
        SaveCase{"MonthsTypedAboveTheCap", [](ProcedureForm &f) { f.renewal = QStringLiteral("1500"); }, Unique::Yes,
                 "The number of months is too large: at most 1200 months", kInfo, FormField::Renewal, true},
        // A stored procedure's fields as read are not judged again.
        SaveCase{"MonthsStoredAboveTheCap",
                 [](ProcedureForm &f) {
                     f.renewal = QStringLiteral("1500");
                     // renewalKept marks the text as read from storage, so the same 1500 that is
                     // refused when typed passes here.
                     f.renewalKept = true;
                 },
                 Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"MonthsStoredAsText",
                 [](ProcedureForm &f) {
                     f.renewal = QStringLiteral("12.5");
                     // A kept 12.5 is neither parsed nor refused.
                     f.renewalKept = true;
                 },
                 Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"StoredIdAndTitleEmpty",
                 [](ProcedureForm &f) {
                     f.id.clear();
                     f.title.clear();
                     // With both flags set, an empty id and title pass the required rule, and the
                     // lookup is still asked.
                     f.idKept = f.titleKept = true;
                 },
                 Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"StoredTypeNoEntryCarries",
                 [](ProcedureForm &f) {
                     f.hasType = false;
                     // A kept type that no list entry carries (hasType false) is not refused.
                     f.typeKept = true;
                 },
                 Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"StoredDatesNoDates",
                 [](ProcedureForm &f) {
                     f.activeFrom = QStringLiteral("soon");
                     f.activeTo = QStringLiteral("02/30/2024");
                     f.nextReview = QStringLiteral("n/a");
                     // All three date flags are set, so none of the texts is parsed as a date.
                     f.activeFromKept = f.activeToKept = f.nextReviewKept = true;
                 },
                 Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"StoredToBeforeStoredFrom",
                 [](ProcedureForm &f) {
                     f.activeTo = QStringLiteral("01/14/2024");
                     // With both dates kept, the To before From comparison is skipped, even though
                     // 01/14 is one day before the From of 01/15.
                     f.activeFromKept = f.activeToKept = true;
                 },
                 Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"TypedToBeforeStoredFrom",
                 [](ProcedureForm &f) {
                     f.activeTo = QStringLiteral("01/14/2024");
                     // Only From is kept, and the typed To is still compared with it and refused.
                     // A kept From still bounds a typed To.
                     f.activeFromKept = true;
                 },
                 Unique::Yes, "Active To Date occurs before the Active From Date", kPlain, FormField::ActiveTo, true},
        SaveCase{"TypedToAfterAStoredFromThatIsNoDate",
                 [](ProcedureForm &f) {
                     f.activeFrom = QStringLiteral("soon");
                     f.activeTo = QStringLiteral("01/14/2024");
                     // The kept From is not a date, so the typed To has nothing to be compared
                     // with and the save passes.
                     f.activeFromKept = true;
                 },
                 Unique::Yes, "", 0, FormField::None, true},
        SaveCase{"TitleClearedFromAStoredOne",
                 [](ProcedureForm &f) {
                     f.title.clear();
                     // Only the id is kept. The cleared title counts as typed, so the required
                     // rule refuses it before the lookup.
                     f.idKept = true;
                 },
                 Unique::Yes, kRequired, kInfo, FormField::None, false}),
    testsupport::CaseName());

} // namespace
