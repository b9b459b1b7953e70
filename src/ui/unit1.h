// The main window: the drawing area, the run, view and program panels and the info
// panel, with the handlers of its controls.
#pragma once

#include "loop/settings.h"
#include "loop/start_link.h"
#include "platform/platform.h"
#include "ui/unit1_texts.h"

namespace raumwogen {

/// Also where the loop's frames go: to the drawing area, then to the measuring window.
class TForm1 final : public TForm, public TFrameTarget {
 public:
  TForm1();
  ~TForm1() override;

  /// The start state the program was given (the page's fragment, the desktop's command line).
  const TStartLink Link;
  /// The language of the window's texts: the first of the user's languages that the
  /// window has (the link's `lang` first), German if none.
  const TLanguage Language;

  /// The notice of the link's words left out, in the window's language; empty if none.
  std::string LinkNotice() const;

  // The drawing area.
  TPaintBox* PaintBox1;
  TImage* Image1;
  // The run panel.
  TPanel* Panel2;
  TLabel* Label1;
  TLabel* Label3;
  TLabel* Label2;
  TLabel* Label4;
  TLabel* Label7;
  TLabel* Label8;
  TScrollBar* ScrollBar1;
  TScrollBar* ScrollBar6;
  TButton* Button1;
  TButton* Button4;
  TButton* Button5;
  TButton* Button8;
  TButton* Button9;
  // The info panel.
  TPanel* Panel5;
  TImage* Image2;
  TButton* Button6;
  // The view panel.
  TPanel* Panel3;
  TLabel* Label5;
  TLabel* Label6;
  TLabel* Label11;
  TScrollBar* ScrollBar2;
  TScrollBar* ScrollBar3;
  TScrollBar* ScrollBar4;
  TButton* Button7;
  TScrollBar* ScrollBar7;
  TCheckBox* CheckBox2;
  // The program panel.
  TPanel* Panel1;
  TButton* Button3;
  TButton* Button2;

  void FormCreate(TObject* sender);
  void FormActivate(TObject* sender);
  void FormClose(TObject* sender);
  void Button1Click(TObject* sender);
  void Button2Click(TObject* sender);
  void Button3Click(TObject* sender);
  void Button4Click(TObject* sender);
  void Button5Click(TObject* sender);
  void Button6Click(TObject* sender);
  void Button7Click(TObject* sender);
  void Button8Click(TObject* sender);
  void Button9Click(TObject* sender);
  void ScrollBar2Change(TObject* sender);
  void ScrollBar3Change(TObject* sender);
  void ScrollBar4Change(TObject* sender);
  void ScrollBar7Change(TObject* sender);
  void CheckBox2Click(TObject* sender);
  void PaintBox1MouseDown(TObject* sender, int x, int y);
  bool FormKeyDown(TObject* sender, TVirtualKey key);

  /// Shows the frame in the drawing area, then in the measuring window if it is open.
  void DrawFrame(const TBitmap& frame) override;
  /// Opens the measuring window with the probe at node (i, j), or moves the probe there.
  void Measure(int i, int j);

 private:
  /// The view panel's bar of `bar`: a rotation bar or the zoom bar.
  TScrollBar* ViewBar(const TBarDesign& bar) const;
  void CreateDrawingArea();
  void CreateRunPanel();
  void CreateInfoPanel();
  void CreateViewPanel();
  void CreateProgramPanel();
  void SetTabOrder();
  void NameControls();
  /// Tells screen readers what the drawing area shows: resting or orbiting masses,
  /// paused or running.
  void DescribeDrawingArea();
  /// Sets what the link names through the controls, as the user would at the start, and
  /// names what it left out; then starts the first run ("Null", or "Massen bewegen" for
  /// `orbit`).
  void StartAsLinked();

  const char* T(TText text) const { return Text(text, Language); }
};

/// The main window while the program runs.
extern TForm1* Form1;

}  // namespace raumwogen
