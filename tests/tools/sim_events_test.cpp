// The events a dump prints: every one since the previous dump, in order,
// whatever their number, while the run itself holds only a little of them.
#include "dakon_sim/event_log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/temp_dir.h"

namespace dakon::sim {
namespace {

Json event(long frame) {
  Json e = Json::object();
  e["frame"] = frame;
  e["kind"] = "sound";
  e["name"] = "sfx_taruh_" + std::to_string(frame % 3 + 1);
  e["gain"] = 1.0;
  return e;
}

Json printed(EventLog& log) {
  std::ostringstream out;
  log.write(out);
  return Json::parse("[" + out.str() + "]");
}

TEST(SimEvents, ManyAreHeldInLittleMemoryAndPrintedWholeInOrder) {
  TempDir tmp;
  setenv("TMPDIR", tmp.path().c_str(), 1);
  {
    EventLog log(512, 1 << 20);
    for (long f = 0; f < 2000; ++f) {
      log.add(event(f));
      ASSERT_LT(log.bytes_in_memory(), 512u + 100);
    }
    // What went to the disk is in no file anyone sees.
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    const Json all = printed(log);
    ASSERT_EQ(all.size(), 2000u);
    for (long f = 0; f < 2000; ++f) ASSERT_EQ(all[static_cast<std::size_t>(f)], event(f)) << f;
    // The next dump has only what came after.
    log.add(event(2000));
    const Json next = printed(log);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], event(2000));
    EXPECT_EQ(printed(log).size(), 0u);
  }
  unsetenv("TMPDIR");
}

TEST(SimEvents, BeyondTheMostHeldTheyAreCountedAndTheCountPrinted) {
  EventLog log(512, 4000);
  for (long f = 0; f < 1000; ++f) log.add(event(f));
  const Json all = printed(log);
  ASSERT_GE(all.size(), 2u);
  const std::size_t kept = all.size() - 1;
  for (std::size_t i = 0; i < kept; ++i) ASSERT_EQ(all[i], event(static_cast<long>(i)));
  const Json& marker = all[kept];
  EXPECT_EQ(marker["kind"], "dropped");
  EXPECT_EQ(marker["frame"], kept);  // the first not kept
  EXPECT_EQ(marker["count"], 1000 - kept);
  // A dump starts the count afresh.
  log.add(event(5000));
  const Json next = printed(log);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0], event(5000));
}

}  // namespace
}  // namespace dakon::sim
