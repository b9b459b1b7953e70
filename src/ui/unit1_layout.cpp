// The window's design: every control with its place, size, colour, font and start
// value, created in the order that fixes what lies over what and the tab order.
#include "loop/settings.h"
#include "ui/unit1.h"

namespace raumwogen {

namespace {
constexpr TColor PanelColor = 0x4E4E4E;
constexpr TFont PanelTitleFont{13, true, clWhite};
constexpr TFont EndLabelFont{13, false, clWhite};
constexpr TFont ButtonFont{13, true, clWindowText};
}  // namespace

// "klein" and "groß" as the design sizes them; the labels size themselves to their text,
// and other languages' words for the ends are longer ("small", "large").
int TForm1::EndLabelWidth() const {
  return Language == TLanguage::German ? 28 : 34;
}

void TForm1::CreateDrawingArea() {
  PaintBox1 = new TPaintBox(this, "PaintBox1");
  PaintBox1->SetBounds(0, 0, 800, 600);

  Image1 = new TImage(this, "Image1");
  Image1->SetBounds(0, 0, 800, 600);
  Image1->Picture.LoadFromAsset("white.png");

  // The white picture shows until the first frame; from then on the paint box lies over
  // it, so that a repaint of the window shows the last frame rather than white.
  Image1->SendToBack();
}

void TForm1::CreateRunPanel() {
  Panel2 = new TPanel(this, "Panel2");
  Panel2->SetBounds(0, 604, 801, 129);
  Panel2->SetColor(PanelColor);
  Panel2->SetFont(PanelTitleFont);

  const auto label = [this](const char* name, int left, int top, int width, const char* caption) {
    auto* control = new TLabel(Panel2, name);
    control->SetBounds(left, top, width, 16);
    control->SetCaption(caption);
    return control;
  };
  Label1 = label("Label1", 16, 36, 160, T(TText::OrbitalSpeed));
  Label3 = label("Label3", 128, 92, 47, T(TText::Mass));
  Label2 = label("Label2", 192, 20, EndLabelWidth(), T(TText::Small));
  Label4 = label("Label4", 392, 20, EndLabelWidth(), T(TText::Large));
  Label7 = label("Label7", 392, 76, EndLabelWidth(), T(TText::Large));
  Label8 = label("Label8", 192, 76, EndLabelWidth(), T(TText::Small));
  for (TLabel* end : {Label2, Label4, Label7, Label8})
    end->SetFont(EndLabelFont);

  ScrollBar1 = new TScrollBar(Panel2, "ScrollBar1", TScrollBarKind::Horizontal);
  ScrollBar1->SetBounds(192, 40, 225, 12);
  ScrollBar1->SetMin(700);
  ScrollBar1->SetMax(1000);
  ScrollBar1->SetPosition(800);

  ScrollBar6 = new TScrollBar(Panel2, "ScrollBar6", TScrollBarKind::Horizontal);
  ScrollBar6->SetBounds(192, 96, 225, 12);
  ScrollBar6->SetMin(10);
  ScrollBar6->SetMax(140);
  ScrollBar6->SetPosition(80);

  const auto button = [this](const char* name, int left, int top, int width, const char* caption) {
    auto* control = new TButton(Panel2, name);
    control->SetBounds(left, top, width, 25);
    control->SetCaption(caption);
    return control;
  };
  Button1 = button("Button1", 672, 56, 105, T(TText::Reset));
  Button4 = button("Button4", 504, 80, 145, T(TText::Pause));
  Button5 = button("Button5", 504, 80, 145, T(TText::Continue));
  Button8 = button("Button8", 504, 32, 145, T(TText::MoveMasses));
  Button9 = button("Button9", 504, 32, 145, T(TText::StopMasses));
  Button5->SetVisible(false);
  Button9->SetVisible(false);

  // The frame reads the bars from the settings; each bar writes there before its
  // handler runs. The mass bar has no handler of its own.
  ScrollBar1->LinkPosition(Settings.SpeedPosition);
  ScrollBar6->LinkPosition(Settings.MassPosition);
  ScrollBar1->OnChange = [this](TObject* sender) { ScrollBar1Change(sender); };
  Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
  Button4->OnClick = [this](TObject* sender) { Button4Click(sender); };
  Button5->OnClick = [this](TObject* sender) { Button5Click(sender); };
  Button8->OnClick = [this](TObject* sender) { Button8Click(sender); };
  Button9->OnClick = [this](TObject* sender) { Button9Click(sender); };
}

void TForm1::CreateViewPanel() {
  Panel3 = new TPanel(this, "Panel3");
  Panel3->SetBounds(804, 0, 209, 385);
  Panel3->SetColor(PanelColor);

  const auto label = [this](const char* name, int left, int top, int width, const char* caption) {
    auto* control = new TLabel(Panel3, name);
    control->SetBounds(left, top, width, 16);
    control->SetCaption(caption);
    control->SetFont(PanelTitleFont);
    return control;
  };
  Label5 = label("Label5", 132, 88, 40, T(TText::Zoom));
  Label6 = label("Label6", 40, 40, 51, T(TText::Rotate));
  Label11 = label("Label11", 24, 8, 161, T(TText::GraphicalDisplay));

  const auto rotationBar = [this](const char* name, int left, int position) {
    auto* control = new TScrollBar(Panel3, name, TScrollBarKind::Vertical);
    control->SetBounds(left, 64, 12, 225);
    control->SetMin(-180);
    control->SetMax(180);
    control->SetPosition(position);
    return control;
  };
  ScrollBar2 = rotationBar("ScrollBar2", 24, 60);
  ScrollBar3 = rotationBar("ScrollBar3", 60, 41);
  ScrollBar4 = rotationBar("ScrollBar4", 96, 20);

  Button7 = new TButton(Panel3, "Button7");
  Button7->SetBounds(24, 310, 161, 20);
  Button7->SetCaption(T(TText::ViewReset));
  Button7->SetFont({11, true, clWindowText});

  ScrollBar7 = new TScrollBar(Panel3, "ScrollBar7", TScrollBarKind::Vertical);
  ScrollBar7->SetBounds(144, 112, 17, 145);
  ScrollBar7->SetMin(5);
  ScrollBar7->SetMax(30);
  ScrollBar7->SetPosition(12);

  CheckBox2 = new TCheckBox(Panel3, "CheckBox2");
  CheckBox2->SetBounds(24, 344, 97, 17);
  CheckBox2->SetCaption(T(TText::CrossGrid));
  CheckBox2->SetFont(PanelTitleFont);
  CheckBox2->SetChecked(true);

  ScrollBar2->LinkPosition(Settings.AngleXPosition);
  ScrollBar3->LinkPosition(Settings.AngleYPosition);
  ScrollBar4->LinkPosition(Settings.AngleZPosition);
  ScrollBar7->LinkPosition(Settings.ZoomPosition);
  CheckBox2->LinkChecked(Settings.CrossGrid);
  ScrollBar2->OnChange = [this](TObject* sender) { ScrollBar2Change(sender); };
  ScrollBar3->OnChange = [this](TObject* sender) { ScrollBar3Change(sender); };
  ScrollBar4->OnChange = [this](TObject* sender) { ScrollBar4Change(sender); };
  Button7->OnClick = [this](TObject* sender) { Button7Click(sender); };
  ScrollBar7->OnChange = [this](TObject* sender) { ScrollBar7Change(sender); };
  CheckBox2->OnClick = [this](TObject* sender) { CheckBox2Click(sender); };
}

void TForm1::CreateProgramPanel() {
  Panel1 = new TPanel(this, "Panel1");
  Panel1->SetBounds(804, 392, 209, 341);
  Panel1->SetColor(PanelColor);

  Button3 = new TButton(Panel1, "Button3");
  Button3->SetBounds(38, 292, 131, 25);
  Button3->SetCaption(T(TText::Exit));
  Button3->SetFont(ButtonFont);

  Button2 = new TButton(Panel1, "Button2");
  Button2->SetBounds(38, 244, 131, 25);
  Button2->SetCaption(T(TText::Info));
  Button2->SetFont(ButtonFont);

  Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
  Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
}

// The order in which the panels and their controls were made; "Infobox schließen" takes
// part only while the info panel is open.
void TForm1::SetTabOrder() {
  TForm::SetTabOrder({ScrollBar1, ScrollBar6, Button1, Button4, Button5, Button8, Button9, Button6,
                      ScrollBar2, ScrollBar3, ScrollBar4, Button7, ScrollBar7, CheckBox2, Button3,
                      Button2});
}

}  // namespace raumwogen
