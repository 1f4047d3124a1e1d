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
  constexpr TextId play = text_id("how.tutor_play");
  EXPECT_EQ(text(play, 0), "PLAY TUTORIAL");
  EXPECT_EQ(text(play, 1), "MAIN TUTORIAL");
  // A language out of range reads as Indonesian, the game's first language.
  EXPECT_EQ(text(play, 7), "MAIN TUTORIAL");
}

}  // namespace
}  // namespace dakon
