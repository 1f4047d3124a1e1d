#include "engine/demo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace dakon {
namespace {

InputFrame at(double x, double y) {
  InputFrame f;
  f.x = x;
  f.y = y;
  return f;
}

TEST(Demo, WhatIsWrittenReadsBackFrameForFrame) {
  std::vector<DemoFrame> frames;
  InputFrame idle;  // the pointer off the canvas until it first moves
  for (int i = 0; i < 5; ++i) frames.push_back({idle, {1280, 752}});
  InputFrame tap = at(505.123456789012, 461.1 / 3);
  tap.buttons[0] = {false, true, true};  // pressed and let go within the frame
  frames.push_back({tap, {1280, 752}});
  InputFrame held = at(100, 200);
  held.buttons[1] = {true, true, false};
  held.back = {true, false, false};
  frames.push_back({held, {1024, 768}});  // the window was resized
  held.hidden = true;                     // and then minimised
  frames.push_back({held, {1024, 768}});
  InputFrame keys = at(100, 200);
  keys.key(PlayKey::press) = {true, true, false};  // the digit 7 down
  keys.hole_key = 7;
  keys.key(PlayKey::up) = {false, false, true};
  keys.key(PlayKey::pause) = {true, false, false};
  frames.push_back({keys, {1024, 768}});

  std::ostringstream out;
  {
    DemoWriter writer(out, 987654321987654321ULL, {1280, 752}, std::string("[setting]\nlanguage = 0\n\xff"));
    for (const DemoFrame& f : frames) writer.frame(f.input, f.display);
  }
  std::istringstream in(out.str());
  ASSERT_TRUE(looks_like_demo(in));
  std::string error;
  const auto demo = read_demo(in, error);
  ASSERT_TRUE(demo) << error;
  EXPECT_EQ(demo->seed, 987654321987654321ULL);
  EXPECT_EQ(demo->display.w, 1280);
  EXPECT_EQ(demo->settings, std::string("[setting]\nlanguage = 0\n\xff"));
  std::vector<DemoFrame> read;
  for (const DemoRun& run : demo->runs)
    read.insert(read.end(), static_cast<std::size_t>(run.count), run.frame);
  EXPECT_EQ(demo->frames, static_cast<long>(read.size()));
  ASSERT_EQ(read.size(), frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const InputFrame& a = frames[i].input;
    const InputFrame& b = read[i].input;
    EXPECT_EQ(a.x, b.x);  // exactly: a replay must see the same doubles
    EXPECT_EQ(a.y, b.y);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(a.buttons[k].down, b.buttons[k].down);
      EXPECT_EQ(a.buttons[k].pressed, b.buttons[k].pressed);
      EXPECT_EQ(a.buttons[k].released, b.buttons[k].released);
    }
    EXPECT_EQ(a.back.down, b.back.down);
    EXPECT_EQ(a.hidden, b.hidden);
    for (int k = 0; k < kPlayKeys; ++k) {
      EXPECT_EQ(a.keys[k].down, b.keys[k].down);
      EXPECT_EQ(a.keys[k].pressed, b.keys[k].pressed);
      EXPECT_EQ(a.keys[k].released, b.keys[k].released);
    }
    EXPECT_EQ(a.hole_key, b.hole_key);
    EXPECT_EQ(frames[i].display.w, read[i].display.w);
    EXPECT_EQ(frames[i].display.h, read[i].display.h);
  }
  // Runs of equal frames take one line.
  EXPECT_NE(out.str().find(" *5\n"), std::string::npos) << out.str();
}

TEST(Demo, CarriesTheChoicesAndFormatFilesOnlyWhenThereWereSome) {
  using Bytes = std::optional<std::string>;
  const Bytes none;
  const Bytes choices{"[choices]\nauto_sow = on\n"}, format{"format=set\nset_length=3\n"};
  for (const auto& [c, f] : {std::pair{none, none}, std::pair{choices, none}, std::pair{none, format},
                             std::pair{choices, format}}) {
    std::ostringstream out;
    {
      DemoWriter writer(out, 7, {1280, 752}, std::nullopt, std::nullopt, c, f);
      writer.frame(at(1, 2), {1280, 752});
    }
    // Without them, the header is the one every kept demo has.
    EXPECT_EQ(out.str().find("choices ") != std::string::npos, c.has_value()) << out.str();
    EXPECT_EQ(out.str().find("format ") != std::string::npos, f.has_value()) << out.str();
    std::istringstream in(out.str());
    std::string error;
    const auto demo = read_demo(in, error);
    ASSERT_TRUE(demo) << error;
    EXPECT_EQ(demo->choices, c);
    EXPECT_EQ(demo->format, f);
    EXPECT_EQ(demo->frames, 1);
  }
}

TEST(Demo, WhatIsNotADemoIsTold) {
  const std::string head = "dakon-demo 1\nseed 1\ndisplay 10 10\nsettings none\nframes\n";
  const std::string cases[] = {
      "",
      "frames 3\n",
      "dakon-demo 1\nseed x\n",
      "dakon-demo 1\nseed 1\ndisplay 0 10\n",
      "dakon-demo 1\nseed 1\ndisplay 10 10\nsettings 4g\nframes\n",
      head + "1 2\n",
      head + "1 2 3 *0\n",
      head + "1 2 34359738368\n",  // a bit past every one a frame has
      head + "1 2 21474836480\n",  // a digit key past 9
      head + "nan 2 0\n",
      // More than any session holds: at once, or run after run; a display
      // beyond what can be drawn; a line with no end.
      head + "1 2 0 *999999999\n",
      head + "1 2 0 *3000000\n1 2 1 *3000000\n",
      "dakon-demo 1\nseed 1\ndisplay 100000 10\n",
      head + "display 10 16385\n",
      head + "1 2 0 " + std::string(kMostDemoLine, '0'),
      std::string(kMostDemoLine * 2, '\0'),
  };
  for (const std::string& text : cases) {
    std::istringstream in(text);
    std::string error;
    EXPECT_FALSE(read_demo(in, error)) << text.substr(0, 80);
    EXPECT_FALSE(error.empty()) << text.substr(0, 80);
  }
  std::istringstream none(head + "  \n");
  std::string error;
  const auto demo = read_demo(none, error);
  ASSERT_TRUE(demo) << error;
  EXPECT_FALSE(demo->settings);
  EXPECT_EQ(demo->frames, 0);
  // The longest demo there may be is held as the file holds it: one run.
  std::istringstream longest(head + "1 2 0 *" + std::to_string(kMostDemoFrames) + "\n");
  const auto day = read_demo(longest, error);
  ASSERT_TRUE(day) << error;
  EXPECT_EQ(day->frames, kMostDemoFrames);
  EXPECT_EQ(day->runs.size(), 1u);
}

}  // namespace
}  // namespace dakon
