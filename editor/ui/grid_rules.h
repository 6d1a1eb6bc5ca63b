// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the two table dialogs that do not need a table: which curve rows are kept, the labels of
// the confidence indexes by position, and how a relationship's list of tracked indexes is read.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quor::ui {

struct CurveRow {
  QString left;
  QString right;
};

struct CurveKeep {
  int rows = 0;       // the leading rows that remain
  bool warn = false;  // unpaired values or rows after a blank one are dropped: the user is asked first
};

// Scans the curve rows from the top: a full row goes on, an empty row ends the curve, a half-filled row
// ends it too; data after the end are dropped.
CurveKeep KeptCurveRows(const std::vector<CurveRow>& rows);

// "A" … "Z" for positions 1 … 26, then "I27", "I28", …
QString PositionLabel(int position);

// The entries of an IndexesSelected text: split at single spaces, except that a text of two or more
// characters whose second character is no space is split into single characters ("ACE" is "A C E").
QStringList IndexEntries(const QString& indexes_selected);

// The IndexesSelected text for the checked index boxes: each checked caption followed by a blank, then
// the entries no box stands for (indexes past the boxes stay tracked). The existing text stays as it is
// when it names the same entries.
QString MergedIndexesSelected(const QString& existing, const QStringList& captions, const QStringList& checked);

// True when exactly one entry contains `label`, letter case ignored.
bool TracksIndex(const QString& indexes_selected, const QString& label);

}  // namespace quor::ui
