/*
 * Checks that Raise throws an Error carrying the table's number and text with the default source.
 * It also checks that OrderedDictionary iterates in insertion order, finds and removes by key, and
 * refuses a duplicate key.
 */
#include "engine/core/error.h"

#include <gtest/gtest.h>

#include "engine/core/ordered_dictionary.h"

namespace quor {
namespace {

TEST(ErrorTest, RaiseCarriesTheTableEntryAndTheDefaultSource) {
  try {
    Raise(ErrorId::MonthDayFormat);
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 1);
    EXPECT_EQ(error.description, "Invalid date:  use month/day format");
    EXPECT_EQ(error.source, "Tolv-Quor");
    EXPECT_STREQ(error.what(), "Invalid date:  use month/day format");
  }
}

TEST(OrderedDictionaryTest, KeepsInsertionOrderAndRefusesDuplicates) {
  OrderedDictionary<std::string, int> dictionary;
  dictionary.Add("b", 1);
  dictionary.Add("a", 2);
  dictionary.Add("c", 3);
  ASSERT_TRUE(dictionary.Remove("a"));
  // Removing a key and adding it again moves it to the end, which gives the order b, c, a.
  dictionary.Add("a", 4);
  std::string order;
  for (const auto& [key, value] : dictionary) order += key;
  EXPECT_EQ(order, "bca");
  EXPECT_EQ(*dictionary.Find("c"), 3);
  EXPECT_EQ(dictionary.Find("x"), nullptr);
  EXPECT_FALSE(dictionary.Remove("x"));
  try {
    dictionary.Add("b", 5);
    FAIL() << "duplicate key accepted";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, 457);
    EXPECT_EQ(error.description, ErrorText(ErrorId::DuplicateKey));
  }
  // The refused Add leaves the first value in place.
  EXPECT_EQ(*dictionary.Find("b"), 1);
}

}  // namespace
}  // namespace quor
