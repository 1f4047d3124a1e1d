// The JSON values of the headless runs: the text dakon-sim prints is read by
// programs outside the project, so its form stays exactly as it is.
#include "platform/headless/json.h"

#include <gtest/gtest.h>

namespace dakon {
namespace {

TEST(Json, TextReadsBackToTheSameBytes) {
  // Reals keep their point, whole numbers have none, keys keep their order,
  // texts are escaped.
  const std::string text =
      R"({"frame":412,"kind":"sound_gain","name":"sfx_taruh_2","gain":1.0,"x":-2,"half":0.5,)"
      R"("seed":18446744073709551615,"list":[1,2.25,"a\"b\n",true,null,[]],"empty":{}})";
  const Json value = Json::parse(text);
  EXPECT_EQ(value.dump(), text);

  Json built = Json::object();
  built["zeta"] = 1;
  built["alpha"] = 1.0;
  built["zeta"] = 2;  // set again: it keeps its place
  built["list"].push_back("x");
  EXPECT_EQ(built.dump(), R"({"zeta":2,"alpha":1.0,"list":["x"]})");
  EXPECT_THROW(Json::parse("{\"open\":"), std::invalid_argument);
}

TEST(Json, ValuesCompareAndReadAsTheTestsUseThem) {
  const Json e = Json::parse(R"({"kind":"banner_enable","class":3,"gain":20.0,"big":18446744073709551615})");
  EXPECT_EQ(e["kind"], "banner_enable");
  EXPECT_EQ(e["kind"], std::string("banner_enable"));
  EXPECT_NE(e["kind"], "banner");
  EXPECT_EQ(e["class"], 3);
  EXPECT_EQ(e["class"], 3.0);  // numbers by value, whatever their kind
  EXPECT_EQ(e["gain"], 20);
  EXPECT_NE(e["big"], -1);  // no wrapping between signed and unsigned
  EXPECT_TRUE(e["missing"].is_null());
  EXPECT_FALSE(e.contains("missing"));
  EXPECT_THROW(e.at("missing"), std::out_of_range);
  EXPECT_THROW(e["kind"].get<int>(), std::domain_error);
  const double gain = e["gain"];
  const std::string kind = e["kind"];
  EXPECT_EQ(gain, 20);
  EXPECT_EQ(kind, "banner_enable");
  EXPECT_EQ(e["class"].get<int>(), 3);
  EXPECT_EQ(e.size(), 4u);
}

}  // namespace
}  // namespace dakon
