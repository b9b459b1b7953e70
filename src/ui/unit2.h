// The measuring window: the probe's place, its swing over time, its spectrum and reading,
// saving what it measured and the tool's command line that measures it again.
#pragma once

#include <string>

#include "loop/language.h"
#include "loop/model_clock.h"
#include "loop/start_link.h"
#include "platform/platform.h"
#include "ui/unit1_texts.h"

namespace raumwogen {

/// When a reading is said to a screen reader: the first one, then one that differs from
/// the last said, never sooner than MinimumGap seconds after it.
class TAnnouncement {
 public:
  static constexpr double MinimumGap = 10;

  /// True if `reading`, there at `now` (seconds on any steady clock), is to be said now;
  /// it then counts as said.
  bool Due(const std::string& reading, double now);
  /// Nothing said yet (a new probe).
  void Reset();

 private:
  std::string Said;
  double SaidAt = 0;
  bool Any = false;
};

/// Where M puts the probe the first time: on the axis of the masses' orbit, outside the
/// damping disc.
constexpr int FirstProbeI = 46;
constexpr int FirstProbeJ = 66;

class TForm2 final : public TForm {
 public:
  TForm2();
  ~TForm2() override;

  const TLanguage Language;

  TLabel* Label1;  ///< the probe's place
  TLabel* Label2;  ///< the history's vertical axis
  TPlotBox* PlotBox1;
  TLabel* Label3;  ///< the history's time axis
  TLabel* Label4;  ///< the spectrum's title
  TPlotBox* PlotBox2;
  TLabel* Label10;  ///< the spectrum's frequency axis
  TLabel* Label5;   ///< the reading, or how long until there is one
  TProgressBar* ProgressBar1;
  TButton* Button1;      ///< "Daten speichern"
  TButton* Button2;      ///< "Bild speichern"
  TLabel* Label6;        ///< "Mit dem Werkzeug wiederholen"
  TEdit* Edit1;          ///< the tool's command line
  TButton* Button3;      ///< "Kopieren"
  TLabel* Label7;        ///< what became of saving or copying
  TButton* Button4;      ///< "Schließen"
  TLabel* Label8;        ///< "Tempo" and the tempo in force
  TButton* Button5;      ///< tempo 1
  TButton* Button6;      ///< ½
  TButton* Button7;      ///< ¼
  TButton* Button8;      ///< ⅛
  TLabel* Label9;        ///< the rate kept over the last second
  TCheckBox* CheckBox1;  ///< "Hören"
  TButton* Button9;      ///< "Link zu diesem Zustand"

  /// The plots' pictures, drawn by the window.
  TBitmap HistoryBitmap;
  TBitmap SpectrumBitmap;

  /// Places the probe at node (i, j) and shows the window beside the main one, its
  /// history plot focused.
  void Measure(int i, int j);
  /// After each frame drawn while the window shows: the history, and at most once a
  /// second the spectrum and the reading.
  void FrameDrawn();
  /// Draws both plots and the texts from what the meter holds now.
  void ShowMeasurement();
  /// The tempo in force and the rate kept, as the model's clock has them now.
  void ShowClock();
  /// "Hören" where no sound can be played: cleared, greyed out, and saying why.
  void NoSound();

  void FormClose(TObject* sender);
  bool FormKeyDown(TObject* sender, TVirtualKey key);
  bool PlotBox1KeyDown(TObject* sender, TVirtualKey key);
  void Button1Click(TObject* sender);
  void Button2Click(TObject* sender);
  void Button3Click(TObject* sender);
  void Button4Click(TObject* sender);
  void Button9Click(TObject* sender);
  /// The tempo buttons: 1, ½, ¼, ⅛.
  void TempoClick(TTempo tempo);
  void CheckBox1Click(TObject* sender);

  /// The node the window measured last, where M opens it again.
  int LastI = FirstProbeI;
  int LastJ = FirstProbeJ;

 private:
  void CreateControls();
  void NameControls();
  /// The history plot, drawn again only when its picture would change, or `always`.
  void DrawHistory(bool always);
  void DrawSpectrum();
  /// The rate kept, when it changed.
  void ShowRate();
  /// Until the first spectrum: the progress bar and the frames still to come.
  void ShowProgress();
  /// The reading and the plots' text alternatives; the reading said when it is due.
  void ShowReading();
  /// The main window's state now, as a link names it.
  TLinkState PresentState() const;
  /// The tool's command line for a file of that name.
  void ShowToolCommand(const std::string& file);
  void Save(TText title, TText fileName, TText filter, const char* extension, bool data);
  const char* T(TText text) const { return Text(text, Language); }

  TBitmap White;  // every plot starts from it
  // What the history plot was drawn for: samples or none, its newest column, the restarts
  // in it and the newest of them.
  struct THistoryShown {
    bool Any = false;
    long Column = 0;
    int Restarts = -1;
    double LastRestart = 0;
    bool operator==(const THistoryShown& other) const {
      return Any == other.Any && Column == other.Column && Restarts == other.Restarts &&
             LastRestart == other.LastRestart;
    }
  };
  THistoryShown HistoryShown;
  long long HistoryFrame = 0;  // the frame it was drawn at
  static constexpr int HistoryFrames = 5;
  TAnnouncement Announcement;
  std::string Label5Text;  // the reading shown
  int ShownLeft = -1;      // the frames to come that Label5 says
  int ShownFilled = -1;    // the progress bar's fill shown, in pixels of its design
  static constexpr int ProgressStep = 32;
  bool SpectrumShown = false;  // since the probe was placed
  double SpectrumAt = 0;       // when, in seconds
  static constexpr double SpectrumPeriod = 1;
  bool Saved = false;  // the command line is the saved file's
  int ShownRate = -1;  // the rate Label9 says, and whether the device kept up
  bool ShownKeepsUp = true;
  double RateAt = 0;  // when it was said, in seconds
  static constexpr double RatePeriod = 1;
  bool SoundMissing = false;
};

/// The measuring window, once made.
extern TForm2* Form2;

}  // namespace raumwogen
