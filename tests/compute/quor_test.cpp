// The automation class as a project holder: opening, creating and saving projects, with their messages.
#include "editor/compute/quor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/model/model_data.h"
#include "tests/analysis/scratch_folder.h"

namespace quor {
namespace {

using ::testing::ElementsAre;

// A Quor object that records its status messages.
struct RecordingQuor {
  RecordingQuor() {
    quor.SetEvents({[this](const std::string& message, bool flash) {
                      messages.push_back(message);
                      EXPECT_FALSE(flash);
                    },
                    nullptr, nullptr});
  }
  Quor quor;
  std::vector<std::string> messages;
};

TEST(QuorTest, WithoutAProjectSavingOnlySaysSo) {
  RecordingQuor host;
  host.quor.SaveProject();
  EXPECT_THAT(host.messages, ElementsAre("Error: No project loaded."));
  EXPECT_EQ(host.quor.Project(), nullptr);
}

TEST(QuorTest, CreatedProjectIsSavedAndOpenedAgainUnderItsName) {
  ScratchFolder folder;
  const std::string pathname = (folder.path / "Plan Study.quor").string();
  RecordingQuor host;
  host.quor.createProject(pathname);
  ASSERT_NE(host.quor.Project(), nullptr);
  host.quor.Project()->SetInfo(0, "Upper reach");
  EXPECT_EQ(host.quor.GetProjectName(), "Plan Study");
  host.quor.SaveProject();
  ASSERT_TRUE(std::filesystem::exists(pathname));

  RecordingQuor other;
  other.quor.openProject(pathname);
  EXPECT_EQ(other.quor.Project()->Info(0), "Upper reach");
  EXPECT_EQ(other.quor.ProjectPathname(), pathname);
  EXPECT_THAT(host.messages, ElementsAre("Project saved"));
  EXPECT_THAT(other.messages, ElementsAre("Opening project", "Project opened"));
}

TEST(QuorTest, SettingAProjectForgetsTheCurrentRelationshipAndComboRelationship) {
  Quor quor;
  quor.createProject("first.quor");
  quor.SetCurrentCriterion(quor.Project()->AddNewCriterion());
  quor.SetCurrentComboRel(quor.Project()->AddNewComboRel());
  quor.SetProject(std::make_shared<ModelData>(), "/projects/second.QUOR");
  EXPECT_EQ(quor.CurrentCriterion(), nullptr);
  EXPECT_EQ(quor.CurrentComboRel(), nullptr);
  EXPECT_EQ(quor.GetProjectName(), "second");
}

TEST(QuorTest, VersionHasMajorMinorAndRevision) {
  EXPECT_THAT(Quor().QuorVersion(), ::testing::MatchesRegex("[0-9]+\\.[0-9]+\\.[0-9]+"));
}

}  // namespace
}  // namespace quor
