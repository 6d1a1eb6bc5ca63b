// The data set's side of the computation-arrays document: opening, results, closing into the arrays
// store, and the arrays file saved with the eco value after the comparison.
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/analysis/array_dump.h"
#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/arrays_store_writes.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/file_writer.h"
#include "engine/core/notifier.h"
#include "engine/core/number_format.h"
#include "engine/model/xml_as_loaded.h"
#include "engine/model/xml_fields.h"
#include "engine/store/arrays_file_routines.h"
#include "engine/store/cls_dom2rkv.h"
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

// Purges the older copies of the document's records from `store` and writes the new ones; the store
// status of the first failure, or 0.
std::int32_t WriteArraysRecords(const QZData& data, ArrayDump& dump, TolvRkvFile& store, const std::string& store_file,
                                const std::string& working_folder, const std::string& analysis_code,
                                Notifier& notifier) {
  clsDom2Rkv writer;
  writer.SetTolvRkvFile(&store);
  writer.SetNotifier(&notifier);
  writer.SetUseSI(data.UseSI());
  writer.SetProjectName(data.ProjectName());
  writer.SetWorkingFolder(working_folder);
  writer.SetHasStageData(data.HasStageData());
  writer.SetHasRatingCurve(data.HasRatingCurve());
  writer.SetDataLabel1(data.DataLabel1());
  writer.SetDataLabel2(data.DataLabel2());
  writer.SetAnalysisCode(analysis_code);
  writer.FillRKVCatRS(store_file);
  std::int32_t status = 0;
  writer.SetOutputCodes(dump.Arrays(), status);
  return status;
}

// Writes the document's records through `writes`; false when the store cannot be opened and the user
// chose Abort, so that nothing else of the document is written.
bool WriteArraysStore(const QZData& data, ArrayDump& dump, ArraysStoreWrites& writes, const std::string& working_folder,
                      const std::string& analysis_code, Notifier& notifier) {
  const ArraysStoreWrites::Access access = writes.Open();
  if (access == ArraysStoreWrites::Access::kOpen) {
    writes.Check(
        WriteArraysRecords(data, dump, writes.Store(), writes.File(), working_folder, analysis_code, notifier));
  }
  return access != ArraysStoreWrites::Access::kAborted;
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

ClosedArrays QZData::CloseArrayDump(const std::string& working_folder_name, const std::string& analysis_code,
                                    enuArraysFormat array_format, const std::string& output_rkv_file,
                                    Notifier& notifier, ArraysStoreWrites* relationship_store) {
  auto* dump = dynamic_cast<ArrayDump*>(ArraysDocument());
  if (dump == nullptr) return {};
  // The arrays store's path makes sure the "Arrays" folder exists.
  const std::string arrays_store = ArraysStorePath(working_folder_name);
  dump->Conclude();
  if (array_format == afRKV || array_format == afBoth) {
    std::optional<ArraysStoreWrites> own_store;
    ArraysStoreWrites& writes =
        relationship_store != nullptr ? *relationship_store : own_store.emplace(arrays_store, notifier);
    const bool written = WriteArraysStore(*this, *dump, writes, working_folder_name, analysis_code, notifier);
    if (own_store) own_store->Commit();
    if (!written) return TakeClosedDocument(*dump, {});
  }
  // A host's output file that is the arrays store itself already holds the records, in a transaction
  // still open.
  std::error_code error;
  const bool output_is_arrays_store = (array_format == afRKV || array_format == afBoth) &&
                                      std::filesystem::equivalent(output_rkv_file, arrays_store, error);
  if (!output_rkv_file.empty() && !output_is_arrays_store) {
    ArraysStoreWrites output(output_rkv_file, notifier, ArraysStoreWrites::WhenUnopened::kSkip);
    if (output.Open() == ArraysStoreWrites::Access::kOpen) {
      output.Check(WriteArraysRecords(*this, *dump, output.Store(), output_rkv_file, working_folder_name, analysis_code,
                                      notifier));
      output.Commit();
    }
  }
  std::filesystem::path file;
  if (array_format == afXML || array_format == afBoth) {
    file = ArraysFilePath(working_folder_name, TSIdentifier(), dump->Criterion().attribute("name").value());
  }
  return TakeClosedDocument(*dump, std::move(file));
}

ClosedArrays QZData::TakeClosedDocument(ArrayDump& dump, std::filesystem::path file) {
  ClosedArrays closed{dump.TakeDocument(), std::move(file)};
  DropArraysDocument();
  return closed;
}

void QZData::SaveArraysFile(ClosedArrays& closed, const std::string& working_folder_name, bool with_eco_value) {
  if (closed.file.empty()) return;
  pugi::xml_document& document = *closed.document;
  pugi::xml_node result = document.document_element().child("criterion").child("result");
  if (with_eco_value && result) {
    MakeAsLoaded(document);
    pugi::xml_attribute eco_value = result.attribute("ecovalue");
    if (!eco_value) eco_value = result.append_attribute("ecovalue");
    eco_value.set_value(FormatPattern(eco_value_, "0.0").c_str());
  }
  if (!SaveDocument(document, closed.file)) Raise(ErrorId::ArraysFileNotSaved, closed.file.string());
  std::error_code error;
  if (IsNetworkPath(closed.file) &&
      !std::filesystem::exists(std::filesystem::path(working_folder_name) / "arrays.xsl", error)) {
    CopyIntoFolder(working_folder_name, "arrays.xsl");
  }
}

}  // namespace quor
