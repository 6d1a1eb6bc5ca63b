// SPDX-License-Identifier: GPL-3.0-or-later
// One row of the flow regime grid with every column, shown or hidden, and its exchange with the record's
// "RKVinfo" element.
#pragma once

#include <pugixml.hpp>

#include <QString>

namespace quor::ui {

struct FlowRegimeRow {
  bool reference = false;
  bool active = false;
  QString identifier;
  QString file_name;  // the record file's name without its folder
  QString a_flow, b_flow, f_flow;
  QString starting, ending;  // "MM/DD/YYYY" or empty
  QString a_stage, b_stage, f_stage;
  QString c_flow, c_stage;
  QString rating_curve;
  QString record_id;
  QString pathname;  // the record file's full pathname
};

// An attribute's text ("" when missing) and setting one, adding it when missing.
QString AttributeText(pugi::xml_node element, const char* name);
void SetAttributeText(pugi::xml_node element, const char* name, const QString& value);

// The shown form of a date text the document holds: "MM/DD/YYYY"; a text that is no date stays as it is.
QString GridDateText(const QString& document_text);

// True for an empty cell or a date the document can read.
bool IsGridDate(const QString& text);

// The day of a date cell; an empty or unreadable cell is the zero date.
double GridDateSerial(const QString& text);

// True when the pathname names a store file: its last three characters are "rkv" in any case.
bool NamesStoreFile(const QString& pathname);

// Fills the store columns (parts, period, rating-curve flag) from the element.
void ShowFlowRegimeRow(pugi::xml_node rkv_info, FlowRegimeRow& row);

// Writes the store columns into the element; empty dates are left out, an empty flag is written "0".
void StoreFlowRegimeRow(const FlowRegimeRow& row, pugi::xml_node rkv_info);

// "flow = /A/B/C//1DAY/F/" and, on a new line, " stage = /A/B/C//1DAY/F/" of the row's store parts.
QString StorePathnamesText(const FlowRegimeRow& row);

}  // namespace quor::ui
