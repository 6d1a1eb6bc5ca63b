// SPDX-License-Identifier: GPL-3.0-or-later
// "Manage Tags for Geographical Queries": the project's tags and the tags each relationship uses, edited
// on copies and written into the document on Apply or OK.
#pragma once

#include <QDialog>

#include "editor/ui/apply_buttons.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/model/geo_quor.h"
#include "engine/model/model_data.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace quor {
class GeoQueryTags;
}

namespace quor::ui {

class TagManagerDialog : public QDialog {
  Q_OBJECT

 public:
  TagManagerDialog(QWidget* parent, ModelData& document);

  // The commands of the dialog's buttons.
  void AddTag();
  void RenameTag();
  void DeleteTag();
  void SelectTags();
  void Apply();

 signals:
  // The document holds the dialog's tags: the main window shows the relationship again.
  void Applied();

 private:
  // One relationship's row of the working state.
  struct Relationship {
    int index = 0;
    QString Name;
    int ID = 0;
    std::shared_ptr<quor::GeoQueryTags> GeoQueryTags;
  };

  QStringList TagNames() const;
  bool TagExists(const QString& name) const;
  // Asks `ask` for a name until it is empty or not yet a tag; `taken` is the question for a taken name.
  QString AskNewTagName(const std::function<QString()>& ask, const QString& taken);
  void ShowTags();
  void ShowRow(int row);
  void Changed();

  ModelData& document_;
  ModelData::ProjectTagList tags_;
  std::int16_t next_tag_id_ = 1;
  std::vector<Relationship> rows_;
  GeoQuor tree_;
  QLabel* tag_names_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* select_ = nullptr;
  ApplyButtons buttons_;
};

}  // namespace quor::ui
