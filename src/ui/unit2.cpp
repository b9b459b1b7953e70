/*
 * Shows what the probe measures at one node of the net: its history, its spectrum and a reading,
 * with controls for saving, tempo, sound and links. The measured data live in the shared
 * WaveMeter; this window keeps mainly what it last showed, so that work done after every frame
 * touches a control only when something changed. Measure places the probe and starts the display
 * afresh, then FrameDrawn carries it on frame by frame. The main window must exist when the window
 * is first shown and when a state link is made, since both go through Form1.
 */
#include "ui/unit2.h"

#include <chrono>

#include "loop/frame_loop.h"
#include "loop/wave_meter.h"
#include "platform/application.h"
#include "sim/masses.h"
#include "sim/time_step.h"
#include "ui/clock_texts.h"
#include "ui/listening.h"
#include "ui/unit1.h"
#include "ui/unit2_design.h"

namespace raumwogen {

TForm2* Form2 = nullptr;

namespace {
constexpr TColor PanelColor = 0x4E4E4E;
constexpr TFont TitleFont{13, true, clWhite};
constexpr TFont AxisFont{11, false, clWhite};
constexpr TFont ButtonFont{11, true, clWindowText};

// The steady clock does not jump when the system's time is set. Its values mean something only as
// differences, which is how the waiting times below use them.
double Seconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The file's name without its folders: the tool writes it where it runs.
std::string BaseName(const std::string& path) {
  // "daten/messung.csv" has its last slash at index 5, so the part from index 6, "messung.csv", is
  // returned. A path without a slash is already the bare name.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

// Decides whether a reading may be spoken now, and if so records it as spoken; ask only when about
// to speak. Empty text is refused, and so is a repetition or anything within MinimumGap of the
// last one. A refused reading is not recorded, so the gap still counts from the last one accepted.
// `now` must come from the same clock at each call.
bool TAnnouncement::Due(const std::string& reading, double now) {
  if (reading.empty()) return false;
  // Any tells whether there is an earlier announcement to compare with; without one, the first
  // reading passes at once.
  if (Any && (reading == Said || now - SaidAt < MinimumGap)) return false;
  Said = reading;
  SaidAt = now;
  Any = true;
  return true;
}

// SaidAt can keep its old value, because Due does not look at it while Any is false. The next
// reading is then due at once, even if its words are the same as before.
void TAnnouncement::Reset() {
  Said.clear();
  Any = false;
}

// The language is taken over from the main window once, at the making of this one, with German if
// there is no main window. The controls must be created before NameControls, which uses their
// pointers.
TForm2::TForm2()
    : TForm("Form2"),
      Language(Form1 ? Form1->Language : TLanguage::German),
      HistoryBitmap(Design2::PlotBox1.Width, Design2::PlotBox1.Height, clWhite),
      SpectrumBitmap(Design2::PlotBox2.Width, Design2::PlotBox2.Height, clWhite),
      White(Design2::PlotBox1.Width, Design2::PlotBox1.Height, clWhite) {
  SetCaption(T(TText::MeterTitle));
  SetColor(PanelColor);
  SetFont({11, false, clWindowText});
  SetBounds(0, 0, Design2::Width, Design2::Height);
  SetIcon("icon.png");
  // The window starts hidden; Measure shows it when it finds it not visible.
  SetVisible(false);
  CreateControls();
  NameControls();

  OnClose = [this](TObject* sender) { FormClose(sender); };
  OnKeyDown = [this](TObject* sender, TVirtualKey key) { return FormKeyDown(sender, key); };
}

TForm2::~TForm2() {
  // The global pointer is cleared only if it means this very window, so destroying another one
  // leaves it as it is.
  if (Form2 == this) Form2 = nullptr;
}

// Makes the controls, then connects their handlers. Labels made with empty text are filled later:
// the probe's and the reading's by ShowMeasurement, the rate's by ShowClock, and the message line
// by saving and copying.
void TForm2::CreateControls() {
  const auto label = [this](const TControlDesign& design, const TFont& font, const char* text) {
    auto* control = Place<TLabel>(this, design);
    control->SetFont(font);
    control->SetCaption(text);
    return control;
  };
  const auto button = [this](const TControlDesign& design, TText caption) {
    auto* control = Place<TButton>(this, design);
    control->SetFont(ButtonFont);
    control->SetCaption(T(caption));
    return control;
  };
  Label1 = label(Design2::Label1, TitleFont, "");
  Label1->SetWordWrap(true);
  Label2 = label(Design2::Label2, AxisFont, T(TText::DisplacementAxis));
  PlotBox1 = Place<TPlotBox>(this, Design2::PlotBox1);
  Label3 = label(Design2::Label3, AxisFont, T(TText::TimeAxis));
  Label4 = label(Design2::Label4, AxisFont, T(TText::SpectrumTitle));
  Label4->SetWordWrap(true);
  PlotBox2 = Place<TPlotBox>(this, Design2::PlotBox2);
  Label10 = label(Design2::Label10, AxisFont, T(TText::FrequencyAxis));
  Label5 = label(Design2::Label5, TitleFont, "");
  Label5->SetWordWrap(true);
  ProgressBar1 = Place<TProgressBar>(this, Design2::ProgressBar1);
  // The bar counts in frames, so ShowProgress can hand it the number of frames done without
  // converting.
  ProgressBar1->SetRange(0, TWaveMeter::SpectrumFrames);
  Button1 = button(Design2::Button1, TText::SaveData);
  Button2 = button(Design2::Button2, TText::SavePicture);
  Label6 = label(Design2::Label6, TitleFont, T(TText::RepeatWithTool));
  Edit1 = Place<TEdit>(this, Design2::Edit1);
  Button3 = button(Design2::Button3, TText::Copy);
  Label7 = label(Design2::Label7, AxisFont, "");
  Label7->SetWordWrap(true);
  Button4 = button(Design2::Button4, TText::CloseMeter);
  Label8 = label(Design2::Label8, AxisFont, T(TText::TempoRow));
  // The addresses of the four members let one loop fill them; each entry must match the design at
  // the same index.
  TButton** tempoButtons[] = {&Button5, &Button6, &Button7, &Button8};
  const TControlDesign* tempoDesigns[] = {&Design2::Button5, &Design2::Button6, &Design2::Button7,
                                          &Design2::Button8};
  for (int k = 0; k < 4; ++k) {
    // For k from 0 to 3 this gives the values 1, 2, 4 and 8, so the loop depends on TTempo
    // numbering its tempos by these powers of two.
    const TTempo tempo = TTempo(1 << k);
    TButton* control = Place<TButton>(this, *tempoDesigns[k]);
    control->SetFont(ButtonFont);
    control->SetCaption(TempoCaption(tempo));
    // The tempo is captured by value, since the loop's variable is gone when the button is
    // clicked.
    control->OnClick = [this, tempo](TObject*) { TempoClick(tempo); };
    *tempoButtons[k] = control;
  }
  Label9 = label(Design2::Label9, AxisFont, "");
  CheckBox1 = Place<TCheckBox>(this, Design2::CheckBox1);
  CheckBox1->SetFont(TitleFont);
  CheckBox1->SetCaption(T(TText::Listen));
  CheckBox1->OnClick = [this](TObject* sender) { CheckBox1Click(sender); };
  Button9 = button(Design2::Button9, TText::CopyStateLink);
  Listening.SetSwitch(*CheckBox1);
  // NoSound changes the check box, so it can run only after the box has been made.
  if (!Listening.Available()) NoSound();

  PlotBox1->OnKeyDown = [this](TObject* sender, TVirtualKey key) {
    return PlotBox1KeyDown(sender, key);
  };
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
  Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
  Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };
  Button9->OnClick = [this](TObject* sender) { Button9Click(sender); };
  // The order differs from that of creation: the tempo buttons, the check box and the link button
  // come before "Schließen", which was made earlier but is reached last.
  SetTabOrder({PlotBox1, PlotBox2, Button1, Button2, Edit1, Button3, Button5, Button6, Button7,
               Button8, CheckBox1, Button9, Button4});
  // Comes last because it writes to Label8 and Label9, which must exist by then.
  ShowClock();
}

// These are the names at the start; ShowReading later extends those of the two plots with the
// measured values.
void TForm2::NameControls() {
  SetAccessibleName(T(TText::MeterTitle));
  PlotBox1->SetAccessibleName(T(TText::HistoryPlot));
  PlotBox2->SetAccessibleName(T(TText::SpectrumPlot));
  Edit1->SetAccessibleName(T(TText::RepeatWithTool));
  ProgressBar1->SetAccessibleName(T(TText::SpectrumProgress));
}

// Serves both for opening the window and for moving the probe. The meter must have its new place
// before ShowMeasurement reads the probe's text and the frames left from it. LastI and LastJ keep
// the node for the arrow keys even after the probe is removed.
void TForm2::Measure(int i, int j) {
  LastI = i;
  LastJ = j;
  WaveMeter.Place(i, j);
  Announcement.Reset();
  // Must precede ShowMeasurement, so that the tool's command goes back to the default file name
  // for the new measurement.
  Saved = false;
  Label7->SetCaption("");
  ShowMeasurement();
  // Only a hidden window is positioned and given the focus. If it is already open, it stays where
  // the user put it and the focus does not jump. The focus goes to the history plot, whose key
  // handler moves the probe.
  if (!Visible()) {
    ShowBeside(*Form1, Design2::BesideLeft, Design2::BesideTop);
    PlotBox1->SetFocus();
  }
}

void TForm2::FrameDrawn() {
  DrawHistory(false);
  ShowRate();
  ShowProgress();
  // The spectrum at most once a second: the first as soon as its frames are there.
  if (WaveMeter.FramesUntilSpectrum() > 0) return;
  // Taken before the computation, so the same value gives the time the spectrum took and the start
  // of the next waiting period.
  const double now = Seconds();
  if (SpectrumShown && now - SpectrumAt < SpectrumPeriod) return;
  const bool changed = WaveMeter.UpdateSpectrum();
  // SpectrumAt stays as it was when nothing changed, so the next frame tries again without waiting
  // a whole period.
  if (!changed) return;
  if (Application) Application->NoteSpectrumTime(Seconds() - now);
  SpectrumShown = true;
  SpectrumAt = now;
  DrawSpectrum();
  ShowReading();
  if (!Saved) ShowToolCommand(T(TText::DataFileName));
}

void TForm2::ShowMeasurement() {
  Label1->SetCaption(WaveMeter.ProbeText(Language).c_str());
  // No real count is negative, so -1 makes ShowProgress write both the bar and the words. Clearing
  // Label5Text and SpectrumShown does the same for the reading and the first spectrum, whatever
  // was shown for the previous node.
  ShownLeft = ShownFilled = -1;
  Label5Text.clear();
  SpectrumShown = false;
  DrawHistory(true);
  DrawSpectrum();
  ShowProgress();
  ShowReading();
  if (!Saved) ShowToolCommand(T(TText::DataFileName));
}

void TForm2::ShowProgress() {
  const int left = WaveMeter.FramesUntilSpectrum();
  // From here on Label5 belongs to the reading, and the bar is hidden once rather than at every
  // frame.
  if (left <= 0) {
    if (ProgressBar1->Visible()) ProgressBar1->SetVisible(false);
    return;
  }
  const int done = TWaveMeter::SpectrumFrames - left;
  if (!ProgressBar1->Visible()) ProgressBar1->SetVisible(true);
  // This runs after every frame: the bar moves when its fill grows by a pixel, the words
  // change every few frames.
  const int filled = done * Design2::ProgressBar1.Width / TWaveMeter::SpectrumFrames;
  // The product is formed before the division, as the quotient alone would be 0 until the end.
  // With 100 frames needed and a bar 50 pixels wide, 10 frames give 5 pixels and 11 frames still
  // give 5, so the bar is left alone.
  if (filled != ShownFilled) {
    ShownFilled = filled;
    ProgressBar1->SetPosition(done);
  }
  // With a step of 10 and 200 shown, 191 left changes nothing and 190 is written. A count that has
  // risen belongs to a new start and is written at once, as is the first one after -1.
  if (ShownLeft >= 0 && left < ShownLeft && ShownLeft - left < ProgressStep) return;
  ShownLeft = left;
  // The progress words overwrite the label, so the remembered reading no longer stands there and
  // must not keep an equal one from being shown.
  Label5Text.clear();
  Label5->SetCaption(Fill(T(TText::FramesLeft), {left}).c_str());
  ProgressBar1->SetValueText(
      Fill(T(TText::FramesLeftValue), {done, TWaveMeter::SpectrumFrames}).c_str());
}

// Waits until the progress words are done with the label they share, then writes only a reading
// that differs from the one shown. This spares screen readers needless changes of the plots'
// names.
void TForm2::ShowReading() {
  if (WaveMeter.FramesUntilSpectrum() > 0) return;
  const std::string reading = WaveMeter.Reading(Language);
  if (reading.empty() || reading == Label5Text) return;
  Label5Text = reading;
  Label5->SetCaption(reading.c_str());
  PlotBox1->SetAccessibleName(
      (std::string(T(TText::HistoryPlot)) + ": " + WaveMeter.PlotText(Language)).c_str());
  PlotBox2->SetAccessibleName((std::string(T(TText::SpectrumPlot)) + ": " + reading).c_str());
  // The caption may change more often than it is spoken. A reading refused here is not tried again
  // while it stays the same, since the comparison above returns first.
  if (Announcement.Due(reading, Seconds())) Label5->Announce(reading.c_str());
}

void TForm2::ShowToolCommand(const std::string& file) {
  Edit1->SetText(WaveMeter.ToolCommand(file).c_str());
}

void TForm2::FormClose(TObject*) {
  // Without the meter the main window's picture is as it was: no marker; and no sound.
  WaveMeter.Remove();
  if (CheckBox1->Checked()) CheckBox1->SetChecked(false);
}

// Escape closes the window, and so does M, which opened it; the clock's keys work here too.
bool TForm2::FormKeyDown(TObject*, TVirtualKey key) {
  // The clock's keys are asked first; true tells the caller that the key has been used.
  if (ClockKeyDown(key)) return true;
  if (key != TVirtualKey::Escape && key != TVirtualKey::M) return false;
  Close();
  return true;
}

// The arrows move the probe by one node over the visible square.
bool TForm2::PlotBox1KeyDown(TObject*, TVirtualKey key) {
  // Starts from the probe's node, or from the last one measured if the probe has been removed.
  int i = WaveMeter.Placed() ? WaveMeter.I() : LastI;
  int j = WaveMeter.Placed() ? WaveMeter.J() : LastJ;
  switch (key) {
    case TVirtualKey::Left:
      --i;
      break;
    case TVirtualKey::Right:
      ++i;
      break;
    case TVirtualKey::Up:
      ++j;
      break;
    case TVirtualKey::Down:
      --j;
      break;
    default:
      return false;
  }
  // A step over the edge leaves the probe where it is, but the key still counts as used.
  if (i < VisibleFirst || i > VisibleLast || j < VisibleFirst || j > VisibleLast) return true;
  // Going through Measure gives the new node a fresh start: progress, message line, announcement
  // and the default file name in the command.
  Measure(i, j);
  return true;
}

// "Daten speichern"
void TForm2::Button1Click(TObject*) {
  Save(TText::SaveData, TText::DataFileName, TText::CsvFiles, "csv", true);
}

// "Bild speichern"
void TForm2::Button2Click(TObject*) {
  Save(TText::SavePicture, TText::PictureFileName, TText::SvgFiles, "svg", false);
}

// `data` chooses both the writer and what follows: only saved data change the tool's command, a
// saved picture does not.
void TForm2::Save(TText title, TText fileName, TText filter, const char* extension, bool data) {
  TSaveDialog dialog(*this);
  dialog.SetTitle(T(title));
  dialog.SetFileName(T(fileName));
  dialog.SetFilter(T(filter), extension);
  const TLanguage language = Language;
  const TSaveOutcome outcome = dialog.Execute([data, language](std::FILE* out) {
    return data ? WaveMeter.WriteCsv(out) : WaveMeter.WriteSvg(out, language);
  });
  switch (outcome) {
    case TSaveOutcome::Cancelled:
      // Clears the message of an earlier attempt, which would otherwise seem to belong to this
      // one.
      Label7->SetCaption("");
      break;
    case TSaveOutcome::Failed:
      Label7->SetCaption(Fill(T(TText::NotSaved), dialog.Error()).c_str());
      break;
    case TSaveOutcome::Saved:
      Label7->SetCaption(Fill(T(TText::Saved), dialog.FileName()).c_str());
      if (data) {
        // From now on the line repeats what was saved.
        ShowToolCommand(BaseName(dialog.FileName()));
        // Keeps FrameDrawn from putting the default name back at the next spectrum; Measure lifts
        // this for a new node.
        Saved = true;
      }
      break;
  }
}

// "Kopieren"
void TForm2::Button3Click(TObject*) {
  // The command stays selected whether or not the clipboard takes it, so it can still be copied by
  // hand.
  Edit1->SelectAll();
  Label7->SetCaption(
      T(Clipboard().SetAsText(Edit1->Text().c_str()) ? TText::Copied : TText::NotCopied));
}

// "Schließen"
void TForm2::Button4Click(TObject*) {
  Close();
}

// Gathers the state from where it is kept: the main window's controls for the bars and the grid,
// the run's own variables for motion and pause, the meter for the probe. Without a placed probe
// its two fields stay as a new state has them.
TLinkState TForm2::PresentState() const {
  TLinkState state;
  state.Speed = Form1->ScrollBar1->Position();
  state.Mass = Form1->ScrollBar6->Position();
  state.Orbit = MassesMoving;
  state.CrossGrid = Form1->CheckBox2->Checked();
  state.Rotate[0] = Form1->ScrollBar2->Position();
  state.Rotate[1] = Form1->ScrollBar3->Position();
  state.Rotate[2] = Form1->ScrollBar4->Position();
  state.Zoom = Form1->ScrollBar7->Position();
  state.Paused = Paused;
  if (WaveMeter.Placed()) {
    state.ProbeI = WaveMeter.I();
    state.ProbeJ = WaveMeter.J();
  }
  // The language stays in the link only where the link chose it.
  if (Form1->Link.Language) state.Language = LanguageCode(Language);
  return state;
}

// "Link zu diesem Zustand": the page's address with the words as its fragment; the desktop
// has no address, so the words as its command line takes them.
void TForm2::Button9Click(TObject*) {
  const std::vector<std::string> words = StateLinkWords(PresentState());
  // With no Application the address is empty as well, and the program's command is copied in place
  // of a page link.
  const std::string address = Application ? Application->PageAddress() : std::string();
  const std::string link = address.empty() ? ProgramCommand(words) : PageLink(address, words);
  Label7->SetCaption(
      T(Clipboard().SetAsText(link.c_str()) ? TText::StateLinkCopied : TText::StateLinkNotCopied));
}

void TForm2::TempoClick(TTempo tempo) {
  Tempo = tempo;
  ShowClock();
}

void TForm2::ShowClock() {
  // A screen reader reads the row's label as it stands: "Tempo ½".
  Label8->SetCaption(Fill(T(TText::TempoValue), TempoCaption(Tempo)).c_str());
  // A count of frames is not negative, so -1 differs from it and also switches off the waiting
  // time: the label is written at once.
  ShownRate = -1;
  ShowRate();
}

// This runs after every frame: a rate that changed is said at most once a second, as it is
// counted over the last second (at once when the device starts or stops keeping up).
void TForm2::ShowRate() {
  const int rate = ModelClock.FramesInLastSecond();
  const bool keepsUp = ModelClock.KeepsUp();
  if (rate == ShownRate && keepsUp == ShownKeepsUp) return;
  const double now = Seconds();
  // With a period of one second, a change from 30 to 29 frames after 0.4 seconds is held back.
  // ShownRate still says 30 then, so a later call writes the new rate once the second is over.
  if (ShownRate >= 0 && keepsUp == ShownKeepsUp && now - RateAt < RatePeriod) return;
  RateAt = now;
  ShownRate = rate;
  ShownKeepsUp = keepsUp;
  Label9->SetCaption(RateText(rate, keepsUp, Language).c_str());
}

// "Hören"
void TForm2::CheckBox1Click(TObject*) {
  // The box cannot stay checked without a sound device. Testing it first means that, should the
  // change run this handler again, the second run ends at once.
  if (SoundMissing) {
    if (CheckBox1->Checked()) CheckBox1->SetChecked(false);
    return;
  }
  Listening.SetOn(CheckBox1->Checked());
}

void TForm2::NoSound() {
  // Set before the box is changed, so that a click handler run by the change already knows there
  // is no sound and does not reach Listening.
  SoundMissing = true;
  CheckBox1->SetChecked(false);
  CheckBox1->SetEnabled(false);
  CheckBox1->SetCaption(T(TText::NoSoundDevice));
}

}  // namespace raumwogen
