// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/flow_regime_row.h"

#include <QDate>

#include <array>
#include <optional>
#include <utility>

#include "engine/core/dates.h"

namespace quor::ui {

namespace {

using ColumnOfAttribute = std::pair<const char*, QString FlowRegimeRow::*>;

// The attributes behind the store columns, the period and the flag excepted.
constexpr std::array<ColumnOfAttribute, 8> kStoreParts{{{"ApartFlow", &FlowRegimeRow::a_flow},
                                                        {"BpartFlow", &FlowRegimeRow::b_flow},
                                                        {"FpartFlow", &FlowRegimeRow::f_flow},
                                                        {"ApartStage", &FlowRegimeRow::a_stage},
                                                        {"BpartStage", &FlowRegimeRow::b_stage},
                                                        {"FpartStage", &FlowRegimeRow::f_stage},
                                                        {"CpartFlow", &FlowRegimeRow::c_flow},
                                                        {"CpartStage", &FlowRegimeRow::c_stage}}};

// Moves a flow regime row's store columns to and from an XML element's attributes through pugixml,
// converting dates between the document's text and the grid's MM/DD/YYYY form. Every date helper
// trims the text and reads it with ParseDateText, so they all accept the same texts. Show and
// Store walk the same kStoreParts table, so a column added there travels both ways.
// StorePathnamesText builds two series pathnames from the row's parts.
std::optional<SerialDate> ParsedDate(const QString& text) { return ParseDateText(text.trimmed().toStdString()); }

QString SeriesPathname(const QString& a, const QString& b, const QString& c, const QString& f) {
  // The parts fill their slots in the order a, b, c, f: a="X", b="Y", c="Z", f="W" gives
  // "/X/Y/Z//1DAY/W/", and the part between C and 1DAY is always blank.
  return QStringLiteral("/%1/%2/%3//1DAY/%4/").arg(a, b, c, f);
}

}  // namespace

QString AttributeText(pugi::xml_node element, const char* name) {
  return QString::fromUtf8(element.attribute(name).value());
}

void SetAttributeText(pugi::xml_node element, const char* name, const QString& value) {
  pugi::xml_attribute attribute = element.attribute(name);
  // Reusing an existing attribute keeps one attribute per name in the element.
  if (!attribute) attribute = element.append_attribute(name);
  attribute.set_value(value.toUtf8().constData());
}

QString GridDateText(const QString& document_text) {
  const std::optional<SerialDate> date = ParsedDate(document_text);
  // A text the parser cannot read is shown unchanged rather than dropped, so the document's value
  // stays visible.
  if (!date) return document_text;
  const CivilDate civil = CivilFromDayNumber(DayNumberOf(*date));
  // The day number goes through the civil calendar: year 2020, month 3, day 5 gives "03/05/2020".
  return QDate(civil.year, civil.month, civil.day).toString(QStringLiteral("MM/dd/yyyy"));
}

bool IsGridDate(const QString& text) { return text.trimmed().isEmpty() || ParsedDate(text).has_value(); }

// An empty or unreadable cell gives 0.0 rather than failing, so callers can always compare two
// cells.
double GridDateSerial(const QString& text) { return ParsedDate(text).value_or(0.0); }

// Only the ending is tested and no dot is needed: "flow.RKV" and "xrkv" both count.
bool NamesStoreFile(const QString& pathname) { return pathname.right(3).toLower() == QLatin1String("rkv"); }

void ShowFlowRegimeRow(pugi::xml_node rkv_info, FlowRegimeRow& row) {
  for (const auto& [name, column] : kStoreParts) row.*column = AttributeText(rkv_info, name);
  row.starting = GridDateText(AttributeText(rkv_info, "starting"));
  row.ending = GridDateText(AttributeText(rkv_info, "ending"));
  row.rating_curve = AttributeText(rkv_info, "RatingCurve");
}

void StoreFlowRegimeRow(const FlowRegimeRow& row, pugi::xml_node rkv_info) {
  for (const auto& [name, column] : kStoreParts) SetAttributeText(rkv_info, name, row.*column);
  // An emptied date leaves no attribute behind: a stale one would still limit the period.
  for (const auto& [name, date] : {std::pair{"starting", &row.starting}, std::pair{"ending", &row.ending}}) {
    if (date->isEmpty()) {
      rkv_info.remove_attribute(name);
    } else {
      SetAttributeText(rkv_info, name, *date);
    }
  }
  // Writing "0" for an empty flag means the element always carries RatingCurve after a store.
  SetAttributeText(rkv_info, "RatingCurve", row.rating_curve.isEmpty() ? QStringLiteral("0") : row.rating_curve);
}

QString StorePathnamesText(const FlowRegimeRow& row) {
  return QStringLiteral("flow = ") + SeriesPathname(row.a_flow, row.b_flow, row.c_flow, row.f_flow) +
         QStringLiteral("\n stage = ") + SeriesPathname(row.a_stage, row.b_stage, row.c_stage, row.f_stage);
}

}  // namespace quor::ui
