/*
 * Compares time steps and maps them to and from version 1 header codes. Equality looks only at the
 * two lengths, and the other orderings are built from > and ==. Both lookups walk one fixed array
 * of standard steps, whose order decides ties.
 */
#include "timestep.h"

#include "errors.h"

bool operator==(const TTimeStep &a, const TTimeStep &b)
{
    return a.LengthMinutes == b.LengthMinutes && a.LengthMonths == b.LengthMonths;
}

bool operator>(const TTimeStep &a, const TTimeStep &b)
{
    // Zero steps are not month-based and have length 0, so they sort below any minute-based step.
    // tsMonthly > tsDaily whatever the minutes; tsTwoHours > tsHourly because 120 > 60.
    if (a.IsMonthBased() && !b.IsMonthBased())
        return true;
    if (!a.IsMonthBased() && b.IsMonthBased())
        return false;
    const int32_t la = a.IsMonthBased() ? a.LengthMonths : a.LengthMinutes;
    const int32_t lb = b.IsMonthBased() ? b.LengthMonths : b.LengthMinutes;
    return la > lb;
}

bool operator>=(const TTimeStep &a, const TTimeStep &b) { return a > b || a == b; }
bool operator<(const TTimeStep &a, const TTimeStep &b) { return !(a >= b); }
bool operator<=(const TTimeStep &a, const TTimeStep &b) { return !(a > b); }

const std::array<TTimeStep, 24> &StandardTimeSteps()
{
    // tsNone comes before the other code-0 steps, so TimeStepOfCode(0) gives tsNone. tsVariable
    // equals tsNone in length and comes first, so TimeStepCode gives 6 for any zero step.
    static const std::array<TTimeStep, 24> steps{
        tsFiveMinutes, tsTenMinutes, tsHourly, tsDaily, tsMonthly, tsAnnual, tsVariable, tsNone,
        tsFifteenMinutes, tsTwentyMinutes, tsThirtyMinutes, tsTwoHours, tsThreeHours, tsFourHours,
        tsSixHours, tsEightHours, tsTwelveHours, tsTwoMonths, tsThreeMonths, tsFourMonths,
        tsSixMonths, tsTwoYears, tsFiveYears, tsTenYears};
    return steps;
}

TTimeStep MakeTimeStep(int32_t AMinutes, int32_t AMonths, int32_t ACode)
{
    // Two zero lengths are allowed and make a zero step; negative lengths pass here.
    if (AMinutes != 0 && AMonths != 0)
        throw EError(QStringLiteral("One of length in minutes or length in months should be zero"));
    return TTimeStep{AMinutes, AMonths, ACode};
}

TTimeStep TimeStepOfCode(int32_t ACode)
{
    for (const TTimeStep &step : StandardTimeSteps())
        if (step.Code == ACode)
            return step;
    return tsNone;
}

int32_t TimeStepCode(const TTimeStep &AStep)
{
    for (const TTimeStep &step : StandardTimeSteps())
        if (step == AStep)
            return step.Code;
    return AStep.Code;
}
