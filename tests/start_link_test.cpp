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
  // Puts a space before each part but the first, so a link that set nothing gives an empty text.
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  if (link.Speed) add("speed " + std::to_string(*link.Speed));
  if (link.Mass) add("mass " + std::to_string(*link.Mass));
  if (link.Orbit) add("orbit");
  // The outer test asks whether the word was given, the inner one what it said, so grid=0 still
  // prints as "grid off" instead of vanishing.
  if (link.CrossGrid) add(std::string("grid ") + (*link.CrossGrid ? "on" : "off"));
  // The first angle stands for all three: the other two are read without a test, so the parser has
  // to set all of them or none. The row rotate=1,2 holds it to that, as it must leave no angle
  // behind.
  if (link.Rotate[0]) {
    add("rotate " + std::to_string(*link.Rotate[0]) + " " + std::to_string(*link.Rotate[1]) + " " +
        std::to_string(*link.Rotate[2]));
  }
  if (link.Zoom) add("zoom " + std::to_string(*link.Zoom));
  if (link.Paused) add("paused");
  // ProbeI answers for ProbeJ in the same way.
  if (link.ProbeI)
    add("probe " + std::to_string(*link.ProbeI) + " " + std::to_string(*link.ProbeJ));
  if (link.Fit) add("fit");
  if (link.Language) add("lang " + *link.Language);
  // Rejected words come after everything taken, wherever they stood in the link: speed=900,
  // mass=500, orbit reads "speed 900 orbit [mass=500: out of range, 10 … 140]".
  for (const TLinkRejection& rejection : link.Rejected) {
    // Indexed by the number of the fault, so the texts must keep the order of its enumerators, and
    // a new kind of fault needs a text here before it can be printed.
    const char* why[] = {"unknown", "malformed", "out of range"};
    // Allowed is empty where there is no range to tell, so orbit=1 prints "[orbit=1: malformed]"
    // with no comma after the reason.
    add("[" + rejection.Word + ": " + why[int(rejection.Fault)] +
        (rejection.Allowed.empty() ? "" : ", " + rejection.Allowed) + "]");
  }
  return text;
}

// The rows fix more than the ranges. Both ends count as inside, and a word given twice keeps its
// last value: speed=700 and then speed=1000 gives 1000 with no rejection. Form is judged apart
// from range, so 699 is out of range while +900, 900.5 and the ten digits of 9000000000 are
// malformed. A bad word costs only itself; the good ones around it still count.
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
  // An empty link has neither taken nor rejected a word: the unknown "bad" sets nothing, yet its
  // rejection makes the link count as not empty.
  EXPECT_TRUE(ParseStartLink({}).Empty());
  EXPECT_FALSE(ParseStartLink({"bad"}).Empty());
}

// Words are split at &, the leading # is optional, and empty pieces disappear, so #&&orbit& gives
// one word. Escapes are decoded, %2C to a comma, but an incomplete one stays as it stands:
// speed=9%2 comes through unchanged, and judging it is left to the parser.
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

// The window's start, written out by hand as the bars' lines have it.
TLinkState Start() {
  // Orbit, Paused, the probe and Language keep the defaults of TLinkState. Those must count as the
  // start too, since the StartState test wants no words at all from this state.
  TLinkState state;
  state.Speed = 800;
  state.Mass = 80;
  state.CrossGrid = true;
  state.Rotate[0] = 60;
  state.Rotate[1] = 41;
  state.Rotate[2] = 20;
  state.Zoom = 12;
  return state;
}

TEST(StateLink, StartState) {
  // StateLinkWords leaves out what equals the start, so the program's StartState and the values
  // written by hand must both give nothing. The pair catches a start value that was changed in one
  // of the two places only.
  EXPECT_EQ(Taken(ParseStartLink(StateLinkWords(StartState()))), "");
  EXPECT_TRUE(StateLinkWords(Start()).empty());
}

TEST(StateLink, WordsAndTheirRoundTrip) {
  // Changes a fresh copy of the start, so a row's expected words are exactly what its change makes
  // different.
  const auto with = [](auto change) {
    TLinkState state = Start();
    change(state);
    return state;
  };
  // The angles share one word, so turning one writes all three: Rotate[1] = -180 gives
  // rotate=60,-180,20, with 60 and 20 from the start.
  const struct {
    const char* Name;
    TLinkState State;
    std::vector<std::string> Words;
    const char* Taken;  // what the words give when read again
  } rows[] = {
      {"the start", Start(), {}, ""},
      {"speed", with([](TLinkState& s) { s.Speed = 900; }), {"speed=900"}, "speed 900"},
      {"speed at its top",
       with([](TLinkState& s) { s.Speed = 1000; }),
       {"speed=1000"},
       "speed 1000"},
      {"mass at its bottom", with([](TLinkState& s) { s.Mass = 10; }), {"mass=10"}, "mass 10"},
      {"orbit", with([](TLinkState& s) { s.Orbit = true; }), {"orbit"}, "orbit"},
      {"grid off", with([](TLinkState& s) { s.CrossGrid = false; }), {"grid=0"}, "grid off"},
      {"one angle turned",
       with([](TLinkState& s) { s.Rotate[1] = -180; }),
       {"rotate=60,-180,20"},
       "rotate 60 -180 20"},
      {"all angles zero",
       with([](TLinkState& s) { s.Rotate[0] = s.Rotate[1] = s.Rotate[2] = 0; }),
       {"rotate=0,0,0"},
       "rotate 0 0 0"},
      {"zoom", with([](TLinkState& s) { s.Zoom = 30; }), {"zoom=30"}, "zoom 30"},
      {"paused", with([](TLinkState& s) { s.Paused = true; }), {"paused"}, "paused"},
      {"probe",
       with([](TLinkState& s) {
         s.ProbeI = 46;
         s.ProbeJ = 66;
       }),
       {"probe=46,66"},
       "probe 46 66"},
      {"lang", with([](TLinkState& s) { s.Language = "en"; }), {"lang=en"}, "lang en"},
      {"everything, in the reading's order",
       with([](TLinkState& s) {
         // The fields are set in the reverse of the order expected below, so that order can only
         // come from StateLinkWords.
         s.Language = "de";
         s.ProbeI = 1;
         s.ProbeJ = 91;
         s.Paused = true;
         s.Zoom = 5;
         s.Rotate[2] = 180;
         s.CrossGrid = false;
         s.Orbit = true;
         s.Mass = 140;
         s.Speed = 700;
       }),
       {"speed=700", "mass=140", "orbit", "grid=0", "rotate=60,41,180", "zoom=5", "paused",
        "probe=1,91", "lang=de"},
       "speed 700 mass 140 orbit grid off rotate 60 41 180 zoom 5 paused probe 1 91 lang de"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::vector<std::string> words = StateLinkWords(row.State);
    // Comparing the words before reading them back tells a fault in the writing from one in the
    // reading.
    EXPECT_EQ(words, row.Words);
    const TStartLink again = ParseStartLink(words);
    EXPECT_EQ(Taken(again), row.Taken);
    EXPECT_TRUE(again.Rejected.empty());
  }
}

// PageLink replaces whatever fragment the address had and adds no # when there are no words;
// ProgramCommand puts the same words after the program's name, with spaces between them.
TEST(StateLink, PageLinkAndCommandLine) {
  const struct {
    const char* Name;
    const char* Address;
    std::vector<std::string> Words;
    const char* Page;
    const char* Command;
  } rows[] = {
      {"no words",
       "https://example.org/raumwogen.html",
       {},
       "https://example.org/raumwogen.html",
       "raumwogen"},
      {"one word",
       "https://example.org/raumwogen.html",
       {"orbit"},
       "https://example.org/raumwogen.html#orbit",
       "raumwogen orbit"},
      {"the address's fragment dropped",
       "file:///tmp/raumwogen.html#lang=en&speed=700",
       {"speed=900", "orbit", "probe=46,66"},
       "file:///tmp/raumwogen.html#speed=900&orbit&probe=46,66",
       "raumwogen speed=900 orbit probe=46,66"},
      {"an empty fragment dropped",
       "http://localhost:8000/#",
       {},
       "http://localhost:8000/",
       "raumwogen"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(PageLink(row.Address, row.Words), row.Page);
    EXPECT_EQ(ProgramCommand(row.Words), row.Command);
    // The page's words are the fragment's words again.
    const std::string page = row.Page;
    const std::size_t hash = page.find('#');
    // The substring keeps its #, which FragmentWords drops; a page without one must give no words.
    EXPECT_EQ(FragmentWords(hash == std::string::npos ? "" : page.substr(hash)), row.Words);
  }
}

}  // namespace
}  // namespace raumwogen
