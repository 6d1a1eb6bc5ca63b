// The data set's side of the computation-arrays document: opening, results, closing into the arrays
// store and file, and the eco value written afterwards.
#include <sstream>
#include <system_error>

#include "engine/analysis/array_dump.h"
#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/qz_data.h"
#include "engine/analysis/store_connection.h"
#include "engine/core/file_writer.h"
#include "engine/core/notifier.h"
#include "engine/core/number_format.h"
#include "engine/model/xml_as_loaded.h"
#include "engine/model/xml_fields.h"
#include "engine/store/arrays_file_routines.h"
#include "engine/store/cls_dom2rkv.h"
#include "engine/store/store_transaction.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

namespace {

// Saves through a temporary file beside the target, so that a failure leaves the older file whole.
bool SaveDocument(const pugi::xml_document& document, const std::filesystem::path& path) {
  try {
    DiskFileWriter writer;
    ReplaceFile(path, DocumentText(document), writer);
    return true;
  } catch (const Error&) {
    return false;
  }
}

// Opens the store for writing and writes the document's records; false when it cannot be opened or is
// read-only. The purge of the older copies and every new record are one transaction: a kill or a
// failing write leaves the store with the previous compute's records, and a failure is told.
bool WriteArraysStore(const QZData& data, ArrayDump& dump, const std::string& store_file,
                      const std::string& working_folder, const std::string& analysis_code, Notifier& notifier) {
  const std::unique_ptr<TolvRkvFile> store = OpenWritableStore(store_file);
  if (!store) return false;
  clsDom2Rkv writer;
  writer.SetTolvRkvFile(store.get());
  writer.SetNotifier(&notifier);
  writer.SetUseSI(data.UseSI());
  writer.SetProjectName(data.ProjectName());
  writer.SetWorkingFolder(working_folder);
  writer.SetHasStageData(data.HasStageData());
  writer.SetHasRatingCurve(data.HasRatingCurve());
  writer.SetDataLabel1(data.DataLabel1());
  writer.SetDataLabel2(data.DataLabel2());
  writer.SetAnalysisCode(analysis_code);
  StoreTransaction transaction(*store);
  std::int32_t status = transaction.Status();
  if (status == 0) {
    writer.FillRKVCatRS(store_file);
    writer.SetOutputCodes(dump.Arrays(), status);
  }
  if (status == 0) status = transaction.Commit();
  if (status != 0) {
    notifier.Show(NoticeLevel::kWarning,
                  ErrorText(ErrorId::ArraysStoreStopped, store_file, status, store->LastErrorText()),
                  kArraysStoreQuestionTitle);
  }
  store->CloseStore();
  return true;
}

}  // namespace

void QZData::StartArrayDump(bool is_network_output, const std::string& working_folder, const std::string& crit_id,
                            const std::string& background_image_file) {
  SetArraysDocument(
      std::make_unique<ArrayDump>(*this, is_network_output, working_folder, crit_id, background_image_file));
}

void QZData::InsertResultsInDump(const QZArray& results) {
  if (auto* dump = dynamic_cast<ArrayDump*>(ArraysDocument())) dump->InsertResults(results);
}

pugi::xml_node QZData::XMLDump() const {
  const auto* dump = dynamic_cast<const ArrayDump*>(ArraysDocument());
  return dump != nullptr ? dump->Criterion() : pugi::xml_node();
}

std::unique_ptr<pugi::xml_document> QZData::CloseArrayDump(const std::string& working_folder_name,
                                                           const std::string& analysis_code,
                                                           enuArraysFormat array_format,
                                                           const std::string& output_rkv_file, Notifier& notifier) {
  auto* dump = dynamic_cast<ArrayDump*>(ArraysDocument());
  if (dump == nullptr) return nullptr;
  // The arrays store's path makes sure the "Arrays" folder exists.
  const std::string arrays_store = ArraysStorePath(working_folder_name);
  dump->Conclude();
  if (array_format == afRKV || array_format == afBoth) {
    while (!WriteArraysStore(*this, *dump, arrays_store, working_folder_name, analysis_code, notifier)) {
      const NotifierAnswer answer = notifier.AskAbortRetryIgnore(kArraysStoreQuestionText, kArraysStoreQuestionTitle);
      if (answer == NotifierAnswer::kAbort) return TakeClosedDocument(*dump);
      if (answer == NotifierAnswer::kIgnore) break;
    }
  }
  if (array_format == afXML || array_format == afBoth) {
    const std::filesystem::path file =
        ArraysFilePath(working_folder_name, TSIdentifier(), dump->Criterion().attribute("name").value());
    if (!SaveDocument(dump->Document(), file)) Fail(ErrorId::ArraysFileNotSaved, file.string());
    std::error_code error;
    if (IsNetworkPath(file) &&
        !std::filesystem::exists(std::filesystem::path(working_folder_name) / "arrays.xsl", error)) {
      CopyIntoFolder(working_folder_name, "arrays.xsl");
    }
  }
  if (!output_rkv_file.empty())
    WriteArraysStore(*this, *dump, output_rkv_file, working_folder_name, analysis_code, notifier);
  return TakeClosedDocument(*dump);
}

std::unique_ptr<pugi::xml_document> QZData::TakeClosedDocument(ArrayDump& dump) {
  std::unique_ptr<pugi::xml_document> document = dump.TakeDocument();
  DropArraysDocument();
  return document;
}

void QZData::PostArrayDump(pugi::xml_document& arrays_document, const std::string& working_folder_name) {
  const pugi::xml_node criterion = arrays_document.document_element().child("criterion");
  const std::filesystem::path file =
      ArraysFilePath(working_folder_name, TSIdentifier(), criterion.attribute("name").value());
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return;
  pugi::xml_node result = criterion.child("result");
  if (!result) return;
  // The file is rewritten as if loaded from its first save: without its line breaks.
  MakeAsLoaded(arrays_document);
  pugi::xml_attribute eco_value = result.attribute("ecovalue");
  if (!eco_value) eco_value = result.append_attribute("ecovalue");
  eco_value.set_value(FormatPattern(eco_value_, "0.0").c_str());
  if (!SaveDocument(arrays_document, file)) Raise(ErrorId::ArraysFileNotSaved, file.string());
}

}  // namespace quor
