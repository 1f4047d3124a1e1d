// The choices kept beside the settings file: written whole, read back, and
// a damaged or foreign file, or a name that would leave the folder, ignored.
#include "core/choices_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/disk/file_store.h"
#include "support/temp_dir.h"

namespace dakon {
namespace {

TEST(ChoicesFile, KeptBesideTheSettingsAndReadBack) {
  TempDir dir;
  FileSettingsStore store(dir.path());
  GameGlobals g;
  default_system(g);
  EXPECT_EQ(g.auto_sow, Switch::off);
  g.auto_sow = Switch::on;
  ASSERT_TRUE(save_choices(g, store));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kSettingsFileName)) << "the settings file is not touched";
  GameGlobals back;
  default_system(back);
  load_choices(back, store);
  EXPECT_EQ(back.auto_sow, Switch::on);

  struct Case {
    const char* bytes;
    Switch read;
  };
  const Case cases[] = {
      {"[choices]\nauto_sow = off\n", Switch::off},
      {"[choices]\r\nauto_sow=on\r\n", Switch::on},
      {"auto_sow = yes\n", Switch::off},
      {"\x01\x02garbage", Switch::off},
      {"", Switch::off},
  };
  for (const Case& c : cases) {
    std::ofstream(dir.path() / kChoicesFileName, std::ios::binary | std::ios::trunc) << c.bytes;
    GameGlobals r;
    default_system(r);
    load_choices(r, store);
    EXPECT_EQ(r.auto_sow, c.read) << c.bytes;
  }
  // Only plain names beside the settings file, never the settings file itself.
  for (const char* name : {"../choices.ini", "a/b", "", ".hidden", "zomar_data.ini"}) {
    EXPECT_FALSE(store.write_beside(name, "x")) << name;
    EXPECT_FALSE(store.read_beside(name)) << name;
  }
}

}  // namespace
}  // namespace dakon
