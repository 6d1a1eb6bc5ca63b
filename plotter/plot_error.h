// The failure the plotter reports to the user: a text naming the file and, where one is concerned, the record.
#pragma once

#include <QString>
#include <stdexcept>

namespace quor::plot {

class PlotError : public std::runtime_error {
 public:
  explicit PlotError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

}  // namespace quor::plot
