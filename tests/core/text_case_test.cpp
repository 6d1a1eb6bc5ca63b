/*
 * Checks the trimming and case helpers. Trim strips the characters of the given blank set from
 * both ends and TrimEnd strips them from the end only. UpperCase, LowerCase and the prefix and
 * suffix tests touch only ASCII letters.
 */
#include "engine/core/text_case.h"

#include <gtest/gtest.h>

namespace quor {
namespace {

TEST(TextCaseTest, TrimTakesOnlyTheBlanksOfItsSetFromTheEnds) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view trimmed;
    std::string_view end_trimmed;
  };
  // A tab is not in kSpaces, so the second row comes back unchanged. Text made only of blanks, and
  // empty text, both trim to empty.
  const Case cases[] = {
      {"  a b  ", kSpaces, "a b", "  a b"},
      {"\ta b \t", kSpaces, "\ta b \t", "\ta b \t"},
      {"\ta b \t", kSpacesAndTabs, "a b", "\ta b"},
      {" x,\r", kLineBlanks, "x,", " x,"},
      {"\n1.5\r\n", kNumberBlanks, "1.5", "\n1.5"},
      {"\v\f 1/2/2003 \f\v", kWhitespace, "1/2/2003", "\v\f 1/2/2003"},
      {" \t\r", kLineBlanks, "", ""},
      {"", kSpaces, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trim(c.text, c.blanks), c.trimmed) << '"' << c.text << '"';
    EXPECT_EQ(TrimEnd(c.text, c.blanks), c.end_trimmed) << '"' << c.text << '"';
  }
}

TEST(TextCaseTest, CaseChangesOnlyAsciiLetters) {
  // The bytes of Ö are passed through as they are, while the ASCII letters around them are raised.
  EXPECT_EQ(UpperCase("oct 1, Öre"), "OCT 1, ÖRE");
  EXPECT_EQ(LowerCase("ARRAYS.RKV"), "arrays.rkv");
  EXPECT_TRUE(EndsWithIgnoringCase("Flows.RKV", ".rkv"));
  // A prefix longer than the text never matches, even when the text is a case-blind start of it.
  EXPECT_FALSE(StartsWithIgnoringCase("rk", "rkv"));
}

}  // namespace
}  // namespace quor
