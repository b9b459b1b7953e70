// The desktop program given start words on its command line (`raumwogen speed=900 orbit`):
// the bars, the tick and the buttons as the words set them, the words left out named, and
// the run the same as the tool's after the same settings.
#include <QTest>

#include <string>
#include <vector>

#include "loop/frame_loop.h"
#include "loop/wave_meter.h"
#include "program_run.h"
#include "render/commands.h"
#include "sim/masses.h"
#include "sim/membrane.h"
#include "ui/unit2.h"

Q_DECLARE_METATYPE(std::vector<std::string>)

namespace raumwogen {

namespace {

// What the window shows of its start state: the six bars, the tick, which of each button
// pair is shown, and whether the run is paused.
QString StateOf(const TForm1& form) {
  return QStringLiteral("speed %1 mass %2 rotate %3,%4,%5 zoom %6 grid %7 %8 %9")
      .arg(form.ScrollBar1->Position())
      .arg(form.ScrollBar6->Position())
      .arg(form.ScrollBar2->Position())
      .arg(form.ScrollBar3->Position())
      .arg(form.ScrollBar4->Position())
      .arg(form.ScrollBar7->Position())
      .arg(form.CheckBox2->Checked() ? 1 : 0)
      .arg(form.Button9->Visible() ? "orbiting" : "resting")
      .arg(form.Button5->Visible() ? "paused" : "running");
}

}  // namespace

class TStartWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void startState_data() {
    QTest::addColumn<std::vector<std::string>>("words");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("notice");
    // The tool's commands that set the same start.
    QTest::addColumn<std::vector<std::string>>("commands");
    const auto row = [](const char* name, std::vector<std::string> words, const char* state,
                        const char* notice, std::vector<std::string> commands) {
      QTest::newRow(name) << words << QString::fromUtf8(state) << QString::fromUtf8(notice)
                          << commands;
    };
    row("no words", {}, "speed 800 mass 80 rotate 60,41,20 zoom 12 grid 1 resting running", "", {});
    row("speed and orbit", {"speed=900", "orbit"},
        "speed 900 mass 80 rotate 60,41,20 zoom 12 grid 1 orbiting running", "",
        {"speed", "900", "start-masses"});
    row("every bar", {"speed=1000", "mass=140", "rotate=0,90,-180", "zoom=30"},
        "speed 1000 mass 140 rotate 0,90,-180 zoom 30 grid 1 resting running", "",
        {"speed", "1000", "mass", "140", "angles", "0", "90", "-180", "zoom", "30"});
    row("grid off, the longer time step gone", {"grid=0", "mass=10"},
        "speed 800 mass 10 rotate 60,41,20 zoom 12 grid 0 resting running", "",
        {"cross-grid", "off", "mass", "10"});
    row("paused after the first frame", {"paused", "orbit"},
        "speed 800 mass 80 rotate 60,41,20 zoom 12 grid 1 orbiting paused", "", {"start-masses"});
    row("bad words left out and named", {"speed=2000", "zoom=12.5", "wind=3", "mass=20"},
        "speed 800 mass 20 rotate 60,41,20 zoom 12 grid 1 resting running",
        "Aus dem Link nicht übernommen: speed=2000 (erlaubt: 700 … 1000), zoom=12.5 "
        "(erlaubt: 5 … 30), wind=3 (unbekannt)",
        {"mass", "20"});
    row("the page's own words change nothing here", {"fit", "lang=de"},
        "speed 800 mass 80 rotate 60,41,20 zoom 12 grid 1 resting running", "", {});
  }

  void startState() {
    QFETCH(std::vector<std::string>, words);
    QFETCH(QString, state);
    QFETCH(QString, notice);
    QFETCH(std::vector<std::string>, commands);
    constexpr int Frames = 12;
    QString shown;
    std::vector<long double> z;
    {
      TProgramRun run(words);
      std::vector<TProgramRun::TStep> steps;
      // The first frame is computed before any step; a posted "Pause" comes with the next.
      steps.push_back([] {});
      steps.push_back([&] { shown = StateOf(*run.Form); });
      // Paused, the run computes nothing more; running, it computes up to Frames.
      for (int n = 2; n < Frames - 1; ++n)
        steps.push_back([] {});
      steps.push_back([&] {
        for (int J = 1; J <= NodeCount; ++J)
          for (int I = 1; I <= NodeCount; ++I)
            z.push_back(Net(I, J).Z);
      });
      QCOMPARE(QString::fromStdString(run.Form->LinkNotice()), notice);
      run.Run(steps);
      QVERIFY(!run.Runaway);
      QCOMPARE(run.InvariantBreaks, 0);
      if (state.endsWith("paused")) QCOMPARE(run.Frames, 1);
    }
    QCOMPARE(shown, state);
    // The tool after the same settings and as many frames holds the same net.
    const bool paused = state.endsWith("paused");
    commands.insert(commands.end(), {"frames", paused ? "1" : std::to_string(Frames)});
    std::vector<TCommand> parsed;
    std::string error;
    QVERIFY2(ParseCommands(commands, parsed, error), error.c_str());
    StartModel();
    QCOMPARE(RunCommands(parsed, error), 0);
    std::size_t differing = 0, at = 0;
    for (int J = 1; J <= NodeCount; ++J)
      for (int I = 1; I <= NodeCount; ++I)
        differing += at < z.size() && Net(I, J).Z != z[at++];
    QCOMPARE(at, z.size());
    QCOMPARE(differing, std::size_t(0));
  }

  // probe=I,J opens the measuring window at that node with the first frame; a node off the
  // sheet is left out and named, and no meter opens.
  void probe_data() {
    QTest::addColumn<std::vector<std::string>>("words");
    QTest::addColumn<int>("i");  // 0: no meter
    QTest::addColumn<int>("j");
    QTest::addColumn<QString>("notice");
    QTest::newRow("a node") << std::vector<std::string>{"probe=50,60", "orbit"} << 50 << 60
                            << QString();
    QTest::newRow("a corner") << std::vector<std::string>{"probe=1,91"} << 1 << 91 << QString();
    QTest::newRow("off the sheet")
        << std::vector<std::string>{"probe=0,46"} << 0 << 0
        << QString::fromUtf8("Aus dem Link nicht übernommen: probe=0,46 (erlaubt: I,J 1 … 91)");
  }

  void probe() {
    QFETCH(std::vector<std::string>, words);
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QString, notice);
    TProgramRun run(words);
    bool open = false;
    int probeI = 0, probeJ = 0;
    run.Run({[&] {
      open = Form2 && Form2->Visible();
      probeI = WaveMeter.Placed() ? WaveMeter.I() : 0;
      probeJ = WaveMeter.Placed() ? WaveMeter.J() : 0;
    }});
    QCOMPARE(QString::fromStdString(run.Form->LinkNotice()), notice);
    QCOMPARE(open, i != 0);
    QCOMPARE(probeI, i);
    QCOMPARE(probeJ, j);
  }
};

}  // namespace raumwogen

QTEST_MAIN(raumwogen::TStartWordsTest)
#include "start_words_test.moc"
