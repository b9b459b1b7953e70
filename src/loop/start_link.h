// The start state a link or a command line names: words such as `speed=900`, `orbit` or
// `rotate=0,90,0`, each checked against the bars' ranges. The window applies what was taken
// through its own handlers; a word left out is named in a notice.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace raumwogen {

/// Why a word was left out.
enum class TLinkFault {
  Unknown,     ///< no such word
  Malformed,   ///< not of the word's form: a value where none belongs, a number that is none
  OutOfRange,  ///< a number outside the bar's range (or the nodes' 1 … 91)
};

/// A word left out, as it was given, why, and what it allows (`700 … 1000`, `0|1`, empty for
/// an unknown word).
struct TLinkRejection {
  std::string Word;
  TLinkFault Fault = TLinkFault::Unknown;
  std::string Allowed;
};

/// What the words set; what they do not name stays as the window starts.
struct TStartLink {
  std::optional<int> Speed;              ///< speed=P: the orbital speed bar
  std::optional<int> Mass;               ///< mass=P: the mass bar
  bool Orbit = false;                    ///< orbit: "Massen bewegen" at the start
  std::optional<bool> CrossGrid;         ///< grid=0|1: "Kreuzgitter"
  std::optional<int> Rotate[3];          ///< rotate=X,Y,Z: the three rotation bars
  std::optional<int> Zoom;               ///< zoom=P: the zoom bar
  bool Paused = false;                   ///< paused: "Pause" once the first frame is shown
  std::optional<int> ProbeI, ProbeJ;     ///< probe=I,J: the measuring window open at that node
  bool Fit = false;                      ///< fit: the page's window scaled to fill the browser's
  std::optional<std::string> Language;   ///< lang=…: the language, chosen elsewhere
  std::vector<TLinkRejection> Rejected;  ///< the words left out, in the order given

  /// True when no word set anything and none was left out.
  bool Empty() const;
};

/// The state a link can name, as the window has it now.
struct TLinkState {
  int Speed = 0, Mass = 0;              ///< the bars' positions
  bool Orbit = false;                   ///< the masses orbit
  bool CrossGrid = false;               ///< "Kreuzgitter"
  int Rotate[3] = {};                   ///< the three rotation bars
  int Zoom = 0;                         ///< the zoom bar
  bool Paused = false;                  ///< "Pause" pressed
  std::optional<int> ProbeI, ProbeJ;    ///< the measuring window's node, if it measures
  std::optional<std::string> Language;  ///< the language's code, where the link named one
};

/// The state the window starts in: every bar at its start, the cross grid on, the masses
/// at rest, no probe.
TLinkState StartState();

/// The words that give `state` again when read by ParseStartLink: in its order, each only
/// where the state differs from the start state (the start state gives none).
std::vector<std::string> StateLinkWords(const TLinkState& state);

/// The words joined as a page's fragment: `address#speed=900&orbit`; the address's own
/// fragment is dropped, and without words the address stands alone.
std::string PageLink(const std::string& address, const std::vector<std::string>& words);

/// The words as the desktop program's command line takes them: `raumwogen speed=900 orbit`.
std::string ProgramCommand(const std::vector<std::string>& words);

/// Reads `words` in order (a word named twice: the last one counts). Empty words are
/// skipped; every other word is taken or left out with its reason.
TStartLink ParseStartLink(const std::vector<std::string>& words);

/// The words of a link's fragment: `#speed=900&orbit` gives "speed=900", "orbit". Each is
/// decoded from its %-escapes; a % without two hex digits after it stays as it is.
std::vector<std::string> FragmentWords(const std::string& fragment);

}  // namespace raumwogen
