#include "engine/text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace dakon {
namespace {

TEST(TextTable, EveryKeyOnceAndEveryTextInBothLanguages) {
  std::set<std::string_view> keys;
  for (const TextEntry& entry : kTexts) {
    EXPECT_TRUE(keys.insert(entry.key).second) << "twice: " << entry.key;
    EXPECT_FALSE(entry.english.empty()) << entry.key;
    EXPECT_FALSE(entry.indonesian.empty()) << entry.key;
  }
  constexpr TextId soon = text_id("how.coming_soon");
  EXPECT_EQ(text(soon, 0), "COMING SOON");
  EXPECT_EQ(text(soon, 1), "SEGERA HADIR");
  // A language out of range reads as Indonesian, the game's first language.
  EXPECT_EQ(text(soon, 7), "SEGERA HADIR");
}

}  // namespace
}  // namespace dakon
