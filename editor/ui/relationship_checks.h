// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of the relationship panel's entries, kept apart from the widgets so that each message and
// the field it points at can be worked out from the texts alone.
#pragma once

#include <QString>

#include <optional>

namespace quor::ui {

// The panel's fields that a check can point at; the panel moves the focus to the one named.
enum class RelationshipField {
  kDuration,
  kSeasonFrom,
  kSeasonTo,
  kDurationUserDefined,
  kValuesUserDefined,
  kRateValue,
  kRateDays,
  kExceedance,
  kWaterYearFrom,
  kWaterYearTo,
  kIndividualYear,
  kPriorRelationship,
  kLookupFlow,
};

// The entries as the panel shows them.
struct RelationshipEntries {
  QString name;
  bool season = false;
  QString season_from;
  QString season_to;
  bool duration = false;
  QString duration_days;
  bool duration_user_defined = false;  // "For each duration" is "User Defined %s"
  QString duration_percent;
  bool values_user_defined = false;  // "From computed values" is "User Defined %"
  QString values_percent;
  bool rate_of_change = false;
  QString rate_value;
  QString rate_days;
  bool exceedance = false;  // checked and its list enabled
  QString exceedance_percent;
  bool water_year_range = false;
  QString water_year_from;
  QString water_year_to;
  bool individual_year = false;
  QString individual_year_text;
  bool prior_relationship = false;
  bool prior_relationship_chosen = false;
  bool lookup = false;
  QString lookup_flow;
};

struct EntryProblem {
  QString message;
  RelationshipField field;
  // The duration's own complaint goes to the status bar, not into a message box.
  bool status_bar = false;
};

// The first problem of the entries in the order the user is told about them; none when all are fine.
std::optional<EntryProblem> CheckRelationshipEntries(const RelationshipEntries& entries);

// The field validators that also run when their control loses the focus.
std::optional<QString> CheckDurationDays(const QString& text);
std::optional<QString> CheckSeasonDate(const QString& text);
std::optional<QString> CheckRateOfChangeDays(const QString& text);
std::optional<QString> CheckExceedancePercent(const QString& text);
// Checks one water year box as the user leaves it: its length, then the order of the two years.
std::optional<QString> CheckWaterYearRangeBox(const QString& year, const QString& from, const QString& to,
                                              const QString& name);

// The month-day text in its two-digit form ("8/5" is "08/05"); none when it is no month-day.
std::optional<QString> FormattedSeasonDate(const QString& text);
// Days from `from` to `to` counted in a year without 29 February, both ends included; `to` not later
// than `from` falls in the following year.
int SeasonDays(const QString& from, const QString& to);
// The exceedance label for the percentage text under flow frequency or flow duration.
QString ExceedanceCaption(const QString& percent, bool frequency);

}  // namespace quor::ui
