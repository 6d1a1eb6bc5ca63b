// A store made in a test through the store library's C interface, in a folder of its own.
#pragma once

#include <QDate>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "tolvlib.h"

class ScratchStore {
 public:
  explicit ScratchStore(const QString& relative_file = QStringLiteral("Arrays/arrays.rkv"))
      : file_(folder_.filePath(relative_file)) {
    QDir().mkpath(QFileInfo(file_).absolutePath());
    tolv_handle_new(&handle_);
    Check(tolv_open(handle_, file_.toLocal8Bit().constData()));
  }
  ~ScratchStore() { tolv_handle_free(handle_); }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

  const QString& File() const { return file_; }
  QString Folder() const { return folder_.path(); }

  // Daily values from the first of January of the year.
  void WriteDaily(const QString& pathname, int year, const std::vector<float>& values, const char* units = "CFS") {
    const QByteArray start = QStringLiteral("01JAN%1").arg(year).toLatin1();
    Check(tolv_write_regular(handle_, pathname.toLatin1().constData(), start.constData(), "",
                             static_cast<int32_t>(values.size()), values.data(), units, "PER-AVER"));
  }

  // One curve against its ordinates, as the arrays store holds frequency curves and rating tables.
  void WriteCurve(const QString& pathname, const std::vector<float>& ordinates, const std::vector<float>& curve,
                  const char* units1 = " ", const char* units2 = "CFS") {
    tolv_paired_header header{};
    header.ordinates = static_cast<int32_t>(ordinates.size());
    header.curves = 1;
    header.horizontal = 1;
    qstrncpy(header.units1, units1, sizeof header.units1);
    qstrncpy(header.type1, "UNT", sizeof header.type1);
    qstrncpy(header.units2, units2, sizeof header.units2);
    qstrncpy(header.type2, "UNT", sizeof header.type2);
    std::vector<float> values = ordinates;
    values.insert(values.end(), curve.begin(), curve.end());
    Check(tolv_write_paired(handle_, pathname.toLatin1().constData(), &header, values.data(), nullptr));
  }

  void Delete(const QString& pathname) {
    int32_t deleted = 0;
    Check(tolv_delete_record(handle_, pathname.toLatin1().constData(), &deleted));
  }

  // Lets other readers open the file alone (and the file be replaced).
  void Close() { tolv_close(handle_); }

  // A results document beside the "Arrays" folder naming the reference regime.
  void WriteResultsNamingReference(const QString& reference, const QStringList& alternatives) {
    QFile document(folder_.filePath(QStringLiteral("quoroutput.xml")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    QByteArray text = "<output><datasetinfo>";
    text += "<dataset id=\"" + reference.toUtf8() + "\" reference=\"-1\"/>";
    for (const QString& alternative : alternatives)
      text += "<dataset id=\"" + alternative.toUtf8() + "\" reference=\"0\"/>";
    text += "</datasetinfo></output>";
    document.write(text);
  }

 private:
  void Check(int status) {
    const char* text = "";
    tolv_last_error(handle_, &text);
    QVERIFY2(status == TOLV_OK, text);
  }

  QTemporaryDir folder_;
  QString file_;
  tolv_handle* handle_ = nullptr;
};

// n days of a value that rises by one each day from first.
inline std::vector<float> RisingDays(std::size_t n, float first = 10) {
  std::vector<float> values(n);
  for (std::size_t day = 0; day < n; ++day) values[day] = first + static_cast<float>(day);
  return values;
}
