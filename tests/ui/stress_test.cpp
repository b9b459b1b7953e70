// The window under stress: a long seeded random sequence of user actions over every
// control, at times several of them within one message processing, faster than the
// frames come. After each action the program must stand where the actions put it: both
// button pairs with their flags, the settings with the bars and the check box, the info
// panel open or closed, a drawing for each move of a view control and for each click that
// places the probe (near a drawn node: the node is marked), and for nothing else.
// Between two message processings there is exactly one frame while running and none
// while paused. "Ende" at the end ends the program without another frame, and the loop
// calls its message processing from one depth throughout, however many restarts came
// mixed in. (A storm of 100 000 restarts in a row is manyRestarts in handlers_test.cpp.)
//
// RAUMWOGEN_STRESS_SEED=n repeats the run of another seed; a failure names its seed.
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "loop/frame_loop.h"
#include "program_run.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "sim/time_step.h"
#include "view/mesh_drawing.h"
#include "view/rotation.h"

namespace raumwogen {

namespace {

constexpr int ActionCount = 20000;
constexpr std::uint32_t DefaultSeed = 1966;

std::uint32_t SeedToUse() {
  if (const char* text = std::getenv("RAUMWOGEN_STRESS_SEED")) {
    return std::uint32_t(std::strtoul(text, nullptr, 10));
  }
  return DefaultSeed;
}

QString NameOf(const QObject* object) {
  return object ? object->objectName() : QStringLiteral("nothing");
}

QString Text(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString Text(int value) {
  return QString::number(value);
}
QString Text(long double value) {
  return QString::asprintf("%La", value);
}

// The displacements and velocities of the nodes in use.
std::vector<long double> NetState() {
  std::vector<long double> state;
  state.reserve(std::size_t(2 * NodeCount * NodeCount));
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      state.push_back(Net(I, J).Z);
      state.push_back(Net(I, J).V);
    }
  }
  return state;
}

bool NetAtRest() {
  for (int J = 1; J <= NodeCount; ++J) {
    for (int I = 1; I <= NodeCount; ++I) {
      if (Net(I, J).Z != 0 || Net(I, J).V != 0) return false;
    }
  }
  return true;
}

bool SameView(const TSettings& a, const TSettings& b) {
  return a.AngleXPosition == b.AngleXPosition && a.AngleYPosition == b.AngleYPosition &&
         a.AngleZPosition == b.AngleZPosition && a.ZoomPosition == b.ZoomPosition &&
         a.CrossGrid == b.CrossGrid;
}

// What a user can do, with how often it is done.
enum class TKind { Null, PausePair, MassesPair, ViewReset, Info, InfoClose, Point, CheckBox, Bar };
constexpr int KindCount = 9;
constexpr std::array<int, KindCount> Weights = {3, 14, 6, 3, 2, 5, 3, 4, 30};
constexpr int TotalWeight = [] {
  int total = 0;
  for (int weight : Weights)
    total += weight;
  return total;
}();

// A bar, the setting it writes before its handler runs, and whether a move redraws.
struct TBar {
  TScrollBar* Bar;
  int* Setting;
  bool Redraws;
  int Start;
};

// Plays the actions, one message processing at a time, and keeps what they should have
// brought about.
class TStress {
 public:
  TStress(TProgramRun& run, std::uint32_t seed)
      : Run(run),
        Form(*run.Form),
        Seed(seed),
        Random(seed),
        Bars{{{Form.ScrollBar1, &SpeedPosition, false, 800},
              {Form.ScrollBar6, &Settings.MassPosition, false, 80},
              {Form.ScrollBar2, &Settings.AngleXPosition, true, 60},
              {Form.ScrollBar3, &Settings.AngleYPosition, true, 41},
              {Form.ScrollBar4, &Settings.AngleZPosition, true, 20},
              {Form.ScrollBar7, &Settings.ZoomPosition, true, 12}}} {
    for (std::size_t i = 0; i < Bars.size(); ++i)
      WantPosition[i] = Bars[i].Start;
  }

  /// Enough steps for every action, the end and one more, which only a frame after the
  /// end would reach.
  std::vector<TProgramRun::TStep> Steps() {
    return std::vector<TProgramRun::TStep>(ActionCount + 2, [this] { Step(); });
  }

  QString Failure;
  bool Ended = false;
  int EndFrames = 0;
  int EndDraws = 0;
  int Done = 0;
  int PausedSteps = 0;
  int CoveredClicks = 0;
  std::array<int, KindCount> Taken{};

 private:
  void Step() {
    if (Ended) {
      Action = QStringLiteral("after \"Ende\"");
      Expect(false, "the loop processed messages again");
      return;
    }
    Action = QStringLiteral("between message processings");
    if (Started) {
      CheckFrame();
    } else {
      CheckStart();
      Started = true;
    }
    CheckState(Run.Frames, Run.Draws, 0);
    // "Ende" comes in a message processing of its own, after the last action's frame.
    if (!Failure.isEmpty() || Done == ActionCount) {
      End();
      return;
    }
    const int burst = Below(5) == 0 ? 2 + Below(5) : 1;
    for (int i = 0; i < burst && Done < ActionCount && Failure.isEmpty(); ++i) {
      ++Done;
      Act();
    }
    if (!Failure.isEmpty()) {
      End();
      return;
    }
    LastFrames = Run.Frames;
    LastDraws = Run.Draws;
    LastRunStarts = Run.RunStarts;
    LastSimTime = SimTime;
    LastPaused = Paused;
    if (Paused) {
      StillNet = NetState();
      ++PausedSteps;
    }
  }

  int Below(int count) { return int(Random() % std::uint32_t(count)); }

  bool Expect(bool ok, const char* what) {
    if (!ok && Failure.isEmpty()) {
      Failure = QStringLiteral("seed %1, action %2 of %3 (%4): %5")
                    .arg(Seed)
                    .arg(Done)
                    .arg(ActionCount)
                    .arg(Action, QString::fromLatin1(what));
    }
    return ok;
  }

  template <class T>
  bool ExpectEqual(T actual, T expected, const char* what) {
    if (actual == expected) return true;
    const QByteArray text = QStringLiteral("%1 is %2, not %3")
                                .arg(QLatin1String(what), Text(actual), Text(expected))
                                .toUtf8();
    return Expect(false, text.constData());
  }

  // The first message processing: the first frame of the first run.
  void CheckStart() {
    ExpectEqual(Run.Frames, 1, "frames");
    ExpectEqual(Run.RunStarts, 1, "runs started");
    ExpectEqual(SimTime, TimeStep, "SimTime");
  }

  // Since the last step: one frame if the run went on, nothing at all if it was paused.
  void CheckFrame() {
    if (LastPaused && !RestartDue) {
      ExpectEqual(Run.Frames, LastFrames, "frames while paused");
      ExpectEqual(Run.Draws, LastDraws, "drawings while paused");
      ExpectEqual(SimTime, LastSimTime, "SimTime while paused");
      ExpectEqual(Run.RunStarts, LastRunStarts, "runs started while paused");
      Expect(NetState() == StillNet, "the net changed while paused");
      return;
    }
    const long double step = Settings.CrossGrid ? BaseTimeStep * 1.5L : BaseTimeStep;
    ExpectEqual(Run.Frames, LastFrames + 1, "frames");
    ExpectEqual(Run.Draws, LastDraws + 1, "drawings");
    ExpectEqual(Run.RunStarts, LastRunStarts + int(RestartDue), "runs started");
    ExpectEqual(TimeStep, step, "TimeStep");
    ExpectEqual(SimTime, (RestartDue ? 0.0L : LastSimTime) + step, "SimTime");
    ExpectEqual(MassValue, Settings.MassPosition, "MassValue");
    Expect(SameView(Run.DrawLog.back(), Settings), "the frame was drawn with other settings");
    RestartDue = false;
  }

  // Where every action so far should have put the program; `redraws` drawings since
  // `draws`, and no frame since `frames`.
  void CheckState(int frames, int draws, int redraws) {
    ExpectEqual(Paused, WantPaused, "Paused");
    ExpectEqual(MassesMoving, WantMoving, "MassesMoving");
    ExpectEqual(StopRequested, false, "StopRequested");
    ExpectEqual(Form.Button4->Visible(), !Paused, "\"Pause\" visible");
    ExpectEqual(Form.Button5->Visible(), Paused, "\"Weiter\" visible");
    ExpectEqual(Form.Button9->Visible(), MassesMoving, "\"Massen stoppen\" visible");
    ExpectEqual(Form.Button8->Visible(), !MassesMoving, "\"Massen bewegen\" visible");
    ExpectEqual(Form.Panel5->Visible(), WantInfo, "info panel visible");
    ExpectEqual(Run.Frames, frames, "frames inside the message processing");
    ExpectEqual(Run.Draws - draws, redraws, "drawings by the action");
    if (redraws > 0) Expect(SameView(Run.DrawLog.back(), Settings), "drawn with other settings");
    for (std::size_t i = 0; i < Bars.size(); ++i) {
      ExpectEqual(Bars[i].Bar->Position(), WantPosition[i], "a bar's position");
      ExpectEqual(*Bars[i].Setting, Bars[i].Bar->Position(), "a bar's setting");
    }
    ExpectEqual(Form.CheckBox2->Checked(), WantCrossGrid, "\"Kreuzgitter\" ticked");
    ExpectEqual(Settings.CrossGrid, WantCrossGrid, "the cross-grid setting");
    ExpectEqual(AngleX, (long double)Settings.AngleXPosition * Pi / 180.0L, "AngleX");
    ExpectEqual(AngleY, (long double)Settings.AngleYPosition * Pi / 180.0L, "AngleY");
    ExpectEqual(AngleZ, (long double)Settings.AngleZPosition * Pi / 180.0L, "AngleZ");
  }

  QPoint CentreOf(const TWinControl* control) const {
    return Widget(control)->mapTo(Widget(Form), Widget(control)->rect().center());
  }

  // What a click at `point` of the window (outside the right-hand panels) lands on while
  // the info panel is open: the panel covers the drawing area and the run panel.
  const TWinControl* UnderInfo(QPoint point) const {
    if (Widget(Form.Button6)->geometry().contains(point)) return Form.Button6;
    if (Widget(Form.Image2)->geometry().contains(point)) return Form.Image2;
    return Form.Panel5;
  }

  // Whether a visible node is drawn within 12 pixels of `point` of the drawing area, where
  // a click places the probe.
  static bool NearADrawnNode(QPoint point) {
    for (int J = VisibleFirst; J <= VisibleLast; ++J) {
      for (int I = VisibleFirst; I <= VisibleLast; ++I) {
        const QPoint node(ScreenPoints(I, J).X, ScreenPoints(I, J).Y);
        const QPoint apart = node - point;
        if (apart.x() * apart.x() + apart.y() * apart.y() <= 12 * 12) return true;
      }
    }
    return false;
  }

  // A real click at `point`, which must land on `target`.
  bool ClickOn(QPoint point, const TWinControl* target) {
    QWidget* hit = Widget(Form)->childAt(point);
    if (hit != Widget(target)) {
      const QByteArray text = QStringLiteral("the click lands on %1, not on %2")
                                  .arg(NameOf(hit), NameOf(Widget(target)))
                                  .toUtf8();
      return Expect(false, text.constData());
    }
    Run.ClickAt(point);
    return true;
  }

  // A click on a control of the run panel: while the info panel is open it lands on the
  // panel and changes nothing.
  bool ClickRunPanel(QPoint point, const TWinControl* control) {
    if (!WantInfo) return ClickOn(point, control);
    ++CoveredClicks;
    ClickOn(point, UnderInfo(point));
    return false;
  }

  TKind Choose() {
    int pick = Below(TotalWeight);
    int kind = 0;
    while (pick >= Weights[std::size_t(kind)])
      pick -= Weights[std::size_t(kind++)];
    return TKind(kind);
  }

  void Act() {
    const int frames = Run.Frames;
    const int draws = Run.Draws;
    int redraws = 0;
    const TKind kind = Choose();
    ++Taken[std::size_t(kind)];
    switch (kind) {
      case TKind::Null:
        Action = QStringLiteral("click on \"Null\"");
        if (ClickRunPanel(CentreOf(Form.Button1), Form.Button1)) {
          WantPaused = false;
          RestartDue = true;
          Expect(NetAtRest(), "the net is not reset");
        }
        break;
      case TKind::PausePair: {
        TButton* shown = WantPaused ? Form.Button5 : Form.Button4;
        Action = WantPaused ? QStringLiteral("click on \"Weiter\"")
                            : QStringLiteral("click on \"Pause\"");
        if (ClickRunPanel(CentreOf(shown), shown)) WantPaused = !WantPaused;
        break;
      }
      case TKind::MassesPair: {
        TButton* shown = WantMoving ? Form.Button9 : Form.Button8;
        Action = WantMoving ? QStringLiteral("click on \"Massen stoppen\"")
                            : QStringLiteral("click on \"Massen bewegen\"");
        const std::vector<long double> before =
            WantMoving || WantInfo ? std::vector<long double>() : NetState();
        if (ClickRunPanel(CentreOf(shown), shown)) {
          if (!WantMoving) {
            WantPaused = false;
            RestartDue = true;
            Expect(NetState() == before, "the net changed");
          }
          WantMoving = !WantMoving;
        }
        break;
      }
      case TKind::ViewReset:
        Action = QStringLiteral("click on \"Rücksetzen\"");
        ClickOn(CentreOf(Form.Button7), Form.Button7);
        for (std::size_t i = 2; i < Bars.size(); ++i) {
          redraws += WantPosition[i] != Bars[i].Start;
          WantPosition[i] = Bars[i].Start;
        }
        break;
      case TKind::Info:
        Action = QStringLiteral("click on \"Info\"");
        ClickOn(CentreOf(Form.Button2), Form.Button2);
        WantInfo = true;
        break;
      case TKind::InfoClose:
        Action = QStringLiteral("click on the place of \"Infobox schließen\"");
        ClickOn(CentreOf(Form.Button6),
                WantInfo ? static_cast<const TWinControl*>(Form.Button6) : Form.Panel2);
        WantInfo = false;
        break;
      case TKind::Point:
        if (WantInfo) {
          Action = QStringLiteral("click on the info panel");
          const QPoint point(Below(801), Below(734));
          const TWinControl* target = UnderInfo(point);
          ClickOn(point, target);
          WantInfo = target != Form.Button6;
        } else {
          Action = QStringLiteral("click on the drawing area");
          const QPoint point(Below(800), Below(600));
          const bool nearNode = NearADrawnNode(point);
          ClickOn(point, Form.PaintBox1);
          redraws += nearNode;
        }
        break;
      case TKind::CheckBox:
        if (Below(2) == 0) {
          Action = QStringLiteral("click on \"Kreuzgitter\"");
          ClickOn(CentreOf(Form.CheckBox2), Form.CheckBox2);
        } else {
          Action = QStringLiteral("space on \"Kreuzgitter\"");
          Widget(Form.CheckBox2)->setFocus();
          Expect(Widget(Form)->focusWidget() == Widget(Form.CheckBox2),
                 "\"Kreuzgitter\" has no focus");
          QTest::keyClick(Widget(Form)->windowHandle(), Qt::Key_Space);
        }
        WantCrossGrid = !WantCrossGrid;
        redraws = 1;
        break;
      case TKind::Bar:
        redraws = MoveBar(std::size_t(Below(int(Bars.size()))));
        break;
    }
    CheckState(frames, draws, redraws);
  }

  // Moves bar `i` by the program, by a key or by a click; returns the drawings due.
  int MoveBar(std::size_t i) {
    const TBar& bar = Bars[i];
    const int before = WantPosition[i];
    const Extended orbitSpeedBefore = OrbitSpeed;
    const int min = bar.Bar->Min();
    const int max = bar.Bar->Max();
    const QString name = Widget(bar.Bar)->objectName();
    switch (Below(3)) {
      case 0: {
        const int position = min - 3 + Below(max - min + 7);
        Action = QStringLiteral("%1 set to %2").arg(name).arg(position);
        bar.Bar->SetPosition(position);
        WantPosition[i] = std::clamp(position, min, max);
        break;
      }
      case 1: {
        static constexpr std::array<Qt::Key, 8> Keys = {
            Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
            Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        const Qt::Key key = Keys[std::size_t(Below(int(Keys.size())))];
        Action = QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(name);
        Widget(bar.Bar)->setFocus();
        Expect(Widget(Form)->focusWidget() == Widget(bar.Bar), "the bar has no focus");
        QTest::keyClick(Widget(Form)->windowHandle(), key);
        switch (key) {
          case Qt::Key_Home:
            WantPosition[i] = min;
            break;
          case Qt::Key_End:
            WantPosition[i] = max;
            break;
          case Qt::Key_Left:
          case Qt::Key_Up:
          case Qt::Key_PageUp:
            WantPosition[i] = std::max(before - 1, min);
            break;
          default:
            WantPosition[i] = std::min(before + 1, max);
            break;
        }
        break;
      }
      default: {
        const QPoint point = Widget(bar.Bar)->mapTo(
            Widget(Form),
            QPoint(Below(Widget(bar.Bar)->width()), Below(Widget(bar.Bar)->height())));
        Action = QStringLiteral("click on %1 at %2, %3").arg(name).arg(point.x()).arg(point.y());
        if (Widget(bar.Bar)->parentWidget() == Widget(Form.Panel2)) {
          if (!ClickRunPanel(point, bar.Bar)) return 0;
        } else {
          ClickOn(point, bar.Bar);
        }
        // An arrow or the trough moves the bar by one; the thumb stays where it is.
        const int position = bar.Bar->Position();
        Expect(std::abs(position - before) <= 1, "the click moved the bar by more than one");
        WantPosition[i] = position;
        break;
      }
    }
    // The orbit forms its speed from the bar in a frame; moving the bar writes nothing else.
    ExpectEqual(OrbitSpeed, orbitSpeedBefore, "OrbitSpeed");
    return bar.Redraws && WantPosition[i] != before ? 1 : 0;
  }

  // "Ende", clicked as the last action or after a failure.
  void End() {
    Action = QStringLiteral("click on \"Ende\"");
    ClickOn(CentreOf(Form.Button3), Form.Button3);
    Expect(StopRequested && !Paused && Run.App.Terminated(), "the program does not end");
    Ended = true;
    EndFrames = Run.Frames;
    EndDraws = Run.Draws;
  }

  TProgramRun& Run;
  TForm1& Form;
  const std::uint32_t Seed;
  std::mt19937 Random;
  const std::array<TBar, 6> Bars;
  QString Action;
  bool Started = false;

  // What the actions so far should have brought about.
  std::array<int, 6> WantPosition{};
  bool WantPaused = false;
  bool WantMoving = false;
  bool WantInfo = false;
  bool WantCrossGrid = true;
  bool RestartDue = false;  ///< a restart given since the last frame

  // How the last step left the program.
  int LastFrames = 0;
  int LastDraws = 0;
  int LastRunStarts = 0;
  long double LastSimTime = 0;
  bool LastPaused = false;
  std::vector<long double> StillNet;
};

}  // namespace

class TStressTest : public QObject {
  Q_OBJECT

 private slots:
  void randomActions() {
    TProgramRun run;
    TStress stress(run, SeedToUse());
    run.Run(stress.Steps());
    QVERIFY2(stress.Failure.isEmpty(), qPrintable(stress.Failure));
    QVERIFY(!run.Runaway);
    QCOMPARE(stress.Done, ActionCount);
    QVERIFY(stress.Ended);
    QCOMPARE(run.Frames, stress.EndFrames);
    QCOMPARE(run.Draws, stress.EndDraws);
    QVERIFY(!RunActive());
    QCOMPARE(run.InvariantBreaks, 0);
    QVERIFY(!run.StackMoved);
    // The sequence reached every kind of action, the pause and the covered run panel.
    for (int taken : stress.Taken)
      QVERIFY(taken > 0);
    QVERIFY(stress.PausedSteps > 0);
    QVERIFY(stress.CoveredClicks > 0);
  }
};

}  // namespace raumwogen

QTEST_MAIN(raumwogen::TStressTest)
#include "stress_test.moc"
