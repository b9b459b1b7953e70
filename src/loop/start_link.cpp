/*
 * Translates between start-state words and values, in both directions. Inwards, FragmentWords
 * splits and decodes a link's fragment, and ParseStartLink checks each word and collects either
 * its value or a rejection with the reason. Outwards, StateLinkWords compares a state with
 * StartState and names the differences, which PageLink or ProgramCommand joins into text. The
 * functions share no changing state and apply nothing themselves; the caller acts on the result.
 */
#include "loop/start_link.h"

#include <algorithm>
#include <cstdlib>

#include "loop/settings.h"

namespace raumwogen {

namespace {

// The nodes a probe may name, as the tool's probe takes them.
constexpr int FirstNode = 1, LastNode = 91;

std::string RangeText(int low, int high) {
  return std::to_string(low) + " … " + std::to_string(high);
}

// A whole number in plain decimal: an optional minus sign and up to 6 digits.
bool ParseNumber(const std::string& text, int& value) {
  // Serves both as the sign flag and as the index of the first digit. A lone "-", a "+" and blanks
  // are refused.
  const std::size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  // Six digits at most keep the sum below within an int.
  if (text.size() == at || text.size() - at > 6) return false;
  int magnitude = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    magnitude = magnitude * 10 + (text[i] - '0');
  }
  value = at ? -magnitude : magnitude;
  return true;
}

// `count` numbers separated by commas, each in low … high, into `values`; else the fault.
bool ParseNumbers(const std::string& text, int count, int low, int high, int* values,
                  TLinkFault& fault) {
  std::size_t start = 0;
  for (int n = 0; n < count; ++n) {
    // The last number takes the rest of the text, so a surplus comma can be detected as a fault.
    // "0,90,0" is cut at starts 0, 2 and 5; a missing comma gives npos, which is tested before
    // substr uses it.
    const std::size_t end = n + 1 < count ? text.find(',', start) : text.size();
    if (end == std::string::npos ||
        (n + 1 == count && text.find(',', start) != std::string::npos) ||
        !ParseNumber(text.substr(start, end - start), values[n])) {
      fault = TLinkFault::Malformed;
      return false;
    }
    start = end + 1;
  }
  // Ranges are checked after the whole text has parsed, so a fault of form wins: "999,x" is
  // malformed, not out of range. On failure `values` may already be partly written, so callers
  // copy from it only on success.
  for (int n = 0; n < count; ++n) {
    if (values[n] < low || values[n] > high) {
      fault = TLinkFault::OutOfRange;
      return false;
    }
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text. The output is not scanned again, so "%2541" becomes
    // "%41" and stays that way.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      out.push_back(char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

bool TStartLink::Empty() const {
  // Rotate[0] and ProbeI stand for their whole groups, which ParseStartLink sets together.
  return !Speed && !Mass && !Orbit && !CrossGrid && !Rotate[0] && !Zoom && !Paused && !ProbeI &&
         !Fit && !Language && Rejected.empty();
}

TStartLink ParseStartLink(const std::vector<std::string>& words) {
  TStartLink link;
  for (const std::string& word : words) {
    if (word.empty()) continue;
    const std::size_t equals = word.find('=');
    // Without an equals sign the position is npos and the name is the whole word. Further equals
    // signs belong to the value.
    const std::string name = word.substr(0, equals);
    const bool valued = equals != std::string::npos;
    const std::string value = valued ? word.substr(equals + 1) : std::string();
    // Malformed is the default, so a branch that refuses a word without setting a fault still
    // reports the right reason.
    TLinkRejection rejection{word, TLinkFault::Malformed, ""};
    // A bar's word: one number in the bar's range.
    const auto bar = [&](const TBarDesign& design, std::optional<int>& into) {
      // Set before any check, so that a refusal can state the range.
      rejection.Allowed = RangeText(design.Min, design.Max);
      int number = 0;
      if (!valued) return false;
      if (!ParseNumbers(value, 1, design.Min, design.Max, &number, rejection.Fault)) return false;
      // Reached only by a good number: after "speed=900 speed=x" the speed stays 900 and the
      // second word is rejected.
      into = number;
      return true;
    };
    // A word that takes no value.
    const auto bare = [&](bool& into) {
      if (valued) return false;
      into = true;
      return true;
    };
    bool taken = false;
    if (name == "speed") {
      taken = bar(SpeedBar, link.Speed);
    } else if (name == "mass") {
      taken = bar(MassBar, link.Mass);
    } else if (name == "zoom") {
      taken = bar(ZoomBar, link.Zoom);
    } else if (name == "orbit") {
      taken = bare(link.Orbit);
    } else if (name == "paused") {
      taken = bare(link.Paused);
    } else if (name == "fit") {
      taken = bare(link.Fit);
    } else if (name == "grid") {
      rejection.Allowed = "0|1";
      taken = valued && (value == "0" || value == "1");
      if (taken) link.CrossGrid = value == "1";
    } else if (name == "rotate") {
      // One range check and one range text serve all three angles, which holds only while the
      // three bars have equal limits.
      static_assert(AngleXBar.Min == AngleYBar.Min && AngleXBar.Min == AngleZBar.Min &&
                    AngleXBar.Max == AngleYBar.Max && AngleXBar.Max == AngleZBar.Max);
      rejection.Allowed = "X,Y,Z " + RangeText(AngleXBar.Min, AngleXBar.Max);
      int angles[3] = {};
      taken =
          valued && ParseNumbers(value, 3, AngleXBar.Min, AngleXBar.Max, angles, rejection.Fault);
      if (taken) {
        // All three angles are stored or none, which Empty relies on.
        for (int n = 0; n < 3; ++n)
          link.Rotate[n] = angles[n];
      }
    } else if (name == "probe") {
      rejection.Allowed = "I,J " + RangeText(FirstNode, LastNode);
      int node[2] = {};
      taken = valued && ParseNumbers(value, 2, FirstNode, LastNode, node, rejection.Fault);
      if (taken) {
        link.ProbeI = node[0];
        link.ProbeJ = node[1];
      }
    } else if (name == "lang") {
      // The language is chosen from the user's languages, this one first (elsewhere).
      taken = valued;
      if (taken) link.Language = value;
    } else {
      // Allowed stays empty, as there is no form to suggest.
      rejection.Fault = TLinkFault::Unknown;
    }
    if (!taken) link.Rejected.push_back(rejection);
  }
  return link;
}

std::vector<std::string> FragmentWords(const std::string& fragment) {
  std::vector<std::string> words;
  std::size_t start = !fragment.empty() && fragment[0] == '#' ? 1 : 0;
  // Start may equal the size, as after a trailing "&" or for an empty fragment; that pass finds no
  // word and ends the loop.
  while (start <= fragment.size()) {
    std::size_t end = fragment.find('&', start);
    if (end == std::string::npos) end = fragment.size();
    // Splitting comes before decoding, so an escaped "%26" becomes an "&" inside its word and does
    // not divide it.
    if (end > start) words.push_back(Decoded(fragment.substr(start, end - start)));
    start = end + 1;
  }
  return words;
}

TLinkState StartState() {
  TLinkState state;
  state.Speed = SpeedBar.Start;
  state.Mass = MassBar.Start;
  // Taken from a fresh TSettings, not from the global Settings, whose values may have changed
  // since the start.
  state.CrossGrid = TSettings().CrossGrid;
  state.Rotate[0] = AngleXBar.Start;
  state.Rotate[1] = AngleYBar.Start;
  state.Rotate[2] = AngleZBar.Start;
  state.Zoom = ZoomBar.Start;
  return state;
}

std::vector<std::string> StateLinkWords(const TLinkState& state) {
  const TLinkState start = StartState();
  std::vector<std::string> words;
  const auto number = [&words](const char* name, int value, int startValue) {
    // The inner parentheses make a std::string first; adding the two character pointers directly
    // would not compile.
    if (value != startValue) words.push_back(name + ("=" + std::to_string(value)));
  };
  number("speed", state.Speed, start.Speed);
  number("mass", state.Mass, start.Mass);
  if (state.Orbit) words.push_back("orbit");
  if (state.CrossGrid != start.CrossGrid) words.push_back(state.CrossGrid ? "grid=1" : "grid=0");
  // One changed angle writes all three, because the parser accepts "rotate" only with three
  // numbers: turning Y alone to 90 from zeros gives "rotate=0,90,0".
  if (!std::equal(state.Rotate, state.Rotate + 3, start.Rotate)) {
    words.push_back("rotate=" + std::to_string(state.Rotate[0]) + "," +
                    std::to_string(state.Rotate[1]) + "," + std::to_string(state.Rotate[2]));
  }
  number("zoom", state.Zoom, start.Zoom);
  if (state.Paused) words.push_back("paused");
  // A node needs both indices; with one missing, no probe word is written.
  if (state.ProbeI && state.ProbeJ)
    words.push_back("probe=" + std::to_string(*state.ProbeI) + "," + std::to_string(*state.ProbeJ));
  if (state.Language) words.push_back("lang=" + *state.Language);
  return words;
}

std::string PageLink(const std::string& address, const std::vector<std::string>& words) {
  // Without a "#" find gives npos, and substr keeps the whole address.
  std::string link = address.substr(0, address.find('#'));
  for (std::size_t n = 0; n < words.size(); ++n)
    link += (n ? "&" : "#") + words[n];
  return link;
}

std::string ProgramCommand(const std::vector<std::string>& words) {
  std::string command = "raumwogen";
  for (const std::string& word : words)
    command += " " + word;
  return command;
}

}  // namespace raumwogen
