/*
 * Carries out the commands of a command line on one model, whose nodes, screen points and
 * offscreen picture are shared by them all, so that a command works on what the earlier ones left.
 * StartModel opens the model and restarts the frame count, so it belongs before the first command.
 * The commands that compute frames go through TCommandRun::Frame, which also feeds the probes
 * started so far. Output commands pass a writer function to WriteOutputFile, and a command that
 * fails returns false with the reason in the run's Error.
 */
#include "render/command_runs.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "loop/file_output.h"
#include "loop/frame_loop.h"
#include "loop/model_commands.h"
#include "loop/settings.h"
#include "render/png_writer.h"
#include "sim/membrane.h"
#include "view/bitmap.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

namespace {

// Frames computed since the tool started: the frame numbers of the probes.
long long FramesComputed = 0;

// The bitmap is made white on the first call only; later calls return the same one with whatever
// it holds by then.
TBitmap& Image1Picture() {
  static TBitmap picture(800, 600, clWhite);
  return picture;
}

// One line on a terminal, rewritten in place: "frame 120/500". It is written for the first
// frame, at most every quarter of a second after that, and for the last frame.
class TProgressLine {
 public:
  // A null stream turns the line off: Update and the destructor then write nothing.
  TProgressLine(std::FILE* stream, long long total) : Stream(stream), Total(total) {}
  TProgressLine(const TProgressLine&) = delete;
  TProgressLine& operator=(const TProgressLine&) = delete;
  // A line left unfinished by a failure is ended, so that the message starts on its own.
  ~TProgressLine() {
    if (Stream && Shown && !Done) std::fputc('\n', Stream);
  }

  void Update(long long frame) {
    if (!Stream) return;
    const auto now = std::chrono::steady_clock::now();
    // Worked out before the time check, so that the last frame is written however soon it follows.
    // With a total of 500, frame 1 passes because nothing is shown yet and frame 500 because it is
    // the last; those between wait for the quarter second.
    Done = frame == Total;
    if (Shown && !Done && now - LastShown < std::chrono::milliseconds(250)) return;
    // The carriage return goes back to the start of the line. The frame number only grows, so the
    // new text covers the old one completely.
    std::fprintf(Stream, Done ? "\rframe %lld/%lld\n" : "\rframe %lld/%lld", frame, Total);
    std::fflush(Stream);
    Shown = true;
    LastShown = now;
  }

 private:
  std::FILE* const Stream;
  const long long Total;
  bool Shown = false, Done = false;
  std::chrono::steady_clock::time_point LastShown;
};

// An extended value as printf's %La writes it, the same on every build.
struct THex {
  // The text lies inside the object, so a temporary THex in a call to fprintf stays valid until
  // that call has returned.
  explicit THex(Extended value) { FormatHex(Text, sizeof Text, value); }
  char Text[40];
};

bool WriteDump(std::FILE* out) {
  std::fprintf(out, "simtime %s\n", THex(SimTime).Text);
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      std::fprintf(out, "%d %d %s %s\n", I, J, THex(Net(I, J).Z).Text, THex(Net(I, J).V).Text);
    }
  }
  return true;
}

bool WriteRotated(std::FILE* out) {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      const TNode& node = NetRotated(I, J);
      std::fprintf(out, "%d %d %s %s %s\n", I, J, THex(node.X).Text, THex(node.Y).Text,
                   THex(node.Z).Text);
    }
  }
  return true;
}

bool WritePoints(std::FILE* out) {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      std::fprintf(out, "%d %d %" PRId32 " %" PRId32 "\n", I, J, ScreenPoints(I, J).X,
                   ScreenPoints(I, J).Y);
    }
  }
  return true;
}

bool WritePicture(std::FILE* out) {
  // Takes the picture as it stands and draws nothing itself.
  return WritePng(OffscreenBitmap, out);
}

// A command that writes `Write`'s text into its file.
template <bool (*Write)(std::FILE*)>
bool RunOutput(const TCommand& command, TCommandRun& run) {
  return WriteOutputFile(command.File, Write, run.Error);
}

}  // namespace

void StartModel() {
  OpenModel(Image1Picture());
  FramesComputed = 0;
}

// Pads with zeros to the width of the count, at least five digits, so that the names of one
// recording sort in frame order: frame 7 of 500 gives 00007, frame 7 of 1234567 gives 0000007.
std::string RecordFileName(const std::string& prefix, long long frame, long long count) {
  const int digits = std::max(5, int(std::to_string(count).size()));
  char number[32];
  std::snprintf(number, sizeof number, "%0*lld", digits, frame);
  return prefix + number + ".png";
}

bool TCommandRun::Frame() {
  RunFrame();
  // Counted before the probes record, so that the first frame after StartModel is number 1. The
  // first probe to fail ends the loop, and those after it get no row for this frame.
  ++FramesComputed;
  for (const auto& probe : Probes)
    if (!probe->Record(FramesComputed, Error)) return false;
  return true;
}

bool RunFrames(const TCommand& command, TCommandRun& run) {
  const long long frames = command.Number[0];
  // Short runs get a null stream and so show no progress; a count of zero computes nothing and
  // succeeds.
  TProgressLine line(frames >= run.Progress.LongFrames ? run.Progress.Stream : nullptr, frames);
  for (long long count = 1; count <= frames; ++count) {
    if (!run.Frame()) return false;
    line.Update(count);
  }
  return true;
}

bool RunRecord(const TCommand& command, TCommandRun& run) {
  const long long frames = command.Number[0];
  TProgressLine line(run.Progress.Stream, frames);
  for (long long count = 1; count <= frames; ++count) {
    if (!run.Frame()) return false;
    // The number in the name starts at 1 for each recording, unlike the probes' frame numbers,
    // which run on. Pictures written before a failure stay.
    if (!WriteOutputFile(RecordFileName(command.File, count, frames), WritePicture, run.Error))
      return false;
    line.Update(count);
  }
  return true;
}

bool RunProbe(const TCommand& command, TCommandRun& run) {
  // The probe joins the list before it is opened, and gets rows only for frames computed from here
  // on.
  run.Probes.push_back(
      std::make_unique<TProbe>(int(command.Number[0]), int(command.Number[1]), command.File));
  return run.Probes.back()->Open(run.Error);
}

bool RunSpectrum(const TCommand& command, TCommandRun& run) {
  const int I = int(command.Number[0]), J = int(command.Number[1]);
  const long long frames = command.Number[2];
  std::vector<double> z(static_cast<std::size_t>(frames));
  TConditions conditions;
  TProgressLine line(frames >= run.Progress.LongFrames ? run.Progress.Stream : nullptr, frames);
  for (long long count = 1; count <= frames; ++count) {
    if (!run.Frame()) return false;
    // The sample is taken after the frame, so z[0] is the node's height after the first frame of
    // this command, not the height it started from.
    z[std::size_t(count - 1)] = ToDouble(Net(I, J).Z);
    conditions.Add();
    line.Update(count);
  }
  std::string summary;
  if (!WriteSpectrum(I, J, z, conditions, command.File, summary, run.Error)) return false;
  if (run.SummaryOnError) {
    std::fputs(summary.c_str(), stderr);
    return true;
  }
  // The summary goes out only once the spectrum has been written without error.
  return WriteOutputFile(
      "-", [&](std::FILE* out) { return std::fputs(summary.c_str(), out) >= 0; }, run.Error);
}

bool RunSpeed(const TCommand& command, TCommandRun&) {
  MoveBar(SpeedBar, int(command.Number[0]));
  return true;
}

bool RunMass(const TCommand& command, TCommandRun&) {
  MoveBar(MassBar, int(command.Number[0]));
  return true;
}

bool RunCrossGrid(const TCommand& command, TCommandRun&) {
  SetCrossGrid(command.Number[0] != 0);
  return true;
}

bool RunAngles(const TCommand& command, TCommandRun&) {
  MoveBar(AngleXBar, int(command.Number[0]));
  MoveBar(AngleYBar, int(command.Number[1]));
  MoveBar(AngleZBar, int(command.Number[2]));
  return true;
}

bool RunZoom(const TCommand& command, TCommandRun&) {
  MoveBar(ZoomBar, int(command.Number[0]));
  return true;
}

bool RunScale(const TCommand& command, TCommandRun&) {
  ChangePictureScale(double(command.Number[0]));
  return true;
}

bool RunViewReset(const TCommand&, TCommandRun&) {
  for (const TBarDesign* bar : ViewResetBars)
    MoveBar(*bar, bar->Start);
  return true;
}

bool RunReset(const TCommand&, TCommandRun&) {
  ContinueRun();
  ResetRun();
  return true;
}

bool RunStartMasses(const TCommand&, TCommandRun&) {
  StartMasses();
  RunSimulation();
  return true;
}

bool RunStopMasses(const TCommand&, TCommandRun&) {
  StopMasses();
  return true;
}

bool RunMarker(const TCommand& command, TCommandRun&) {
  MarkNode(int(command.Number[0]), int(command.Number[1]));
  return true;
}

bool RunMarkerOff(const TCommand&, TCommandRun&) {
  UnmarkNode();
  return true;
}

bool RunDump(const TCommand& command, TCommandRun& run) {
  return RunOutput<WriteDump>(command, run);
}
bool RunRotated(const TCommand& command, TCommandRun& run) {
  return RunOutput<WriteRotated>(command, run);
}
bool RunPoints(const TCommand& command, TCommandRun& run) {
  return RunOutput<WritePoints>(command, run);
}
bool RunPng(const TCommand& command, TCommandRun& run) {
  return RunOutput<WritePicture>(command, run);
}

}  // namespace raumwogen
