// SPDX-License-Identifier: GPL-3.0-or-later
// A compute reads the project document and keeps what it finds in records of its own: the project
// file the document would write is the same before and after, and computing the same document again
// writes the same result documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "editor/compute/compute_driver.h"
#include "engine/core/enumerations.h"
#include "tests/compute/compute_fixture.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/xml_compare.h"
#include "tests/support/xml_text.h"

namespace quor {
namespace {

class ComputeDocumentTest : public ComputeFixture {
 protected:
  // The project file's text, without its time stamp.
  std::string ProjectText() { return Xml(model_.AsXML(false)); }

  // Computes the project and gives every XML document it left in the working folder, by path, with
  // its time stamps masked; a failed compute gives its error message instead.
  std::map<std::string, std::string> Compute() {
    ComputeDriver driver(model_, notifier_);
    driver.SetProjectName("fixture");
    driver.Run();
    if (!driver.AllOK()) return {{"error", driver.ErrorMessage()}};
    std::map<std::string, std::string> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
      if (entry.path().extension() != ".xml") continue;
      pugi::xml_document document;
      EXPECT_TRUE(document.load_file(entry.path().c_str(), kCompareParseOptions)) << entry.path();
      MaskDocument(document, {});
      documents[entry.path().lexically_relative(folder_).string()] = Xml(document);
    }
    return documents;
  }

  ExpectingNotifier notifier_;
};

struct DocumentCase {
  const char* what;
  std::function<void(ModelData&)> change;
};

TEST_F(ComputeDocumentTest, ComputingLeavesTheDocumentAndRepeatsItsResults) {
  const DocumentCase cases[] = {
      // Results, a failing relationship, a relationship-defined year, a curve and computation arrays.
      {"the fixture project", [](ModelData&) {}},
      // The comparison on a curve fails and ends the compute; reading the missing curve must not add one.
      {"a curve relationship whose options hold no curve",
       [](ModelData& model) {
         const std::shared_ptr<Criterion> summer = model.Criterion("Summer mean flow");
         summer->OptionsElement().remove_child("HypoCurve");
         summer->SetEcoHealthOption(ecoHealthUseCurve);
       }},
  };
  for (const DocumentCase& tested : cases) {
    SCOPED_TRACE(tested.what);
    tested.change(model_);
    const std::string before = ProjectText();
    const std::map<std::string, std::string> first = Compute();
    EXPECT_EQ(ProjectText(), before);
    EXPECT_EQ(Compute(), first);
    EXPECT_EQ(ProjectText(), before);
  }
}

TEST_F(ComputeDocumentTest, ASeasonWithAnUnsetLimitIsTheOnlyChangeStored) {
  const std::shared_ptr<Criterion> summer = model_.Criterion("Summer mean flow");
  summer->SetSeasonalLimit(2, "");
  const std::string before = ProjectText();
  const std::map<std::string, std::string> first = Compute();
  ASSERT_FALSE(first.contains("error")) << first.at("error");
  EXPECT_EQ(summer->SeasonalLimit(1), "10/01");
  EXPECT_EQ(summer->SeasonalLimit(2), "09/30");
  // The whole year is what the first compute evaluated too.
  EXPECT_EQ(Compute(), first);
  summer->SetSeasonalLimit(1, "06/01");
  summer->SetSeasonalLimit(2, "");
  EXPECT_EQ(ProjectText(), before);
}

}  // namespace
}  // namespace quor
