// quor-compare-xml: compares written result documents with their reference copies.
//   quor-compare-xml [--tolerance R] [--mask-folder DIR]... REFERENCE WRITTEN
//     exit 0 when they agree, 1 with the differences on standard output;
//   quor-compare-xml --update [--mask-folder DIR]... REFERENCE WRITTEN
//     writes the masked WRITTEN document as the new REFERENCE.
#include <CLI/CLI.hpp>

#include <iostream>

#include "tests/support/xml_compare.h"

namespace {

bool Load(pugi::xml_document& document, const std::string& file) {
  const pugi::xml_parse_result parsed = document.load_file(file.c_str(), quor::kCompareParseOptions);
  if (!parsed) std::cerr << file << ": " << parsed.description() << " at offset " << parsed.offset << '\n';
  return static_cast<bool>(parsed);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Compares an XML document with its reference copy, numbers within a relative tolerance");
  double tolerance = 1e-6;
  std::vector<std::string> folders;
  bool update = false;
  std::string reference_file;
  std::string written_file;
  app.add_option("--tolerance", tolerance, "largest relative difference of two numbers");
  app.add_option("--mask-folder", folders, "a folder whose name differs from run to run");
  app.add_flag("--update", update, "write the masked document as the reference");
  app.add_option("REFERENCE", reference_file)->required();
  app.add_option("WRITTEN", written_file)->required();
  CLI11_PARSE(app, argc, argv);

  pugi::xml_document written;
  if (!Load(written, written_file)) return 2;
  quor::MaskDocument(written, folders);
  if (update) return written.save_file(reference_file.c_str(), "  ") ? 0 : 2;

  pugi::xml_document reference;
  if (!Load(reference, reference_file)) return 2;
  const std::vector<std::string> differences = quor::CompareDocuments(reference, written, tolerance);
  for (const std::string& difference : differences) std::cout << written_file << ": " << difference << '\n';
  return differences.empty() ? 0 : 1;
}
