// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/grid_rules.h"

#include <algorithm>

namespace quor::ui {

namespace {

// Pure helpers for the editor's grids. They find where a two-column curve stops being complete,
// name index positions as letters or I-numbers, and read and update a space-separated text of
// those labels.
constexpr int kLetters = 26;

bool Filled(const QString& cell) { return !cell.trimmed().isEmpty(); }

}  // namespace

CurveKeep KeptCurveRows(const std::vector<CurveRow>& rows) {
  const int count = static_cast<int>(rows.size());
  for (int row = 0; row < count; ++row) {
    const bool left = Filled(rows[static_cast<std::size_t>(row)].left);
    const bool right = Filled(rows[static_cast<std::size_t>(row)].right);
    if (left && right) continue;
    // A half-filled row ends the kept part with the flag set: rows (1,2),(3,empty) give {1, true}.
    if (left != right) return {row, true};
    const bool more = std::any_of(rows.begin() + row + 1, rows.end(),
                                  [](const CurveRow& later) { return Filled(later.left) || Filled(later.right); });
    // A fully empty row also ends it, flagged only if a later row has a filled cell:
    // (1,2),(empty,empty),(5,6) gives {1, true}.
    return {row, more};
  }
  return {count, false};
}

QString PositionLabel(int position) {
  if (position >= 1 && position <= kLetters) return QString(QChar('A' + position - 1));
  return QStringLiteral("I%1").arg(position);
}

QStringList IndexEntries(const QString& indexes_selected) {
  // A second character that is not a space marks the packed form, with one label per character
  // ("ACE"). Otherwise the text is split on single spaces, so a trailing space yields an empty
  // last entry.
  if (indexes_selected.size() >= 2 && indexes_selected.at(1) != ' ') {
    QStringList characters;
    for (const QChar c : indexes_selected) characters.append(QString(c));
    return characters;
  }
  return indexes_selected.split(' ');
}

QString MergedIndexesSelected(const QString& existing, const QStringList& captions, const QStringList& checked) {
  QStringList before;
  for (const QString& token : existing.split(' ', Qt::SkipEmptyParts)) {
    // "ACE" names three indexes; "I27" only one.
    const bool run_of_letters =
        std::all_of(token.begin(), token.end(), [](QChar c) { return c.isLetter(); }) && token.size() > 1;
    if (run_of_letters) {
      for (const QChar c : token) before.append(QString(c).toUpper());
    } else {
      before.append(token.toUpper());
    }
  }
  QStringList after = checked;
  for (const QString& entry : before) {
    if (!captions.contains(entry) && !after.contains(entry)) after.append(entry);
  }
  QStringList sorted_before = before;
  QStringList sorted_after = after;
  sorted_before.sort();
  sorted_after.sort();
  // The same labels in any order keep the text as it was. For example, existing "AC", captions A B
  // C and checked A B give "A B ".
  if (sorted_before == sorted_after) return existing;
  QString text;
  for (const QString& entry : after) text += entry + QStringLiteral(" ");
  return text;
}

bool TracksIndex(const QString& indexes_selected, const QString& label) {
  const QStringList entries = IndexEntries(indexes_selected);
  // True only when exactly one entry contains the label, ignoring case.
  return std::count_if(entries.begin(), entries.end(),
                       [&label](const QString& entry) { return entry.contains(label, Qt::CaseInsensitive); }) == 1;
}

}  // namespace quor::ui
