/*
 * Records a session as a compact list of entries and writes it out as command words. NetReset and
 * RunStarted only leave flags; FrameStarts resolves them, compares the live settings with those
 * last logged, adds an entry for each difference and then counts the frame. The order matters: a
 * change has to stand before the frames it affects.
 */
#include "loop/session_log.h"

#include "loop/settings.h"
#include "sim/masses.h"

namespace raumwogen {

TSessionLog SessionLog;

TSessionLog::TSessionLog() : Entries(new TEntry[Capacity]) {
  Clear();
}

TSessionLog::~TSessionLog() = default;

void TSessionLog::Clear() {
  Count = 0;
  Overflowed = false;
  FramesComputed = 0;
  // The values last logged begin at the controls' start positions, so the first frame logs only
  // what differs from them.
  Speed = SpeedBar.Start;
  Mass = MassBar.Start;
  CrossGrid = true;
  Moving = false;
  Restarted = NetWasReset = false;
}

void TSessionLog::NetReset() {
  NetWasReset = true;
}

void TSessionLog::RunStarted() {
  Restarted = true;
}

void TSessionLog::Add(TKind kind, std::int32_t value) {
  // A full log keeps its beginning and drops new entries; Overflowed records that some are
  // missing.
  if (Count == Capacity) {
    Overflowed = true;
    return;
  }
  Entries[Count++] = {kind, value};
}

void TSessionLog::FrameStarts() {
  // The tool starts where the window does after its first "Null": the net at rest and a
  // run started, so a new run before the first frame repeats nothing.
  if (Restarted && FramesComputed != 0) {
    if (NetWasReset) {
      Add(TKind::Reset);
    } else {
      Add(TKind::StartMasses);
      // Set here so that the comparison with MassesMoving below does not log the same start twice.
      Moving = true;
    }
  }
  Restarted = NetWasReset = false;
  // Each test logs the new value and remembers it in one step. A bar moved several times between
  // two frames leaves one entry, with its last position.
  if (SpeedPosition != Speed) Add(TKind::Speed, Speed = SpeedPosition);
  if (Settings.MassPosition != Mass) Add(TKind::Mass, Mass = Settings.MassPosition);
  if (Settings.CrossGrid != CrossGrid) Add(TKind::CrossGrid, CrossGrid = Settings.CrossGrid);
  // Set without a new run only by the start command's own run, which follows at once.
  if (MassesMoving != Moving) Add((Moving = MassesMoving) ? TKind::StartMasses : TKind::StopMasses);
  // Frames with no change between them share one entry until it reaches MostFramesAtOnce, then
  // another begins.
  if (Count > 0 && Entries[Count - 1].Kind == TKind::Frames &&
      Entries[Count - 1].Value < MostFramesAtOnce) {
    ++Entries[Count - 1].Value;
  } else {
    Add(TKind::Frames, 1);
  }
}

// Places `inserted` once, after `frame` frames, splitting a frames entry where needed. With frame
// 5 and the entries frames 3, speed 600, frames 4, the line reads "frames 3 speed 600 frames 2",
// the inserted text, "frames 2". If the log holds fewer frames, the text is left out.
std::string TSessionLog::Commands(long long frame, const std::string& inserted) const {
  std::string line;
  const auto word = [&line](const std::string& text) {
    if (!line.empty()) line += ' ';
    line += text;
  };
  long long done = 0;
  bool placed = false;
  const auto insertAt = [&](long long at) {
    if (!placed && at == frame) {
      word(inserted);
      placed = true;
    }
  };
  insertAt(0);
  for (int n = 0; n < Count; ++n) {
    const TEntry& entry = Entries[n];
    switch (entry.Kind) {
      case TKind::Frames: {
        const long long before = frame - done;
        if (!placed && before > 0 && before < entry.Value) {
          word("frames " + std::to_string(before));
          insertAt(frame);
          word("frames " + std::to_string(entry.Value - before));
        } else {
          word("frames " + std::to_string(entry.Value));
        }
        done += entry.Value;
        // On the boundary of an entry the text comes before any change logged after those frames.
        insertAt(done);
        break;
      }
      case TKind::Speed:
        word("speed " + std::to_string(entry.Value));
        break;
      case TKind::Mass:
        word("mass " + std::to_string(entry.Value));
        break;
      case TKind::CrossGrid:
        word(entry.Value ? "cross-grid on" : "cross-grid off");
        break;
      case TKind::Reset:
        word("reset");
        break;
      case TKind::StartMasses:
        word("start-masses");
        break;
      case TKind::StopMasses:
        word("stop-masses");
        break;
    }
  }
  return line;
}

}  // namespace raumwogen
