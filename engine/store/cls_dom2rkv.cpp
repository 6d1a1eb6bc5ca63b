#include "engine/store/cls_dom2rkv.h"

#include "engine/store/record_units.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

#include "engine/core/error.h"
#include "engine/store/arrays_element_reading.h"
#include "engine/store/store_intervals.h"

namespace quor {

namespace {

// What an analysis code says about the records: which query ran ('P' plain, 'D' duration, 'C' change,
// 'B' both), which analysis followed ('N' none, 'F' frequency, 'D' duration) and whether the change
// was measured on stage.
struct OutputLayout {
  char query = 'P';
  char analysis = 'N';
  bool stage_selected = false;
};

std::optional<OutputLayout> LayoutOf(std::string_view code) {
  static constexpr std::array<std::string_view, 14> kCodes = {"QPEN",   "QPEF",   "QPED",   "QDEN",   "QDEF",
                                                              "QDED",   "QCENPQ", "QCENPZ", "QCEFPQ", "QCEFPZ",
                                                              "QBENPQ", "QBENPZ", "QBEFPQ", "QBEFPZ"};
  if (std::find(kCodes.begin(), kCodes.end(), code) == kCodes.end()) return std::nullopt;
  return OutputLayout{code[1], code[3], code.ends_with("PZ")};
}

constexpr const char* kSeasonalExtracts = "T1 - SEASONAL EXTRACTS";
constexpr const char* kSeasonalResults = " - SEASONAL RESULTS";
constexpr const char* kDifference = " - DIFFERENCE";

}  // namespace

void clsDom2Rkv::SetDataLabel1(const std::string& label) { data_label1_ = NamePart(label, kPartLabelLength); }
void clsDom2Rkv::SetDataLabel2(const std::string& label) { data_label2_ = NamePart(label, kPartLabelLength); }

std::string clsDom2Rkv::Label1(std::size_t length) const { return data_label1_.substr(0, length); }

std::string clsDom2Rkv::Label2(std::size_t length) const {
  return (has_rating_curve_ ? std::string("STAGE") : data_label2_).substr(0, length);
}

std::string clsDom2Rkv::UnitsOf(std::string_view c_part) const { return UnitsOfCPart(c_part, use_si_); }

std::string_view clsDom2Rkv::TrialStatisticOf(int calctype) {
  switch (calctype) {
    case 0:
      return " - MINIMUMS";
    case 1:
      return " - MEDIANS";
    case 2:
      return " - MAXIMUMS";
    case 3:
      return " - USER SPECIFIED PERCENTAGES";
    case 4:
      return " - MEANS";
    default:
      return kMovingAverageStatistic;
  }
}

void clsDom2Rkv::FillRKVCatRS(const std::string& file) {
  catalog_.reset();
  families_.clear();
  catalog_file_ = file.empty() ? std::string() : file.substr(0, file.size() - 1) + "c";
}

const std::vector<CatalogRow>& clsDom2Rkv::CatalogRows() {
  if (!catalog_) {
    catalog_.emplace();
    if (!catalog_file_.empty()) {
      store_->MakeCat(catalog_file_);
      catalog_ = ReadCatalogFile(catalog_file_);
    }
  }
  return *catalog_;
}

void clsDom2Rkv::PurgeTSData(const typPathname& pnbase, SerialDate /*start*/, SerialDate /*end*/) {
  if (catalog_file_.empty()) return;
  auto family = families_.find({pnbase.a, pnbase.b});
  if (family == families_.end()) {
    family = families_.emplace(std::pair(pnbase.a, pnbase.b), store_->FamilyRecords(pnbase.a, pnbase.b)).first;
  }
  // The parts as the store keeps them, so that the listed records are compared part by part.
  typPathname base = pnbase;
  store_->FormPathname(base);
  bool series_deleted = false;
  for (const CatalogRow& row : family->second) {
    // Only a listed record with pnbase's C, E and F can be one of its dates; asking the store about the
    // family's other records would cost a lookup each for nothing.
    const typPathname& listed = row.pathname;
    if (listed.c != base.c || listed.e != base.e || listed.f != base.f) continue;
    typPathname pathname = base;
    if (row.tag == "PD") {
      pathname.d = listed.d;
      const std::string text = store_->FormPathname(pathname);
      if (store_->RecordType(text)) store_->DeleteRecord(text);
    } else if (!series_deleted) {
      // The series was listed before anything of it was written here: one deletion of the whole series
      // removes every block.
      series_deleted = true;
      pathname.d.clear();
      store_->DeleteRecord(store_->FormPathname(pathname));
    }
  }
  // A series the file does not hold is purged all the same: the store then writes it as it writes a
  // purged series, in memory until the transaction ends.
  if (!series_deleted && IntervalMinutes(base.e)) {
    base.d.clear();
    store_->DeleteRecord(store_->FormPathname(base));
  }
}

void clsDom2Rkv::SetOutputCodes(pugi::xml_node arrays, std::int32_t& status) {
  status = 0;
  store_->SetOption("PROGRAM", "Quor");
  status = WriteCriteriaFrom(arrays);
}

// A walk of the tree rather than an XPath query, which would compare the name of every day of every
// season through its machinery. An arrays document holds no criterion within a criterion, so the walk
// does not descend into one.
std::int32_t clsDom2Rkv::WriteCriteriaFrom(pugi::xml_node node) {
  if (std::string_view(node.name()) == "criterion") return WriteCriterion(node);
  for (const pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    if (const std::int32_t status = WriteCriteriaFrom(child); status != 0) return status;
  }
  return 0;
}

std::int32_t clsDom2Rkv::WriteExceedance(pugi::xml_node criterion, typPathname parts, bool duration,
                                         const std::string& label, Parameter parameter) {
  const pugi::xml_node table = criterion.child(duration ? "duranalysis" : "freqanalysis");
  parts.c = (duration ? "DUR-" : "FREQ-") + label;
  parts.f = duration ? "X1 - DURATION CURVE" : "X1 - FREQUENCY CURVE";
  if (const std::int32_t status = WriteCurve(table, parts, parameter); status != 0) return status;
  parts.f = "X2 - STATISTICAL RESULT";
  return WriteStatisticalPoint(table, parts, parameter);
}

std::int32_t clsDom2Rkv::WriteCriterion(pugi::xml_node criterion) {
  const std::optional<OutputLayout> layout = LayoutOf(analysis_code_);
  if (!layout) {
    if (notifier_ != nullptr) notifier_->Show(NoticeLevel::kWarning, kUnknownAnalysisCodeText, kApplicationTitle);
    return 0;
  }
  const typPathname base{NamePart(criterion.attribute("qzdata").value(), kPartLabelLength),
                         NamePart(criterion.attribute("name").value(), kPartLabelLength),
                         "",
                         "",
                         "1DAY",
                         ""};
  std::vector<Season> read_seasons;
  const bool recorded = recorded_seasons_ != nullptr && criterion == recorded_criterion_;
  if (!recorded) read_seasons = SeasonsOf(criterion);
  const std::vector<Season>& seasons = recorded ? *recorded_seasons_ : read_seasons;
  const auto parts = [&](std::string c, std::string f) {
    typPathname pathname = base;
    pathname.c = std::move(c);
    pathname.f = std::move(f);
    return pathname;
  };
  // The change was measured on this label's parameter.
  const auto selected_label = [&](std::size_t length) {
    return layout->stage_selected ? Label2(length) : Label1(length);
  };
  const std::string selection = FirstElementChild(criterion).attribute("parmselection").value();
  const bool stage_curve = selection.empty() ? layout->stage_selected : selection != "Q";
  const Parameter curve_parameter = stage_curve ? Parameter::kZ : Parameter::kQ;

  std::int32_t status = 0;
  const auto step = [&status](const std::function<std::int32_t()>& write) {
    if (status == 0) status = write();
  };
  const auto purge = [&](std::string c, std::string f) {
    if (status == 0) Purge(parts(std::move(c), std::move(f)));
  };

  step([&] {
    return WriteSeasonExtracts(seasons, parts(Label1(kPartLabelLength), kSeasonalExtracts), Parameter::kQ,
                               layout->stage_selected);
  });
  if (has_stage_data_) {
    step([&] {
      return WriteSeasonExtracts(seasons, parts(Label2(kPartLabelLength), kSeasonalExtracts), Parameter::kZ,
                                 layout->stage_selected);
    });
  }

  const pugi::xml_node result = criterion.child("result");
  const std::string results_t2 = std::string("T2") + kSeasonalResults;
  const std::string results_t3 = std::string("T3") + kSeasonalResults;
  switch (layout->query) {
    case 'P':
      if (layout->analysis == 'N') {
        purge(Label1(kPartLabelLength), results_t2);
        step([&] {
          return WriteConstantResult(result, seasons, parts(Label1(kPartLabelLength), results_t2), Parameter::kQ);
        });
        if (has_stage_data_) {
          purge(Label2(kPartLabelLength), results_t2);
          step([&] {
            return WriteConstantResult(result, seasons, parts(Label2(kPartLabelLength), results_t2), Parameter::kZ);
          });
        }
      } else if (layout->analysis == 'F') {
        step([&] { return WritePeaks(seasons, parts(Label1(kPartLabelLength), results_t2), Parameter::kQ); });
        if (has_stage_data_) {
          step([&] { return WritePeaks(seasons, parts(Label2(kPartLabelLength), results_t2), Parameter::kZ); });
        }
      }
      break;
    case 'D':
      step([&] { return WriteDurationTrials(criterion, seasons, parts(Label1(kPartLabelLength), "T2")); });
      if (layout->analysis == 'N') {
        purge(Label1(kPartLabelLength), results_t3);
        step([&] { return WriteSingleResult(criterion, parts(Label1(kPartLabelLength), results_t3)); });
      } else if (layout->analysis == 'F') {
        step([&] { return WriteQueryResults(seasons, parts(Label1(kPartLabelLength), results_t3), Parameter::kQ); });
      }
      break;
    default: {
      // Change queries: 'C' alone, 'B' after the duration trials, whose moving averages it measured.
      const bool both = layout->query == 'B';
      if (both)
        step([&] { return WriteDurationTrials(criterion, seasons, parts(selected_label(kPartLabelLength), "T2")); });
      const std::string difference = std::string(both ? "T3" : "T2") + kDifference;
      const std::string results = std::string(both ? "T4" : "T3") + kSeasonalResults;
      step([&] {
        return WriteDifferences(
            criterion, seasons,
            parts(selected_label(kSuffixedLabelLength) + std::string(kDifferenceSuffix), difference));
      });
      purge(Label1(kPartLabelLength), results);
      purge(Label2(kPartLabelLength), results);
      step([&] { return WriteAnnual(criterion.child("annual"), parts("", results)); });
      break;
    }
  }

  if (layout->analysis == 'F') {
    const bool change = layout->query == 'C' || layout->query == 'B';
    const std::string label = change ? selected_label(kFrequencyLabelLength) : Label1(kFrequencyLabelLength);
    step([&] { return WriteExceedance(criterion, base, false, label, curve_parameter); });
  } else if (layout->analysis == 'D') {
    step([&] { return WriteExceedance(criterion, base, true, Label1(kSuffixedLabelLength), curve_parameter); });
  }
  return status;
}

}  // namespace quor
