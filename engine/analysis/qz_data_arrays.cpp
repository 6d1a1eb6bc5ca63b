// The data set's side of the computation-arrays document: opening, results, closing into the arrays
// store, and the arrays file saved with the eco value after the comparison.
#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/analysis/array_dump.h"
#include "engine/analysis/arrays_document_text.h"
#include "engine/analysis/arrays_store_path.h"
#include "engine/analysis/arrays_store_writes.h"
#include "engine/analysis/qz_data.h"
#include "engine/core/file_writer.h"
#include "engine/core/notifier.h"
#include "engine/core/number_format.h"
#include "engine/model/xml_fields.h"
#include "engine/store/arrays_file_routines.h"
#include "engine/store/cls_dom2rkv.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

namespace {

// Saves through a temporary file beside the target, so that a failure leaves the older file whole.
bool SaveDocument(const pugi::xml_document& document, const std::filesystem::path& path, const AsLoaded* as_loaded) {
  try {
    DiskFileWriter writer;
    ReplaceFile(
        path, [&](const PieceSink& emit) { EmitArraysDocumentText(document, emit, as_loaded); }, writer);
    return true;
  } catch (const Error&) {
    return false;
  }
}

// The store output writer set up for the data set's records.
std::shared_ptr<clsDom2Rkv> RecordWriter(const QZData& data, const std::string& working_folder,
                                         const std::string& analysis_code) {
  auto writer = std::make_shared<clsDom2Rkv>();
  writer->SetUseSI(data.UseSI());
  writer->SetProjectName(data.ProjectName());
  writer->SetWorkingFolder(working_folder);
  writer->SetHasStageData(data.HasStageData());
  writer->SetHasRatingCurve(data.HasRatingCurve());
  writer->SetDataLabel1(data.DataLabel1());
  writer->SetDataLabel2(data.DataLabel2());
  writer->SetAnalysisCode(analysis_code);
  return writer;
}

// Purges the older copies of the document's records from `store` and writes the new ones, its seasons
// as recorded; the store status of the first failure, or 0.
std::int32_t WriteArraysRecords(clsDom2Rkv& writer, pugi::xml_node arrays, const std::vector<Season>& seasons,
                                TolvRkvFile& store, const std::string& store_file, Notifier& notifier) {
  writer.SetTolvRkvFile(&store);
  writer.SetNotifier(&notifier);
  writer.SetRecordedSeasons(arrays.child("criterion"), &seasons);
  writer.FillRKVCatRS(store_file);
  std::int32_t status = 0;
  writer.SetOutputCodes(arrays, status);
  return status;
}

// The host's output store, written and committed at once; skipped silently when it cannot be opened.
void WriteOutputStore(const QZData& data, const ArrayDump& dump, const std::string& output_rkv_file,
                      const std::string& working_folder, const std::string& analysis_code, Notifier& notifier) {
  ArraysStoreWrites output(output_rkv_file, notifier, ArraysStoreWrites::WhenUnopened::kSkip);
  if (output.Open() != ArraysStoreWrites::Access::kOpen) return;
  const std::shared_ptr<clsDom2Rkv> writer = RecordWriter(data, working_folder, analysis_code);
  output.Check(WriteArraysRecords(*writer, dump.Arrays(), dump.Seasons(), output.Store(), output_rkv_file, notifier));
  output.Commit();
}

}  // namespace

void QZData::StartArrayDump(bool is_network_output, const std::string& working_folder, const std::string& crit_id,
                            const std::string& background_image_file, bool lists_days) {
  SetArraysDocument(std::make_unique<ArrayDump>(*this, is_network_output, working_folder, crit_id,
                                                background_image_file, lists_days));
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
  const bool to_store = array_format == afRKV || array_format == afBoth;
  std::optional<ArraysStoreWrites> own_store;
  ArraysStoreWrites* writes = nullptr;
  if (to_store) {
    writes = relationship_store != nullptr ? relationship_store : &own_store.emplace(arrays_store, notifier);
    const ArraysStoreWrites::Access access = writes->Open();
    // Abort: nothing else of the document is written.
    if (access == ArraysStoreWrites::Access::kAborted) return TakeClosedDocument(*dump, {});
    if (access != ArraysStoreWrites::Access::kOpen) writes = nullptr;
  }
  // A host's output file that is the arrays store itself gets the records there, in its transaction.
  std::error_code error;
  const bool output_is_arrays_store = to_store && std::filesystem::equivalent(output_rkv_file, arrays_store, error);
  if (!output_rkv_file.empty() && !output_is_arrays_store) {
    WriteOutputStore(*this, *dump, output_rkv_file, working_folder_name, analysis_code, notifier);
  }
  std::filesystem::path file;
  if (array_format == afXML || array_format == afBoth) {
    file = ArraysFilePath(working_folder_name, TSIdentifier(), dump->Criterion().attribute("name").value());
  }
  ClosedArrays closed = TakeClosedDocument(*dump, std::move(file));
  if (writes != nullptr) {
    // The records go in on a second thread while the next regime is evaluated, blocks and all: the
    // commit, on the driver's thread, then has little left to write. The document is not changed until
    // the write is waited for, and lives as long as the write whatever befalls the caller.
    writes->WriteInBackground([writer = RecordWriter(*this, working_folder_name, analysis_code),
                               document = closed.document, seasons = closed.seasons,
                               store_file = writes->File()](TolvRkvFile& store, Notifier& notices) {
      const std::int32_t status =
          WriteArraysRecords(*writer, document->document_element(), *seasons, store, store_file, notices);
      return status != 0 ? status : store.WritePending();
    });
  }
  if (own_store) own_store->Commit();
  return closed;
}

ClosedArrays QZData::TakeClosedDocument(ArrayDump& dump, std::filesystem::path file) {
  ClosedArrays closed{dump.TakeDocument(), std::move(file),
                      std::make_shared<const std::vector<Season>>(dump.TakeSeasons())};
  DropArraysDocument();
  return closed;
}

void QZData::SaveArraysFile(const ClosedArrays& closed, const std::string& working_folder_name,
                            bool with_eco_value) const {
  if (closed.file.empty()) return;
  const pugi::xml_node result = closed.document->document_element().child("criterion").child("result");
  std::optional<AsLoaded> as_loaded;
  if (with_eco_value && result) {
    as_loaded = AsLoaded{result, "ecovalue", FormatPattern(eco_value_, "0.0")};
  }
  if (!SaveDocument(*closed.document, closed.file, as_loaded ? &*as_loaded : nullptr)) {
    Raise(ErrorId::ArraysFileNotSaved, closed.file.string());
  }
  std::error_code error;
  if (IsNetworkPath(closed.file) &&
      !std::filesystem::exists(std::filesystem::path(working_folder_name) / "arrays.xsl", error)) {
    CopyIntoFolder(working_folder_name, "arrays.xsl");
  }
}

}  // namespace quor
