// The arrays store held for one relationship: nothing it writes shows before the commit, and a
// relationship that does not finish leaves the store as it was.
#include "engine/analysis/arrays_store_writes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/error.h"
#include "engine/store/tolv_rkv_file.h"
#include "tests/support/expecting_notifier.h"
#include "tests/support/scratch_folder.h"

namespace quor {
namespace {

constexpr const char* kFirstRegime = "/ALT 1/REL 1/FLOW/01JAN1990/1DAY/T1/";
constexpr const char* kSecondRegime = "/ALT 2/REL 1/FLOW/01JAN1990/1DAY/T1/";

class ArraysStoreWritesTest : public ::testing::Test {
 protected:
  void WriteBothRegimes(ArraysStoreWrites& writes) {
    ASSERT_EQ(writes.Open(), ArraysStoreWrites::Access::kOpen);
    for (const char* path : {kFirstRegime, kSecondRegime}) {
      std::int32_t status = 0;
      writes.Store().WriteRegularSeries(path, 32874.0, {1.0F, 2.0F}, "CFS", "INST-VAL", 0, status);
      writes.Check(status);
    }
  }

  // What another handle reads meanwhile: a plotter or a second compute.
  bool Holds(const char* path) {
    TolvRkvFile reader;
    EXPECT_EQ(reader.OpenStore(file_), 0);
    return reader.RecordType(path);
  }

  ScratchFolder scratch_;
  const std::string file_ = (scratch_.path / "Arrays.rkv").string();
};

TEST_F(ArraysStoreWritesTest, EveryRegimeShowsAtTheCommitAndNotBefore) {
  ExpectingNotifier notifier;
  ArraysStoreWrites writes(file_, notifier);
  WriteBothRegimes(writes);
  EXPECT_FALSE(Holds(kFirstRegime));
  writes.Commit();
  EXPECT_TRUE(Holds(kFirstRegime));
  EXPECT_TRUE(Holds(kSecondRegime));
  EXPECT_TRUE(notifier.Messages().empty());
}

TEST_F(ArraysStoreWritesTest, AnUnfinishedRelationshipLeavesTheStoreAsItWas) {
  ExpectingNotifier notifier;
  {
    ArraysStoreWrites writes(file_, notifier);
    WriteBothRegimes(writes);
  }
  EXPECT_FALSE(Holds(kFirstRegime));
  EXPECT_FALSE(Holds(kSecondRegime));
}

// A failing status, whether the caller's own write gave it or one in the background (known once waited
// for, or once it has ended), rolls back, is told once (a second failure is not) and stops the next regime.
TEST_F(ArraysStoreWritesTest, AFailedWriteRollsBackTellsOnceAndStops) {
  struct Case {
    const char* where;
    std::function<void(ArraysStoreWrites&)> fail;
  };
  const Case cases[] = {
      {"caller",
       [](ArraysStoreWrites& writes) {
         writes.Check(42);
         writes.Check(43);
       }},
      {"background",
       [](ArraysStoreWrites& writes) {
         writes.WriteInBackground([](TolvRkvFile& /*store*/, Notifier& /*notices*/) { return 42; });
         writes.WriteInBackground([](TolvRkvFile& /*store*/, Notifier& /*notices*/) { return 43; });
         writes.WaitForBackground();
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.where);
    std::filesystem::remove(file_);
    ExpectingNotifier notifier;
    notifier.Expect(ErrorText(ErrorId::ArraysStoreStopped, file_, 42, ""));
    ArraysStoreWrites writes(file_, notifier);
    WriteBothRegimes(writes);
    test.fail(writes);
    EXPECT_EQ(writes.Open(), ArraysStoreWrites::Access::kStopped);
    writes.Commit();
    EXPECT_FALSE(Holds(kFirstRegime));
    EXPECT_EQ(notifier.Messages().size(), 1U);
  }
}

// Writes queue behind one another on the second thread; the first failure drops those after it.
TEST_F(ArraysStoreWritesTest, WritesInTheBackgroundRunInTurnUntilOneFails) {
  ExpectingNotifier notifier;
  notifier.Expect(ErrorText(ErrorId::ArraysStoreStopped, file_, 42, ""));
  ArraysStoreWrites writes(file_, notifier);
  ASSERT_EQ(writes.Open(), ArraysStoreWrites::Access::kOpen);
  std::vector<int> ran;
  const auto write = [&ran](int number, std::int32_t status) {
    return [&ran, number, status](TolvRkvFile& /*store*/, Notifier& /*notices*/) {
      ran.push_back(number);
      return status;
    };
  };
  writes.WriteInBackground(write(1, 0));
  writes.WriteInBackground(write(2, 0));
  writes.WriteInBackground(write(3, 42));
  writes.WriteInBackground(write(4, 0));
  writes.WaitForBackground();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(writes.Open(), ArraysStoreWrites::Access::kStopped);
}

// Where a front end's message boxes must be shown from: the thread that drives the compute.
class ThreadNotingNotifier : public ExpectingNotifier {
 public:
  void Show(NoticeLevel level, std::string_view text, std::string_view title) override {
    shown_on_ = std::this_thread::get_id();
    ExpectingNotifier::Show(level, text, title);
  }
  std::thread::id shown_on_;
};

// The records of a regime go in on a second thread; what that write gives comes out on the caller's.
TEST_F(ArraysStoreWritesTest, AWriteInTheBackgroundIsToldAndCheckedWhenWaitedFor) {
  ThreadNotingNotifier notifier;
  notifier.Expect("written in the background");
  ArraysStoreWrites writes(file_, notifier);
  ASSERT_EQ(writes.Open(), ArraysStoreWrites::Access::kOpen);
  writes.WriteInBackground([](TolvRkvFile& store, Notifier& notices) {
    std::int32_t status = 0;
    store.WriteRegularSeries(kFirstRegime, 32874.0, {1.0F, 2.0F}, "CFS", "INST-VAL", 0, status);
    notices.Show(NoticeLevel::kWarning, "written in the background", "Quor");
    return status;
  });
  writes.WaitForBackground();
  EXPECT_EQ(notifier.Messages().size(), 1U);
  EXPECT_EQ(notifier.shown_on_, std::this_thread::get_id());
  writes.Commit();
  EXPECT_TRUE(Holds(kFirstRegime));
}

TEST_F(ArraysStoreWritesTest, AnErrorOfTheBackgroundWriteIsRaisedWhenWaitedFor) {
  ExpectingNotifier notifier;
  ArraysStoreWrites writes(file_, notifier);
  WriteBothRegimes(writes);
  writes.WriteInBackground(
      [](TolvRkvFile& /*store*/, Notifier& /*notices*/) -> std::int32_t { Raise(ErrorId::RkvPathname); });
  EXPECT_THROW(writes.Commit(), Error);
}

TEST_F(ArraysStoreWritesTest, AStoreThatCannotBeOpenedIsSkippedWithoutAskingWhenSoChosen) {
  // A folder where the store should be cannot be opened as one.
  std::filesystem::create_directories(file_);
  ExpectingNotifier notifier;
  ArraysStoreWrites writes(file_, notifier, ArraysStoreWrites::WhenUnopened::kSkip);
  EXPECT_EQ(writes.Open(), ArraysStoreWrites::Access::kIgnored);
  writes.Commit();
  EXPECT_TRUE(notifier.Messages().empty());
}

}  // namespace
}  // namespace quor
