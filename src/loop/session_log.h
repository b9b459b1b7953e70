// What the model has been through since it was opened, kept as the tool's commands that
// take a fresh model through it again bit for bit: the frames computed, the changes of what
// a frame reads (speed, mass, cross grid, the masses' start and stop) at the frame where
// each took effect, and the new runs ("Null", "Massen bewegen").
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace raumwogen {

class TSessionLog {
 public:
  /// Entries kept at the most; a longer session can no longer be repeated.
  static constexpr int Capacity = 1 << 16;
  /// The most frames one `frames` command computes.
  static constexpr long long MostFramesAtOnce = 1000000000;

  TSessionLog();
  ~TSessionLog();
  TSessionLog(const TSessionLog&) = delete;
  TSessionLog& operator=(const TSessionLog&) = delete;

  /// The model opened: no frame computed, the controls at their start positions.
  void Clear();
  /// "Null" has put the net at rest.
  void NetReset();
  /// A run starts from its start values.
  void RunStarted();
  /// Before a frame: what it reads against what the last one read.
  void FrameStarts();
  /// After a frame.
  void FrameDone() { ++FramesComputed; }

  /// Frames computed since the model was opened.
  long long Frames() const { return FramesComputed; }
  /// False once the session has outgrown Capacity.
  bool Complete() const { return !Overflowed; }
  /// The commands from the start, separated by spaces, with `inserted` standing between
  /// frame `frame` and what took effect in the frame after it.
  std::string Commands(long long frame, const std::string& inserted) const;

 private:
  enum class TKind : std::uint8_t {
    Frames,
    Speed,
    Mass,
    CrossGrid,
    Reset,
    StartMasses,
    StopMasses
  };
  struct TEntry {
    TKind Kind;
    std::int32_t Value;
  };
  void Add(TKind kind, std::int32_t value = 0);

  std::unique_ptr<TEntry[]> Entries;
  int Count = 0;
  bool Overflowed = false;
  long long FramesComputed = 0;
  // What the commands so far leave a frame reading.
  int Speed = 0, Mass = 0;
  bool CrossGrid = true, Moving = false;
  // Since the last frame.
  bool Restarted = false, NetWasReset = false;
};

/// The program's session log: the loop's commands and frames feed it.
extern TSessionLog SessionLog;

}  // namespace raumwogen
