// Writes computation arrays into an RKV file and keeps the store's catalog for purging older copies.
#pragma once

#include <string>
#include <vector>

#include "engine/store/store_catalog.h"
#include "engine/store/tolv_rkv_file.h"

namespace quor {

class clsDom2Rkv {
 public:
  quor::TolvRkvFile* TolvRkvFile() const { return store_; }
  void SetTolvRkvFile(quor::TolvRkvFile* store) { store_ = store; }
  bool UseSI() const { return use_si_; }
  void SetUseSI(bool use_si) { use_si_ = use_si; }
  const std::string& WorkingFolder() const { return working_folder_; }
  void SetWorkingFolder(std::string folder) { working_folder_ = std::move(folder); }
  const std::string& ProjectName() const { return project_name_; }
  void SetProjectName(std::string name) { project_name_ = std::move(name); }
  bool HasStageData() const { return has_stage_data_; }
  void SetHasStageData(bool has_stage) { has_stage_data_ = has_stage; }
  bool HasRatingCurve() const { return has_rating_curve_; }
  void SetHasRatingCurve(bool has_curve) { has_rating_curve_ = has_curve; }
  // Labels are trimmed and cut to 64 characters.
  const std::string& DataLabel1() const { return data_label1_; }
  void SetDataLabel1(const std::string& label);
  const std::string& DataLabel2() const { return data_label2_; }
  void SetDataLabel2(const std::string& label);
  const std::string& AnalysisCode() const { return analysis_code_; }
  void SetAnalysisCode(std::string code) { analysis_code_ = std::move(code); }

  // Writes the open store's catalog beside `file` (last character replaced by "c") and reads it.
  void FillRKVCatRS(const std::string& file);

  // Deletes every record with the A and B parts of `pnbase`, for each D the catalog lists; the dates
  // are not used.
  void PurgeTSData(const typPathname& pnbase, SerialDate start, SerialDate end);

  const std::vector<CatalogRow>& CatalogRows() const { return catalog_; }

 private:
  quor::TolvRkvFile* store_ = nullptr;
  bool use_si_ = false;
  std::string working_folder_;
  std::string project_name_;
  bool has_stage_data_ = false;
  bool has_rating_curve_ = false;
  std::string data_label1_;
  std::string data_label2_;
  std::string analysis_code_;
  std::vector<CatalogRow> catalog_;
};

}  // namespace quor
