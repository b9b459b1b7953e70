// The words of a start link: each word, its range and its form, and links of several words.
#include <string>
#include <vector>

#include "loop/start_link.h"
#include "test_support.h"

namespace raumwogen {
namespace {

// What a link set, written out: the words it took, in a fixed order, and those it left out
// with their reason, so that a table row reads as the link does.
std::string Taken(const TStartLink& link) {
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  if (link.Speed) add("speed " + std::to_string(*link.Speed));
  if (link.Mass) add("mass " + std::to_string(*link.Mass));
  if (link.Orbit) add("orbit");
  if (link.CrossGrid) add(std::string("grid ") + (*link.CrossGrid ? "on" : "off"));
  if (link.Rotate[0]) {
    add("rotate " + std::to_string(*link.Rotate[0]) + " " + std::to_string(*link.Rotate[1]) + " " +
        std::to_string(*link.Rotate[2]));
  }
  if (link.Zoom) add("zoom " + std::to_string(*link.Zoom));
  if (link.Paused) add("paused");
  if (link.ProbeI)
    add("probe " + std::to_string(*link.ProbeI) + " " + std::to_string(*link.ProbeJ));
  if (link.Fit) add("fit");
  if (link.Language) add("lang " + *link.Language);
  for (const TLinkRejection& rejection : link.Rejected) {
    const char* why[] = {"unknown", "malformed", "out of range"};
    add("[" + rejection.Word + ": " + why[int(rejection.Fault)] +
        (rejection.Allowed.empty() ? "" : ", " + rejection.Allowed) + "]");
  }
  return text;
}

TEST(StartLink, EachWordItsRangeAndItsForm) {
  const struct {
    const char* Name;
    std::vector<std::string> Words;
    const char* Taken;
  } rows[] = {
      {"nothing", {}, ""},
      {"empty words", {"", ""}, ""},
      {"speed", {"speed=900"}, "speed 900"},
      {"speed at its ends", {"speed=700", "speed=1000"}, "speed 1000"},
      {"speed below", {"speed=699"}, "[speed=699: out of range, 700 … 1000]"},
      {"speed above", {"speed=1001"}, "[speed=1001: out of range, 700 … 1000]"},
      {"speed without a value", {"speed"}, "[speed: malformed, 700 … 1000]"},
      {"speed empty", {"speed="}, "[speed=: malformed, 700 … 1000]"},
      {"speed not a number", {"speed=fast"}, "[speed=fast: malformed, 700 … 1000]"},
      {"speed with a plus", {"speed=+900"}, "[speed=+900: malformed, 700 … 1000]"},
      {"speed with a fraction", {"speed=900.5"}, "[speed=900.5: malformed, 700 … 1000]"},
      {"speed far too long", {"speed=9000000000"}, "[speed=9000000000: malformed, 700 … 1000]"},
      {"mass", {"mass=10"}, "mass 10"},
      {"mass above", {"mass=141"}, "[mass=141: out of range, 10 … 140]"},
      {"zoom", {"zoom=30"}, "zoom 30"},
      {"zoom below", {"zoom=4"}, "[zoom=4: out of range, 5 … 30]"},
      {"orbit", {"orbit"}, "orbit"},
      {"orbit with a value", {"orbit=1"}, "[orbit=1: malformed]"},
      {"paused", {"paused"}, "paused"},
      {"grid off", {"grid=0"}, "grid off"},
      {"grid on", {"grid=1"}, "grid on"},
      {"grid yes", {"grid=yes"}, "[grid=yes: malformed, 0|1]"},
      {"grid alone", {"grid"}, "[grid: malformed, 0|1]"},
      {"rotate", {"rotate=0,90,-180"}, "rotate 0 90 -180"},
      {"rotate too few", {"rotate=1,2"}, "[rotate=1,2: malformed, X,Y,Z -180 … 180]"},
      {"rotate too many", {"rotate=1,2,3,4"}, "[rotate=1,2,3,4: malformed, X,Y,Z -180 … 180]"},
      {"rotate an empty one", {"rotate=1,,3"}, "[rotate=1,,3: malformed, X,Y,Z -180 … 180]"},
      {"rotate out of range",
       {"rotate=0,181,0"},
       "[rotate=0,181,0: out of range, X,Y,Z -180 … 180]"},
      {"probe", {"probe=46,66"}, "probe 46 66"},
      {"probe at a corner", {"probe=1,91"}, "probe 1 91"},
      {"probe beyond the net", {"probe=0,46"}, "[probe=0,46: out of range, I,J 1 … 91]"},
      {"probe one number", {"probe=46"}, "[probe=46: malformed, I,J 1 … 91]"},
      {"fit", {"fit"}, "fit"},
      {"lang", {"lang=en"}, "lang en"},
      {"unknown", {"view=1"}, "[view=1: unknown]"},
      {"a word in capitals", {"SPEED=900"}, "[SPEED=900: unknown]"},
      {"combined, as a teacher writes it",
       {"lang=en", "speed=1000", "orbit", "grid=0", "rotate=30,0,0", "zoom=15", "paused"},
       "speed 1000 orbit grid off rotate 30 0 0 zoom 15 paused lang en"},
      {"combined, one bad word among good ones",
       {"speed=900", "mass=500", "orbit"},
       "speed 900 orbit [mass=500: out of range, 10 … 140]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Taken(ParseStartLink(row.Words)), row.Taken);
  }
  EXPECT_TRUE(ParseStartLink({}).Empty());
  EXPECT_FALSE(ParseStartLink({"bad"}).Empty());
}

TEST(StartLink, FragmentWords) {
  const struct {
    const char* Name;
    const char* Fragment;
    std::vector<std::string> Words;
  } rows[] = {
      {"none", "", {}},
      {"only the sign", "#", {}},
      {"one word", "#orbit", {"orbit"}},
      {"several", "#lang=en&speed=900&orbit", {"lang=en", "speed=900", "orbit"}},
      {"empty words between", "#&&orbit&", {"orbit"}},
      {"escaped", "#rotate=10%2C20%2C30", {"rotate=10,20,30"}},
      {"an escape cut short", "#speed=9%2", {"speed=9%2"}},
      {"a lone percent sign", "#%", {"%"}},
      {"without the sign", "speed=800", {"speed=800"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(FragmentWords(row.Fragment), row.Words);
  }
}

}  // namespace
}  // namespace raumwogen
