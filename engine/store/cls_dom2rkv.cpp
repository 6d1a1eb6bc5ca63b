#include "engine/store/cls_dom2rkv.h"

namespace quor {

namespace {

constexpr std::size_t kLabelLimit = 64;

std::string TrimAndCut(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
  return trimmed.substr(0, kLabelLimit);
}

}  // namespace

void clsDom2Rkv::SetDataLabel1(const std::string& label) { data_label1_ = TrimAndCut(label); }
void clsDom2Rkv::SetDataLabel2(const std::string& label) { data_label2_ = TrimAndCut(label); }

void clsDom2Rkv::FillRKVCatRS(const std::string& file) {
  catalog_.clear();
  if (file.empty()) return;
  const std::string catalog_file = file.substr(0, file.size() - 1) + "c";
  store_->MakeCat(catalog_file);
  catalog_ = ReadCatalogFile(catalog_file);
}

void clsDom2Rkv::PurgeTSData(const typPathname& pnbase, SerialDate /*start*/, SerialDate /*end*/) {
  for (const CatalogRow& row : catalog_) {
    if (row.pathname.a != pnbase.a || row.pathname.b != pnbase.b) continue;
    typPathname pathname = pnbase;
    pathname.d = row.pathname.d;
    const std::string text = store_->FormPathname(pathname);
    if (store_->RecordType(text)) store_->DeleteRecord(text);
  }
}

}  // namespace quor
