// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/ui/report_document.h"

#include <pugixml.hpp>

#include "editor/compute/background_images.h"
#include "editor/compute/result_document_files.h"
#include "engine/model/model_data.h"

namespace quor::ui {

// The second argument to AsXML depends on whether the working folder is a network folder. The
// project's top-level nodes are copied into a fresh document, the background image node is moved
// in, and the result is saved with report.xsl.
std::filesystem::path WriteReport(ModelData& project, const std::filesystem::path& working_folder) {
  std::filesystem::path report_file = working_folder / "quorreport.xml";
  const pugi::xml_node root = project.AsXML(true, IsNetworkFolder(working_folder));
  pugi::xml_document report;
  for (const pugi::xml_node node : root.root().children()) report.append_copy(node);
  const pugi::xml_node image = GetBackgroundImage(report, working_folder, kReportBackground);
  const pugi::xml_node report_root = report.document_element();
  // When a node comes before the root element, the image goes ahead of that node; otherwise it
  // goes directly before the root.
  const pugi::xml_node before = report_root.previous_sibling() ? report_root.previous_sibling() : report_root;
  report.insert_move_before(image, before);
  SaveResultDocuments({{report, report_file, "report.xsl"}});
  return report_file;
}

}  // namespace quor::ui
