// pathname_test.cpp: splitting pathnames and their limits.
#include "pathname.h"

#include <gtest/gtest.h>

#include <string>

#include "status.h"

namespace {

TEST(PathnameTest, SplitsSixPartsAndFormsThemBack) {
  // A space inside a part is kept, and Text joins the six parts back with slashes, unchanged.
  const tolv::Pathname p = tolv::ParsePathname("/RIVER/GAUGE 1/FLOW/01JAN1990/1DAY/OBS/");
  EXPECT_EQ(p.a, "RIVER");
  EXPECT_EQ(p.b, "GAUGE 1");
  EXPECT_EQ(p.d, "01JAN1990");
  EXPECT_EQ(p.f, "OBS");
  EXPECT_EQ(p.Text(), "/RIVER/GAUGE 1/FLOW/01JAN1990/1DAY/OBS/");
  // Seven slashes with nothing between them give six empty parts, which parse and print back the
  // same.
  EXPECT_EQ(tolv::ParsePathname("///////").Text(), "///////");
}

TEST(PathnameTest, LimitsAreInclusive) {
  const std::string part(80, 'P');
  // D gets 478 - 320 - 7 - 4 = 147 characters: this leaves room for four 80-character parts, seven
  // slashes and the four letters of 1DAY. Each 80-character part then sits exactly at its limit,
  // and the whole text is exactly 478 long.
  const std::string longest =
      "/" + part + "/" + part + "/" + part + "/" + std::string(478 - 4 * 80 - 7 - 4, 'D') + "/1DAY/" + part + "/";
  ASSERT_EQ(longest.size(), 478u);
  EXPECT_EQ(tolv::ParsePathname(longest.c_str()).Text(), longest);
}

TEST(PathnameTest, RefusesMalformedAndOverlongPathnames) {
  struct Case {
    std::string text;
    tolv::Status status;
  };
  const std::string part81(81, 'P');
  const Case cases[] = {
      {"/A/B/C/D/E/F", tolv::Status::kBadPathname},
      {"A/B/C/D/E/F/", tolv::Status::kBadPathname},
      {"/A/B/C/D/E/", tolv::Status::kBadPathname},
      {"/A/B/C/D/E/F/G/", tolv::Status::kBadPathname},
      {"/A/B\t/C/D/E/F/", tolv::Status::kBadPathname},
      {"", tolv::Status::kBadPathname},
      {"/" + part81 + "/B/C/D/E/F/", tolv::Status::kPathnameTooLong},
      {"/A/" + part81 + "/C/D/E/F/", tolv::Status::kPathnameTooLong},
      {"/A/B/" + part81 + "/D/E/F/", tolv::Status::kPathnameTooLong},
      {"/A/B/C/D/E/" + part81 + "/", tolv::Status::kPathnameTooLong},
      {"/A/B/C/" + std::string(473, 'D') + "/E/F/", tolv::Status::kPathnameTooLong},
  };
  // ADD_FAILURE runs only when ParsePathname returns without throwing. Any exception other than
  // StoreError leaves the loop and fails the test.
  for (const Case& c : cases) {
    try {
      tolv::ParsePathname(c.text.c_str());
      ADD_FAILURE() << c.text;
    } catch (const tolv::StoreError& error) {
      EXPECT_EQ(error.status(), c.status) << c.text;
    }
  }
  // D and E have no limit of their own below the whole pathname's.
  EXPECT_NO_THROW(tolv::ParsePathname(("/A/B/C/" + std::string(200, 'D') + "/E/F/").c_str()));
}

}  // namespace
