// SPDX-License-Identifier: GPL-3.0-or-later
// The file selector: lists one folder's record files; on OK a text record file's first and last dates
// become the period of the regime's "RKVinfo" element. A file without readable dates keeps it open.
#pragma once

#include <pugixml.hpp>

#include <QDialog>

#include <cstdint>
#include <optional>

class QListWidget;
class QPushButton;

namespace quor::ui {

// The days of the first field of a text record file's first and last lines.
struct TextFileDates {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// Reads the dates, or gives the message that names the file and says why it has none.
std::optional<TextFileDates> ReadTextFileDates(const QString& pathname, QString& failure);

class FileSelector : public QDialog {
  Q_OBJECT

 public:
  // `pattern` holds blank-separated wildcards ("*.txt *.csv"); `rkv_info` may be null.
  FileSelector(QWidget* parent, const QString& folder, const QString& pattern, pugi::xml_node rkv_info);

  // Selects the listed file of that name (any case).
  void SetFileName(const QString& name);
  // The chosen file's name; "" until OK.
  const QString& FileName() const { return file_name_; }

  void Ok();

 private:
  QString folder_;
  pugi::xml_node rkv_info_;
  QString file_name_;
  QListWidget* files_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quor::ui
