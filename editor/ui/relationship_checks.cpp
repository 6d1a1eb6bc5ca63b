// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/relationship_checks.h"

#include <QDate>

#include <algorithm>
#include <cmath>

#include "engine/core/conversions.h"
#include "engine/core/error.h"
#include "engine/model/month_day.h"

namespace quor::ui {

namespace {

using Field = RelationshipField;

// CheckDuration takes this as the day count of the values' period when no season is selected.
constexpr int kDaysWithoutSeason = 365;
// 2001 is not a leap year, so SeasonDays never counts a 29 February.
constexpr int kYearWithoutLeapDay = 2001;

// The text is trimmed first, so surrounding spaces do not change the number read.
double NumberOf(const QString& text) { return LeadingNumber(text.trimmed().toStdString()); }

// The user percentage lies between 100 / days and 100, both included.
bool PercentFitsDays(const QString& percent, double days) {
  const double value = NumberOf(percent);
  // With 4 days the bounds are 25 and 100, so "25" passes and "20" fails; `days >= 1.0` is tested
  // first, so any day count below 1 rejects every percentage.
  return days >= 1.0 && value >= 100.0 / days && value <= 100.0;
}

bool SeasonTextIsValid(const QString& text) {
  const qsizetype slash = text.indexOf('/');
  // The length and slash tests admit "8/5" (3 characters) up to "08/05" (5) and reject "/5"; the
  // text must still parse as a month-day.
  return text.size() >= 3 && text.size() <= 5 && slash >= 1 && FormattedSeasonDate(text).has_value();
}

// For example, "Invalid water year" and "Flow" give "Invalid water year (Flow).".
QString InName(const QString& text, const QString& name) { return text + QStringLiteral(" (") + name + ")."; }

// These run whether or not their query is selected. Empty season boxes pass here, because
// CheckSeasonDate accepts blank text; CheckSeason catches them when the season is selected. Only
// the duration's complaint is flagged for the status bar.
std::optional<EntryProblem> CheckFieldValidators(const RelationshipEntries& e) {
  if (auto message = CheckDurationDays(e.duration_days)) return EntryProblem{*message, Field::kDuration, true};
  if (auto message = CheckSeasonDate(e.season_from)) return EntryProblem{*message, Field::kSeasonFrom};
  if (auto message = CheckSeasonDate(e.season_to)) return EntryProblem{*message, Field::kSeasonTo};
  return std::nullopt;
}

std::optional<EntryProblem> CheckSeason(const RelationshipEntries& e) {
  const auto missing = [](const char* box) {
    return QStringLiteral("Statistical query \"Season\" is selected but no date has been specified in the \"") + box +
           QStringLiteral("\" text box.");
  };
  // Emptiness is reported for both boxes before either box's format, From before To.
  if (e.season_from.isEmpty()) return EntryProblem{missing("From:"), Field::kSeasonFrom};
  if (e.season_to.isEmpty()) return EntryProblem{missing("To:"), Field::kSeasonTo};
  const QString format = QStringLiteral("Season must be entered as m/d or mm/dd.");
  if (!SeasonTextIsValid(e.season_from)) return EntryProblem{format, Field::kSeasonFrom};
  if (!SeasonTextIsValid(e.season_to)) return EntryProblem{format, Field::kSeasonTo};
  return std::nullopt;
}

std::optional<EntryProblem> CheckDuration(const RelationshipEntries& e) {
  // A duration of 0 days is no duration either: the message asks for at least 1.
  if (e.duration_days.trimmed().isEmpty() || NumberOf(e.duration_days) < 1.0) {
    return EntryProblem{QStringLiteral("Duration must be an integer greater than or equal to 1."), Field::kDuration};
  }
  // An empty user-defined percentage passes; a filled one is measured against the duration's own
  // day count.
  if (e.duration_user_defined && !e.duration_percent.isEmpty() &&
      !PercentFitsDays(e.duration_percent, NumberOf(e.duration_days))) {
    return EntryProblem{QStringLiteral("User Defined Percentages must be greater than \"1/Duration * 100\" and less "
                                       "than or equal to 100."),
                        Field::kDurationUserDefined};
  }
  // CheckSeason has already run when the season is selected, so the dates are valid here and the
  // count is at least 1; without a season the bound is 100 / 365, about 0.274, so "0.2" fails and
  // "0.3" passes.
  const int days = e.season ? SeasonDays(e.season_from, e.season_to) : kDaysWithoutSeason;
  if (e.values_user_defined && !e.values_percent.isEmpty() && !PercentFitsDays(e.values_percent, days)) {
    return EntryProblem{QStringLiteral("User Defined Percentage must be greater than \"1/(number of days in season, "
                                       "excluding any leap days) * 100\" and less than or equal to 100."),
                        Field::kValuesUserDefined};
  }
  return std::nullopt;
}

std::optional<EntryProblem> CheckRateOfChange(const RelationshipEntries& e) {
  // The threshold is only tested for being blank; the day count goes through the same validator
  // used when its box loses the focus.
  if (e.rate_value.trimmed().isEmpty()) {
    return EntryProblem{QStringLiteral("Missing rate of change threshold."), Field::kRateValue};
  }
  if (auto message = CheckRateOfChangeDays(e.rate_days)) return EntryProblem{*message, Field::kRateDays};
  return std::nullopt;
}

// Order of tests: a missing start year, the start year's length, the end year's length, then the
// order of the two years; a start year with an empty end year is reported as a missing range on
// the end year's box.
std::optional<EntryProblem> CheckWaterYearRange(const RelationshipEntries& e) {
  const QString invalid = InName(QStringLiteral("Invalid water year"), e.name);
  if (e.water_year_from.isEmpty()) {
    return EntryProblem{QStringLiteral("Missing water year range(") + e.name + ").", Field::kWaterYearFrom};
  }
  if (e.water_year_from.size() != 4) return EntryProblem{invalid, Field::kWaterYearFrom};
  if (!e.water_year_to.isEmpty()) {
    if (e.water_year_to.size() != 4) return EntryProblem{invalid, Field::kWaterYearTo};
    // The years are compared as integers only after both have passed the four-character test.
    if (e.water_year_from.toInt() > e.water_year_to.toInt()) {
      return EntryProblem{
          InName(QStringLiteral("Water year range must have a start year that is earlier or equal to the end year"),
                 e.name),
          Field::kWaterYearFrom};
    }
    return std::nullopt;
  }
  return EntryProblem{InName(QStringLiteral("Missing water year range"), e.name), Field::kWaterYearTo};
}

std::optional<EntryProblem> CheckIndividualYear(const RelationshipEntries& e) {
  if (e.individual_year_text.isEmpty()) {
    return EntryProblem{InName(QStringLiteral("Missing individual water year"), e.name), Field::kIndividualYear};
  }
  if (e.individual_year_text.size() != 4) {
    return EntryProblem{InName(QStringLiteral("Invalid water year"), e.name), Field::kIndividualYear};
  }
  return std::nullopt;
}

}  // namespace

// The checks run in a fixed order and the first problem found is returned; the field validators
// come first, and the season comes before the duration because the duration's percentage bound
// uses the season's day count.
std::optional<EntryProblem> CheckRelationshipEntries(const RelationshipEntries& e) {
  if (auto problem = CheckFieldValidators(e)) return problem;
  if (e.season) {
    if (auto problem = CheckSeason(e)) return problem;
  }
  if (e.duration) {
    if (auto problem = CheckDuration(e)) return problem;
  }
  if (e.rate_of_change) {
    if (auto problem = CheckRateOfChange(e)) return problem;
  }
  if (e.exceedance) {
    if (auto message = CheckExceedancePercent(e.exceedance_percent)) {
      return EntryProblem{*message, Field::kExceedance};
    }
  }
  if (e.water_year_range) {
    if (auto problem = CheckWaterYearRange(e)) return problem;
  }
  if (e.individual_year) {
    if (auto problem = CheckIndividualYear(e)) return problem;
  }
  // Choosing a prior relationship is required only while that option is selected.
  if (e.prior_relationship && !e.prior_relationship_chosen) {
    return EntryProblem{InName(QStringLiteral("Missing relationship-defined water year"), e.name),
                        Field::kPriorRelationship};
  }
  if (e.lookup && e.lookup_flow.trimmed().isEmpty()) {
    return EntryProblem{InName(QStringLiteral("Missing reverse lookup flow"), e.name), Field::kLookupFlow};
  }
  return std::nullopt;
}

std::optional<QString> CheckDurationDays(const QString& text) {
  // Blank text and zero both pass here; a zero duration is rejected by CheckDuration when the
  // duration is selected.
  if (!text.trimmed().isEmpty() && NumberOf(text) < 0.0) return QStringLiteral("Duration must be non-negative ");
  return std::nullopt;
}

// Blank text passes, so an empty box does not complain when the user merely leaves it.
std::optional<QString> CheckSeasonDate(const QString& text) {
  if (text.trimmed().isEmpty() || FormattedSeasonDate(text)) return std::nullopt;
  return QStringLiteral("Season must be entered as m/d or mm/dd.");
}

std::optional<QString> CheckRateOfChangeDays(const QString& text) {
  // The number is floored first: "2.7" counts as 2 and passes, "1.9" counts as 1 and fails; above
  // 366 it fails too.
  const double days = std::floor(NumberOf(text));
  if (days >= 2.0 && days <= 366.0) return std::nullopt;
  return QStringLiteral("Rate of change must use a number of days greater than or equal to 2.");
}

std::optional<QString> CheckExceedancePercent(const QString& text) {
  const double percent = NumberOf(text);
  // Exactly -50 stands for the mean; any other value passes when its magnitude lies from 0.00001
  // to 99.9999, so 0 and 100 themselves fail.
  if (percent == -50.0 || (std::abs(percent) >= 0.00001 && std::abs(percent) <= 99.9999)) return std::nullopt;
  return QStringLiteral("Percent exceedance must be a number between 0 and 100% or equal to -50%.");
}

std::optional<QString> CheckWaterYearRangeBox(const QString& year, const QString& from, const QString& to,
                                              const QString& name) {
  // The year being left is checked for length first; the order is compared only when both range
  // boxes hold text.
  if (!year.isEmpty() && year.size() != 4) return QStringLiteral("Invalid water year (") + name + ")";
  if (!from.isEmpty() && !to.isEmpty() && from.toInt() > to.toInt()) {
    return QStringLiteral("Water year range must have a start year that is earlier or equal to the end year (") + name +
           ")";
  }
  return std::nullopt;
}

// Any Error thrown by SetMonthDay means the text is no month-day, and none is returned.
std::optional<QString> FormattedSeasonDate(const QString& text) {
  MonthDay date;
  try {
    date.SetMonthDay(text.toStdString());
  } catch (const Error&) {
    return std::nullopt;
  }
  return QString::fromStdString(date.Formatted());
}

int SeasonDays(const QString& from, const QString& to) {
  // Text that fails to parse gives a null QDate, which makes SeasonDays return 0.
  const auto date_in = [](const QString& text, int year) {
    MonthDay day;
    try {
      day.SetMonthDay(text.toStdString());
    } catch (const Error&) {
      return QDate();
    }
    // The year has no 29 February: that day counts as the 28th.
    return QDate(year, day.Month(), day.Month() == 2 ? std::min(day.Day(), 28) : day.Day());
  };
  const QDate start = date_in(from, kYearWithoutLeapDay);
  QDate end = date_in(to, kYearWithoutLeapDay);
  if (!start.isValid() || !end.isValid()) return 0;
  // For 10/1 to 9/30, the end 2001-09-30 lies before the start 2001-10-01 and moves to 2002-09-30:
  // 364 days apart plus 1 gives 365. Equal dates also roll over, so 3/1 to 3/1 gives 366, while
  // 3/1 to 3/31 gives 30 + 1 = 31.
  if (end <= start) end = end.addYears(1);
  return static_cast<int>(start.daysTo(end)) + 1;
}

// The ampersand marks the label's keyboard accelerator. Under flow frequency, a percentage p
// becomes a return period of 100 / p years with more decimals for larger p: 0.1 gives "1000-yr",
// 0.5 gives "200.0-yr", 10 gives "10.00-yr".
QString ExceedanceCaption(const QString& percent, bool frequency) {
  const double p = NumberOf(percent);
  if (p == -50.0) return QStringLiteral("% &exceedance (mean)");
  if (!frequency) return QStringLiteral("% &exceedance (of time)");
  if (p == 0.0) return QStringLiteral("% &exceedance (n-yr)");
  const int decimals = p <= 0.1 ? 0 : (p <= 1.0 ? 1 : 2);
  return QStringLiteral("% &exceedance (") + QString::number(100.0 / p, 'f', decimals) + QStringLiteral("-yr)");
}

}  // namespace quor::ui
