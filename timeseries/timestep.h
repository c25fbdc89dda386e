#pragma once
// Time steps of the time series library (module ts): the step value, its
// ordering, the standard steps and the codes of the version 1 file header.

#include <array>
#include <cstdint>

// Minute-based (LengthMinutes > 0), month-based (LengthMonths > 0) or zero
// (both 0: no regular spacing). Code is the version 1 header code, 0 for none;
// it takes no part in comparisons.
struct TTimeStep {
    int32_t LengthMinutes = 0;
    int32_t LengthMonths = 0;
    int32_t Code = 0;

    bool IsZero() const { return LengthMinutes == 0 && LengthMonths == 0; }
    bool IsMonthBased() const { return LengthMonths != 0; }
};

bool operator==(const TTimeStep &a, const TTimeStep &b);
// Zero steps below every minute-based step, every minute-based step below
// every month-based one; within a kind, by length.
bool operator>(const TTimeStep &a, const TTimeStep &b);
bool operator>=(const TTimeStep &a, const TTimeStep &b);
bool operator<(const TTimeStep &a, const TTimeStep &b);
bool operator<=(const TTimeStep &a, const TTimeStep &b);

// Nominal offset: places the grid of a strict step. Actual offset: leads from
// the nominal time of a record to the actual time of its value.
struct TStepOffset {
    int32_t Minutes = 0;
    int32_t Months = 0;
    friend bool operator==(const TStepOffset &, const TStepOffset &) = default;
};

inline constexpr TTimeStep tsFiveMinutes{5, 0, 7};
inline constexpr TTimeStep tsTenMinutes{10, 0, 1};
inline constexpr TTimeStep tsFifteenMinutes{15, 0, 0};
inline constexpr TTimeStep tsTwentyMinutes{20, 0, 0};
inline constexpr TTimeStep tsThirtyMinutes{30, 0, 0};
inline constexpr TTimeStep tsHourly{60, 0, 2};
inline constexpr TTimeStep tsTwoHours{120, 0, 0};
inline constexpr TTimeStep tsThreeHours{180, 0, 0};
inline constexpr TTimeStep tsFourHours{240, 0, 0};
inline constexpr TTimeStep tsSixHours{360, 0, 0};
inline constexpr TTimeStep tsEightHours{480, 0, 0};
inline constexpr TTimeStep tsTwelveHours{720, 0, 0};
inline constexpr TTimeStep tsDaily{1440, 0, 3};
inline constexpr TTimeStep tsMonthly{0, 1, 4};
inline constexpr TTimeStep tsTwoMonths{0, 2, 0};
inline constexpr TTimeStep tsThreeMonths{0, 3, 0};
inline constexpr TTimeStep tsFourMonths{0, 4, 0};
inline constexpr TTimeStep tsSixMonths{0, 6, 0};
inline constexpr TTimeStep tsAnnual{0, 12, 5};
inline constexpr TTimeStep tsTwoYears{0, 24, 0};
inline constexpr TTimeStep tsFiveYears{0, 60, 0};
inline constexpr TTimeStep tsTenYears{0, 120, 0};
inline constexpr TTimeStep tsVariable{0, 0, 6};
inline constexpr TTimeStep tsNone{0, 0, 0};

// The standard steps in lookup order: the steps with a code first, then the
// rest (all code 0).
const std::array<TTimeStep, 24> &StandardTimeSteps();

// EError "One of length in minutes or length in months should be zero" when
// both lengths are non-zero.
TTimeStep MakeTimeStep(int32_t AMinutes, int32_t AMonths, int32_t ACode = 0);

// The first standard step with that code, or tsNone.
TTimeStep TimeStepOfCode(int32_t ACode);

// The code of the first standard step with the same lengths; a step that has
// no standard twin keeps its own code.
int32_t TimeStepCode(const TTimeStep &AStep);

inline bool IsAnnual(const TTimeStep &AStep) { return AStep == tsAnnual; }
