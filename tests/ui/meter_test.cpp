// The measuring window on the desktop: its layout and texts in the window's language
// against tests/fixtures/meter_design.json, its place beside the main window, what opens,
// closes and moves the probe (a click on the drawing, M, the arrows, Escape), saving with
// the file dialog's answer faked, copying the tool's command line, and when the reading is
// said to a screen reader.
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "loop/wave_meter.h"
#include "program_run.h"
#include "ui/listening.h"
#include "ui/unit2.h"
#include "view/mesh_drawing.h"

namespace raumwogen {

namespace {

// Reads the fixture afresh on each call and hands out one top-level member of it. A name that is
// not in the fixture gives an undefined value, whose toArray() is an empty array, so a misspelt
// part shows up as absent rows or values and not as a read error.
QJsonValue Designed(const char* part) {
  QFile file(QStringLiteral(RAUMWOGEN_METER_FIXTURE));
  // qFatal ends the whole process: the _data functions build their rows from this file, so there
  // is nothing to go on with.
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", RAUMWOGEN_METER_FIXTURE);
  return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(part));
}

// What the faked file dialog was asked, and what it answers.
struct TFakeDialog {
  // An empty answer stands for a dialog that was cancelled.
  QString Answer;
  QString Title, Suggested, Filter;
  // Counted so that a test can tell one question from none or two.
  int Asked = 0;
};

}  // namespace

// Drives the real program through its widgets. Around each test function init() builds a new
// program and cleanup() destroys it, but the probe, the tempo and the meter's pointer are globals,
// so the two also see to what one test could leave to the next. Tests that need frames hand a list
// of steps to Program->Run(); the others send mouse and key events straight to the widgets and
// look at the result at once.
class TMeterTest : public QObject {
  Q_OBJECT

 private:
  // Made by init() and destroyed by cleanup() itself, not left to the destructor, because
  // cleanup() checks what is left once the program is gone.
  std::unique_ptr<TProgramRun> Program;
  TFakeDialog Dialog;
  // Read once, when the test object is built and so before initTestCase(). Just the variable's
  // presence counts: set to an empty text or to 0 it still fakes the missing device.
  const bool FakedNoSound = qEnvironmentVariableIsSet("RAUMWOGEN_FAKE_NO_SOUND_DEVICE");

  TLanguage Language() const { return Program->Form->Language; }
  // Null until the meter is first opened. Closing hides the window but keeps the form, so tests
  // may still ask it for Visible() afterwards; it is null again once the program is destroyed.
  TForm2* Meter() const { return Form2; }
  // Finds a control by its object name, the same name the fixture uses. The meter must have been
  // opened before; an unknown name gives null.
  QWidget* Control(const QString& name) const { return Widget(Meter())->findChild<QWidget*>(name); }
  // The file saved to Dialog.Answer, in `folder`, against what the tool writes there for the
  // command line the window shows.
  void SavedDataIsTheTools(QTemporaryDir& folder) {
    // After a successful save this label names the path written, so the test knows that the file
    // it reads next is the one the window speaks of.
    const QString said = qobject_cast<QLabel*>(Control("Label7"))->text();
    QVERIFY2(said.contains(Dialog.Answer), qPrintable(said));
    QFile saved(Dialog.Answer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray data = saved.readAll();
    QVERIFY(!data.isEmpty());

    // An empty text becomes an empty list, since split() would make one empty entry of it.
    // Splitting at each space holds as long as no argument contains a space itself.
    QStringList command = Meter()->Edit1->Text().empty()
                              ? QStringList()
                              : QString::fromStdString(Meter()->Edit1->Text()).split(' ');
    // Checked before takeFirst(), which must not be called on an empty list.
    QVERIFY(command.size() > 4);
    // Checks the program's name and takes it off in one go: QProcess gets the program separately,
    // so what stays in the list must be the arguments alone.
    QCOMPARE(command.takeFirst(), QStringLiteral("raumwogen-render"));
    // The command names its file without a folder. With the working directory set below, the tool
    // writes probe.csv directly into `folder`, while the window saved into the subfolder "saved",
    // so neither file overwrites the other.
    QVERIFY(command.contains("probe.csv"));
    QProcess tool;
    tool.setWorkingDirectory(folder.path());
    tool.start(QStringLiteral(RAUMWOGEN_TOOL), command);
    // Waits up to 100 seconds. It also returns false when the tool could not be started, so a
    // wrong tool path fails here and not at the exit code.
    QVERIFY(tool.waitForFinished(100000));
    QCOMPARE(tool.exitCode(), 0);
    QFile repeated(folder.filePath("probe.csv"));
    QVERIFY(repeated.open(QIODevice::ReadOnly));
    QVERIFY(repeated.readAll() == data);
  }

  // Opens the meter with the probe at (46, 66), as M does.
  void Open() {
    // M is a toggle: with the meter already open this key would close it, so Open() is called
    // while it is closed. The event is delivered before keyClick() returns, so the checks below
    // need no waiting.
    QTest::keyClick(Widget(Program->Form), Qt::Key_M);
    QVERIFY(Meter());
    QVERIFY(Meter()->Visible());
  }

 private slots:
  // Run with RAUMWOGEN_FAKE_NO_SOUND_DEVICE set, the machine has no sound device: every test
  // of the window then runs without one.
  void initTestCase() {
    // A default-constructed QAudioDevice is a null device, which is how Qt reports that there is
    // none. This runs before the first init(), so the first program already gets this answer.
    if (FakedNoSound) SetSoundDeviceQuestion([] { return QAudioDevice(); });
  }
  void cleanupTestCase() { SetSoundDeviceQuestion(nullptr); }

  void init() {
    // The probe lives in a global that outlives the program. One left by the test before would
    // otherwise be there when the new program starts.
    WaveMeter.Remove();
    Program = std::make_unique<TProgramRun>();
    // Clears the count and the answer of the test before; without this a check such as Asked == 1
    // would depend on the order of the tests.
    Dialog = {};
    // The lambda reads Dialog when the question is asked, not now, so a test may set Dialog.Answer
    // at any time before it clicks a save button.
    SetSaveFileQuestion(
        [this](QWidget*, const QString& title, const QString& suggested, const QString& filter) {
          ++Dialog.Asked;
          Dialog.Title = title;
          Dialog.Suggested = suggested;
          Dialog.Filter = filter;
          return Dialog.Answer;
        });
  }
  void cleanup() {
    SetSaveFileQuestion(nullptr);
    // Copied out first, because the program that holds the flag is destroyed on the next line.
    const bool runaway = Program->Runaway;
    Program.reset();
    // Destroying the program must also clear the global pointer to the meter. Otherwise the next
    // test would start with a dangling form, and notMadeBeforeItIsWanted() would mean nothing.
    QVERIFY(!Form2);
    QVERIFY(!runaway);
  }

  void languageOfTheRun() {
    // The other tests choose the expected text by Language(), so they would pass in the wrong
    // language too. This one pins the language to what the caller of the run expects, and a run
    // without the variable fails rather than passing unchecked.
    const QByteArray expected = qgetenv("RAUMWOGEN_EXPECT_LANGUAGE");
    QVERIFY2(!expected.isEmpty(), "RAUMWOGEN_EXPECT_LANGUAGE is not set");
    QCOMPARE(QByteArray(LanguageCode(Language())), expected);
  }

  // Nothing of the meter exists until it is asked for.
  void notMadeBeforeItIsWanted() { QVERIFY(!Meter()); }

  // The tempo row: each button sets its tempo, and the row says the tempo in force; the
  // clock's keys work in this window too.
  void tempoRow_data() {
    QTest::addColumn<QString>("button");
    // The number behind the TTempo value, which is the divisor of the speed: 2 for a half, 8 for
    // an eighth.
    QTest::addColumn<int>("tempo");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("1/2") << "Button6" << 2 << "Tempo \u00bd"
                         << "Speed \u00bd";
    QTest::newRow("1/4") << "Button7" << 4 << "Tempo \u00bc"
                         << "Speed \u00bc";
    QTest::newRow("1/8") << "Button8" << 8 << "Tempo \u215b"
                         << "Speed \u215b";
    QTest::newRow("1") << "Button5" << 1 << "Tempo 1"
                       << "Speed 1";
  }

  void tempoRow() {
    QFETCH(QString, button);
    QFETCH(int, tempo);
    QFETCH(QString, german);
    QFETCH(QString, english);
    Open();
    // Starts from a known tempo, so that the row for "1" has to go from 4 to 1 and a button that
    // did nothing would fail there.
    Tempo = TTempo::Quarter;
    QTest::mouseClick(Control(button), Qt::LeftButton);
    QCOMPARE(int(Tempo), tempo);
    const QString said = Language() == TLanguage::German ? german : english;
    QCOMPARE(qobject_cast<QLabel*>(Control("Label8"))->text(), said);
    // The text a screen reader gets must follow the tempo as the visible one does.
    QCOMPARE(QAccessible::queryAccessibleInterface(Control("Label8"))->text(QAccessible::Name),
             said);
  }

  void clockKeysInTheMeter() {
    Open();
    // The keys go to different controls on purpose, as the window must take them wherever the
    // focus is. From tempo 1 the first minus gives a half and the second a quarter; the plus
    // further down goes back up to a half.
    QTest::keyClick(Control("Button4"), Qt::Key_Minus);
    QTest::keyClick(Control("PlotBox1"), Qt::Key_Minus);
    QCOMPARE(Tempo, TTempo::Quarter);
    QCOMPARE(qobject_cast<QLabel*>(Control("Label8"))->text(),
             Language() == TLanguage::German ? QStringLiteral("Tempo \u00bc")
                                             : QStringLiteral("Speed \u00bc"));
    QTest::keyClick(Control("Button5"), Qt::Key_Plus);
    QCOMPARE(Tempo, TTempo::Half);
    // The first key went to the close button, which must not take it for a press.
    QVERIFY(Meter()->Visible());
  }

  // The rate in frames a second of the wall clock, in the window's language.
  void rateShown() {
    Open();
    // Just the beginning is matched: the number depends on the machine, and the label may say more
    // after the unit.
    const QString rate = qobject_cast<QLabel*>(Control("Label9"))->text();
    QVERIFY2(
        QRegularExpression(Language() == TLanguage::German ? "^\\d+ Bilder/s" : "^\\d+ frames/s")
            .match(rate)
            .hasMatch(),
        qPrintable(rate));
  }

  // Without a sound device "Hören" says so and is greyed out, and a click leaves it
  // cleared: nothing listens to the frames, and everything else goes on as before.
  void listenWithoutADevice() {
    Open();
    // With a real device there is nothing to test here, so the test is skipped. With the device
    // faked away, finding one means that the fake did not reach the sound, and that is a failure.
    if (Listening.Available()) {
      QVERIFY2(!FakedNoSound, "the sound found a device where there was none");
      QSKIP("this machine has a sound device");
    }
    QWidget* box = Control("CheckBox1");
    // The reason stands in the accessible name too, and the state must say both "disabled" and
    // "checkable", so that a screen reader presents a check box that is greyed out and not a plain
    // text.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(accessible->text(QAccessible::Name),
             Language() == TLanguage::German ? QStringLiteral("H\u00f6ren: kein Tonger\u00e4t")
                                             : QStringLiteral("Listen: no sound device"));
    QVERIFY(!box->isEnabled());
    QVERIFY(accessible->state().disabled);
    QVERIFY(accessible->state().checkable);
    // Both ways of ticking a box, mouse and space bar, must have no effect on a disabled one.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Space);
    QVERIFY(!Meter()->CheckBox1->Checked());
    QVERIFY(!Listening.On());
    // The hook through which frames would be passed on must stay empty, not merely the box
    // unticked.
    QCOMPARE(FrameListener, nullptr);
    // The window's other controls all take the mouse, and the run goes on.
    for (QWidget* control : Widget(Meter())->findChildren<QWidget*>()) {
      // Children without an object name are passed over: the window's own controls are known by
      // their names, which the failure message also needs.
      if (control != box && !control->objectName().isEmpty())
        QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    }
    TProgramRun& run = *Program;
    const int frames = run.Frames;
    // Four steps, of which three do nothing but let the run go on. The count afterwards must have
    // grown by at least four, one frame for each step, and the click on Button6 shows that another
    // control still works.
    run.Run({{}, {}, [&] { QTest::mouseClick(Widget(Meter()->Button6), Qt::LeftButton); }, {}});
    QVERIFY(run.Frames >= frames + 4);
    QCOMPARE(Tempo, TTempo::Half);
  }

  void window() {
    Open();
    const QJsonObject window = Designed("window").toObject();
    QWidget* shown = Widget(Meter());
    QVERIFY(shown->isWindow());
    // size() is the area inside the window frame, so the fixture's numbers do not depend on the
    // title bar of the platform.
    QCOMPARE(shown->size(), QSize(window["width"].toInt(), window["height"].toInt()));
    const QString caption =
        window["caption"].toArray()[Language() == TLanguage::German ? 0 : 1].toString();
    QCOMPARE(shown->windowTitle(), caption);
    QCOMPARE(QAccessible::queryAccessibleInterface(shown)->text(QAccessible::Name), caption);
  }

  void controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<bool>("visible");
    // A row of the fixture is name, kind, left, top, width, height, visible. The name becomes the
    // name of the test row, and controls() finds the widget by it.
    for (const QJsonValue& value : Designed("controls").toArray()) {
      const QJsonArray row = value.toArray();
      QTest::newRow(row[0].toString().toLatin1().constData())
          << row[1].toString()
          << QRect(row[2].toInt(), row[3].toInt(), row[4].toInt(), row[5].toInt())
          << row[6].toBool();
    }
  }

  void controls() {
    QFETCH(QString, kind);
    QFETCH(QRect, bounds);
    QFETCH(bool, visible);
    Open();
    QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    // The parent must be the window itself, since geometry() is relative to the parent: in a
    // nested widget the same numbers would mean another place.
    QCOMPARE(control->parentWidget(), Widget(Meter()));
    QCOMPARE(control->geometry(), bounds);
    // isVisibleTo() asks whether the control would show if the window did, so a control hidden by
    // design is told from one that is merely not on the screen yet.
    QCOMPARE(control->isVisibleTo(Widget(Meter())), visible);
    // The widget is also a backend object that knows the form's control it belongs to. Through
    // Owner the test gets from the Qt side back to the control's class.
    auto* backend = dynamic_cast<TControlBackend*>(control);
    QVERIFY(backend);
    const TWinControl* owner = &backend->Owner;
    // A kind that is not in this list matches nothing and fails, so a new kind of control in the
    // fixture needs its own line here.
    const bool kindMatches = (kind == "TLabel" && dynamic_cast<const TLabel*>(owner)) ||
                             (kind == "TButton" && dynamic_cast<const TButton*>(owner)) ||
                             (kind == "TEdit" && dynamic_cast<const TEdit*>(owner)) ||
                             (kind == "TPlotBox" && dynamic_cast<const TPlotBox*>(owner)) ||
                             (kind == "TProgressBar" && dynamic_cast<const TProgressBar*>(owner)) ||
                             (kind == "TCheckBox" && dynamic_cast<const TCheckBox*>(owner));
    QVERIFY2(kindMatches, qPrintable(kind));
  }

  // The fixed texts, in the window's language and within their controls.
  void texts_data() {
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // A row is the control's name, the German text and the English text.
    for (const QJsonValue& value : Designed("texts").toArray()) {
      const QJsonArray row = value.toArray();
      QTest::newRow(row[0].toString().toLatin1().constData())
          << row[1].toString() << row[2].toString();
    }
  }

  void texts() {
    QFETCH(QString, german);
    QFETCH(QString, english);
    Open();
    QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    const QString expected = Language() == TLanguage::German ? german : english;
    const QFontMetrics metrics(control->font());
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), expected);
      // The text is laid out in the label's own width with 1000 pixels of height to spare, so the
      // height found is what the text really needs. It is wrapped only where the label wraps;
      // elsewhere a long text shows up as too wide.
      const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
      const QRect needed = metrics.boundingRect(QRect(0, 0, label->width(), 1000), flags, expected);
      QVERIFY2(
          needed.width() <= label->width() && needed.height() <= label->height(),
          qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
      QCOMPARE(button->text(), expected);
      // The text must leave at least 8 pixels of the button's width free for its edges: a text 70
      // pixels wide needs a button of 78.
      QVERIFY2(metrics.horizontalAdvance(expected) + 8 <= button->width(),
               qPrintable(QStringLiteral("needs %1").arg(metrics.horizontalAdvance(expected))));
    } else {
      QFAIL("neither a label nor a button");
    }
  }

  void accessibleNames_data() {
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    for (const QJsonValue& value : Designed("names").toArray()) {
      const QJsonArray row = value.toArray();
      QTest::newRow(row[0].toString().toLatin1().constData())
          << row[1].toString() << row[2].toString();
    }
  }

  void accessibleNames() {
    QFETCH(QString, german);
    QFETCH(QString, english);
    Open();
    QWidget* control = Control(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    // Compared up to the first colon, because a name can carry a changing state behind it: of
    // "Listen: no sound device" just "Listen" is compared.
    QCOMPARE(accessible->text(QAccessible::Name).section(QLatin1Char(':'), 0, 0),
             Language() == TLanguage::German ? german : english);
  }

  void tabOrder() {
    Open();
    QStringList order;
    for (const QJsonValue& name : Designed("tabOrder").toArray())
      order << name.toString();
    // Checks each neighbouring pair of the list, so a failure names the first place where the
    // order breaks.
    for (int k = 0; k + 1 < order.size(); ++k) {
      QWidget* next = Control(order[k])->nextInFocusChain();
      // Qt's focus chain also links widgets that take no focus, such as labels, and those are
      // stepped over. The chain is a ring, so the walk ends at the latest at the control it began
      // with. A greyed-out control still counts, as its focus policy is unchanged.
      while (next && next->focusPolicy() == Qt::NoFocus)
        next = next->nextInFocusChain();
      QVERIFY(next);
      QCOMPARE(next->objectName(), order[k + 1]);
    }
  }

  void hintOnTheDrawing() {
    const QJsonArray hint = Designed("hint").toArray();
    // The hint belongs to the main window's drawing, so it must be there without the meter ever
    // being opened.
    const QString expected = hint[Language() == TLanguage::German ? 0 : 1].toString();
    QCOMPARE(Widget(Program->Form->PaintBox1)->toolTip(), expected);
  }

  // Beside the main window, over none of its controls.
  void besideTheMainWindow() {
    TProgramRun& run = *Program;
    // Filled in by the last step and compared after the run: a failed check inside a step would
    // leave that step alone and not the test.
    QRect meter;
    QPoint mainOrigin;
    QList<QRect> controls;
    // A few frames first, so that the main window is maximized when the meter opens.
    const auto nothing = [] {};
    run.Run({nothing, nothing, nothing, nothing, [&] { Open(); },
             [&] {
               // With the frame, as the title bar could cover a control just as well as the
               // window's inside.
               meter = Widget(Meter())->frameGeometry();
               QWidget* main = Widget(run.Form);
               mainOrigin = main->mapToGlobal(QPoint(0, 0));
               // Direct children are enough, because whatever lies in them is clipped to their
               // area. Everything is turned into screen coordinates, in which the two windows can
               // be compared.
               for (QWidget* child :
                    main->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                 if (child->isVisible())
                   controls << QRect(child->mapToGlobal(QPoint(0, 0)), child->size());
             }});
    const QJsonObject window = Designed("window").toObject();
    QCOMPARE(meter.topLeft(), mainOrigin + QPoint(window["left"].toInt(), window["top"].toInt()));
    // Without this an empty list would let the loop below pass without having compared anything.
    QVERIFY(!controls.isEmpty());
    for (const QRect& control : controls)
      QVERIFY2(!control.intersects(meter), "the meter covers a control of the main window");
  }

  void arrowsMoveTheProbe_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("left") << QPoint(46, 66) << int(Qt::Key_Left) << QPoint(45, 66);
    QTest::newRow("right") << QPoint(46, 66) << int(Qt::Key_Right) << QPoint(47, 66);
    // The second number of a node grows upwards on the screen: Up goes from 66 to 67.
    QTest::newRow("up") << QPoint(46, 66) << int(Qt::Key_Up) << QPoint(46, 67);
    QTest::newRow("down") << QPoint(46, 66) << int(Qt::Key_Down) << QPoint(46, 65);
    // The probe stays within 11 to 81 in both directions. At either end the arrow that points
    // outwards leaves it where it is.
    QTest::newRow("left at the visible square's edge")
        << QPoint(11, 40) << int(Qt::Key_Left) << QPoint(11, 40);
    QTest::newRow("right at its edge") << QPoint(81, 40) << int(Qt::Key_Right) << QPoint(81, 40);
    QTest::newRow("up at its edge") << QPoint(40, 81) << int(Qt::Key_Up) << QPoint(40, 81);
    QTest::newRow("down at its edge") << QPoint(40, 11) << int(Qt::Key_Down) << QPoint(40, 11);
    QTest::newRow("a key that is no arrow") << QPoint(46, 66) << int(Qt::Key_A) << QPoint(46, 66);
  }

  void arrowsMoveTheProbe() {
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    // Opens the meter at the given node directly, because Open() would put the probe at its usual
    // place.
    Program->Form->Measure(from.x(), from.y());
    QTest::keyClick(Widget(Meter()->PlotBox1), Qt::Key(key));
    QCOMPARE(QPoint(WaveMeter.I(), WaveMeter.J()), to);
    QVERIFY(Meter()->Visible());
  }

  void closing_data() {
    // A small command that closing() takes apart: "Escape Edit1" is the key sent to the control of
    // that name, "main M" the key sent to the main window.
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("Escape on the command line") << "Escape Edit1";
    QTest::newRow("Escape on a button") << "Escape Button2";
    QTest::newRow("M in the meter") << "M";
    QTest::newRow("M in the main window") << "main M";
    QTest::newRow("the close button") << "Button4";
    QTest::newRow("the window's own close command") << "close";
  }

  // Closed, the meter leaves no probe: the main window's picture is as without it.
  void closing() {
    QFETCH(QString, how);
    Open();
    QVERIFY(WaveMeter.Placed());
    if (how == "Escape") QTest::keyClick(Widget(Meter()->PlotBox1), Qt::Key_Escape);
    if (how.startsWith("Escape ")) {
      // section(' ', 1) is everything behind the first space, so "Escape Button2" gives "Button2".
      // The control gets the focus first, as a line edit or a button could use up the key itself.
      QWidget* focused = Control(how.section(' ', 1));
      focused->setFocus();
      QTest::keyClick(focused, Qt::Key_Escape);
    }
    if (how == "M") QTest::keyClick(Widget(Meter()->Button1), Qt::Key_M);
    if (how == "main M") QTest::keyClick(Widget(Program->Form), Qt::Key_M);
    if (how == "Button4") QTest::mouseClick(Widget(Meter()->Button4), Qt::LeftButton);
    if (how == "close") Widget(Meter())->close();
    QVERIFY(!Meter()->Visible());
    QVERIFY(!WaveMeter.Placed());
    QVERIFY(Widget(Program->Form)->isVisible() || !Program->App.Terminated());
  }

  // M opens the meter again where it measured last.
  void mReopensWhereItMeasured() {
    Open();
    QCOMPARE(QPoint(WaveMeter.I(), WaveMeter.J()), QPoint(46, 66));
    QTest::keyClick(Widget(Meter()->PlotBox1), Qt::Key_Right);
    // The first M closes the meter, the second opens it. The probe must return to (47, 66), where
    // the arrow had moved it, and not to the place of the first opening.
    QTest::keyClick(Widget(Program->Form), Qt::Key_M);
    QVERIFY(!Meter()->Visible());
    QTest::keyClick(Widget(Program->Form), Qt::Key_M);
    QVERIFY(Meter()->Visible());
    QCOMPARE(QPoint(WaveMeter.I(), WaveMeter.J()), QPoint(47, 66));
  }

  // A click on a node's screen point measures there; far from the mesh nothing happens.
  void clickOnTheDrawing_data() {
    QTest::addColumn<QPoint>("node");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("opens");
    QTest::newRow("on a node") << QPoint(30, 50) << QPoint(0, 0) << true;
    QTest::newRow("a few pixels beside it") << QPoint(60, 20) << QPoint(2, -2) << true;
    // The node (0, 0) marks a row without a node; its offset is then the point itself, measured
    // from the corner of the drawing.
    QTest::newRow("the top-left corner, away from the mesh")
        << QPoint(0, 0) << QPoint(2, 2) << false;
  }

  void clickOnTheDrawing() {
    QFETCH(QPoint, node);
    QFETCH(QPoint, offset);
    QFETCH(bool, opens);
    TProgramRun& run = *Program;
    bool placed = false;
    QPoint at;
    run.Run({[&] { run.Click(run.Form->Button4); },  // paused: the net holds still
             [&] {
               // Worked out inside the step, after the pause has taken effect: the node's screen
               // point moves with the net, and one computed before the run would be out of date.
               // isNull() is true just when both numbers are 0.
               const QPoint point = node.isNull() ? offset
                                                  : QPoint(ScreenPoints(node.x(), node.y()).X,
                                                           ScreenPoints(node.x(), node.y()).Y) +
                                                        offset;
               // ClickAt() gets the point in the main window's coordinates, so it is mapped from
               // the drawing to the form.
               run.ClickAt(Widget(run.Form->PaintBox1)->mapTo(Widget(run.Form), point));
             },
             [&] {
               placed = WaveMeter.Placed();
               at = QPoint(WaveMeter.I(), WaveMeter.J());
             }});
    QCOMPARE(placed, opens);
    // The pointer is tested first, because the meter does not exist at all when no click has
    // opened it.
    QCOMPARE(Meter() && Meter()->Visible(), opens);
    if (opens) QCOMPARE(at, node);
  }

  // The plots show the window's bitmaps pixel for pixel.
  void plotsShowTheirBitmaps() {
    Open();
    // The two sides order their colours differently. The bitmap has red in the lowest byte, while
    // a QImage pixel has blue there and full opacity on top, so red and blue change places:
    // 0x332211 in the bitmap must show as 0xFF112233.
    for (auto [box, bitmap] : {std::pair{Meter()->PlotBox1, &Meter()->HistoryBitmap},
                               std::pair{Meter()->PlotBox2, &Meter()->SpectrumBitmap}}) {
      const QImage shown = PixelsOf(Widget(box)->grab().toImage());
      // Must hold before the loops, which take their limits from the bitmap and read the shown
      // image with them.
      QCOMPARE(shown.size(), QSize(bitmap->Width(), bitmap->Height()));
      // Inside the edge, where the focus frame may lie.
      for (int y = 1; y < bitmap->Height() - 1; ++y)
        for (int x = 1; x < bitmap->Width() - 1; ++x)
          if (shown.pixel(x, y) !=
              (0xFF000000u | bitmap->PixelColor(x, y) >> 16 | (bitmap->PixelColor(x, y) & 0xFF00) |
               (bitmap->PixelColor(x, y) & 0xFF) << 16))
            QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
    }
  }

  // The history plot scrolls by whole columns of its 231 pixels for 10 units of time: it is
  // drawn again when a new column has begun and 5 frames have come since it was drawn last,
  // not after every frame, and at once when the probe moves.
  void historyDrawnByTheColumn() {
    TProgramRun& run = *Program;
    // Reads the canvas's own counter of drawings, so the test counts real redraws and not requests
    // for them.
    const auto draws = [this] { return Meter()->HistoryBitmap.Canvas.Mark().Draws; };
    std::uint64_t before = 0, after = 0, moved = 0;
    std::set<long> columns;
    int frames = 0;
    // The count starts a step after the opening, so the first drawing of the new window is not
    // among those counted.
    std::vector<TProgramRun::TStep> steps{[&] { run.Click(run.Form->Button8); }, [&] { Open(); },
                                          [&] { before = draws(); }};
    const int shown = 240;
    for (int k = 0; k < shown; ++k)
      steps.push_back([&] {
        // The newest entry of the history decides the column. 231 pixels for 10 units are 23.1 for
        // one: time 2.00 gives 46.2, so column 46, and time 2.02 gives 46.7, so column 47. The set
        // keeps each column once, however many frames fall into it.
        ++frames;
        const int count = WaveMeter.HistoryCount();
        columns.insert(std::lround(WaveMeter.HistoryTime(count - 1) * 23.1));
      });
    steps.push_back([&] {
      after = draws();
      // The counter is read in the same step as the key, before another frame can come, so the
      // redraw must have happened within the key press.
      QTest::keyClick(Widget(Meter()->PlotBox1), Qt::Key_Left);
      moved = draws();
    });
    run.Run(std::move(steps));
    QCOMPARE(frames, shown);
    const auto redrawn = qint64(after - before), begun = qint64(columns.size());
    // Whichever limit is tighter applies: the columns begun, or one drawing in 5 frames, which
    // makes 48 for 240 frames. The two drawings of tolerance allow for a column or a wait cut off
    // at the start and the end of the count.
    const qint64 expected = std::min<qint64>(begun, shown / 5);
    QVERIFY2(redrawn >= expected - 2 && redrawn <= expected + 2,
             qPrintable(QStringLiteral("%1 drawings for %2 columns in %3 frames")
                            .arg(redrawn)
                            .arg(begun)
                            .arg(shown)));
    QVERIFY(moved > after);
  }

  void saving_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("suggestedGerman");
    QTest::addColumn<QString>("suggestedEnglish");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("data, cancelled") << "Button1"
                                     << ""
                                     << "cancelled"
                                     << "messung.csv"
                                     << "measurement.csv"
                                     << "*.csv";
    // The subfolder "missing" is never created, so the file cannot be opened for writing.
    QTest::newRow("data into a folder that is not there") << "Button1"
                                                          << "missing/m.csv"
                                                          << "failed"
                                                          << "messung.csv"
                                                          << "measurement.csv"
                                                          << "*.csv";
    QTest::newRow("picture, cancelled") << "Button2"
                                        << ""
                                        << "cancelled"
                                        << "messung.svg"
                                        << "measurement.svg"
                                        << "*.svg";
    QTest::newRow("picture into a folder that is not there") << "Button2"
                                                             << "missing/m.svg"
                                                             << "failed"
                                                             << "messung.svg"
                                                             << "measurement.svg"
                                                             << "*.svg";
  }

  // The dialog's answer faked: nothing is left behind but a complete file, and a failure
  // is said in the window.
  void saving() {
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, outcome);
    QFETCH(QString, suggestedGerman);
    QFETCH(QString, suggestedEnglish);
    QFETCH(QString, pattern);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // A cancelled dialog must answer with an empty text; filePath() would turn the empty name into
    // a path.
    Dialog.Answer = answer.isEmpty() ? QString() : folder.filePath(answer);
    Open();
    QTest::mouseClick(Control(button), Qt::LeftButton);
    QCOMPARE(Dialog.Asked, 1);
    QCOMPARE(Dialog.Suggested,
             Language() == TLanguage::German ? suggestedGerman : suggestedEnglish);
    QVERIFY2(Dialog.Filter.contains(pattern), qPrintable(Dialog.Filter));
    // The dialog's title repeats the text of the button that opened it, in either language.
    QCOMPARE(Dialog.Title, qobject_cast<QPushButton*>(Control(button))->text());
    const QString said = qobject_cast<QLabel*>(Control("Label7"))->text();
    // A cancelled save is no failure, so the window says nothing about it.
    if (outcome == "cancelled") QCOMPARE(said, QString());
    if (outcome == "failed") {
      const QString start = Language() == TLanguage::German ? "Nicht gespeichert: " : "Not saved: ";
      QVERIFY2(said.startsWith(start) && said.contains(Dialog.Answer), qPrintable(said));
    }
    // Nothing half-written anywhere in the folder.
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
  }

  // The saved data equal, byte for byte, what the tool writes for the command line shown.
  void savedDataRepeatWithTheTool() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Dialog.Answer = folder.filePath("saved/probe.csv");
    // Made before the run, as saving does not create folders.
    QVERIFY(QDir(folder.path()).mkdir("saved"));
    TProgramRun& run = *Program;
    // The masses must be moving before the meter opens, so that the command line has more than a
    // still picture to repeat. The ten empty steps let frames pass and fill the history before it
    // is saved.
    run.Run({[&] { run.Click(run.Form->Button8); },  // "Massen bewegen"
             [&] { Open(); },
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             {},
             [&] { QTest::mouseClick(Widget(Meter()->Button1), Qt::LeftButton); }});
    SavedDataIsTheTools(folder);
  }

  // Slow motion and single frames change when frames come, not which: the history still
  // holds every frame, and the tool's command line still repeats it.
  void savedDataAfterSlowMotionAndSingleFrames() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    Dialog.Answer = folder.filePath("saved/probe.csv");
    QVERIFY(QDir(folder.path()).mkdir("saved"));
    TProgramRun& run = *Program;
    int frames = 0;
    // Sent to the meter and not to the main window, so its own handling of the keys is tested
    // along with the saving.
    const auto key = [this](Qt::Key pressed) { QTest::keyClick(Control("PlotBox1"), pressed); };
    run.Run({[&] { run.Click(run.Form->Button8); },
             [&] { Open(); },
             [&] { key(Qt::Key_Minus); },
             {},
             [&] { key(Qt::Key_Minus); },
             {},
             [&] { run.Click(run.Form->Button4); },  // "Pause"
             [&] {
               // Noted once the pause is in force. From here on just the two presses of the full
               // stop may add frames.
               frames = run.Frames;
               key(Qt::Key_Period);
             },
             {},
             [&] { key(Qt::Key_Period); },
             {},
             [&] {
               // Exactly two: the empty steps between the presses must not have advanced the
               // paused run, nor may a press have advanced it by more than one frame.
               QCOMPARE(run.Frames, frames + 2);
               key(Qt::Key_Plus);
               run.Click(run.Form->Button5);  // "Weiter"
             },
             {},
             {},
             [&] { QTest::mouseClick(Widget(Meter()->Button1), Qt::LeftButton); }});
    QCOMPARE(Tempo, TTempo::Half);  // down twice, up once
    SavedDataIsTheTools(folder);
  }

  // With the masses orbiting, the reading comes once 2048 frames have been measured: it
  // finds twice the orbital frequency, fits its label, replaces the progress bar and is
  // said to screen readers.
  void readingAfterTheSpectrumFrames() {
    TProgramRun& run = *Program;
    std::vector<TProgramRun::TStep> steps{[&] { run.Click(run.Form->Button8); }, [&] { Open(); }};
    const auto nothing = [] {};
    bool waiting = false, progressShown = false;
    steps.push_back([&] {
      // While frames are still missing the label says how many it needs, and the progress bar
      // stands beside it.
      waiting = qobject_cast<QLabel*>(Control("Label5"))->text().contains(QLatin1String("2048"));
      progressShown = Control("ProgressBar1")->isVisible();
    });
    // One empty step for each frame needed and 60 to spare, for the frames before the meter
    // measures and for the reading to be said.
    steps.insert(steps.end(), TWaveMeter::SpectrumFrames + 60, nothing);
    QString reading, said;
    // Starts with the value that fails, so a run that ends before its last step cannot pass.
    bool progressAfter = true;
    QSize needed;
    // Text, size and spoken name are taken in one step, so they belong to the same moment of the
    // run.
    steps.push_back([&] {
      auto* label = qobject_cast<QLabel*>(Control("Label5"));
      reading = label->text();
      needed = QFontMetrics(label->font())
                   .boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, reading)
                   .size();
      progressAfter = Control("ProgressBar1")->isVisible();
      said = label->accessibleName();
    });
    run.Run(std::move(steps));

    QVERIFY(waiting);
    QVERIFY(progressShown);
    QVERIFY(!progressAfter);
    const bool german = Language() == TLanguage::German;
    const QString prefix = german ? "Stärkste Frequenz " : "Strongest frequency ";
    // The number is written the way of the language, with a decimal comma in German and a point in
    // English.
    const QString suffix = german ? " = 2,00 × Umlauffrequenz" : " = 2.00 × the orbital frequency";
    QVERIFY2(reading.startsWith(prefix) && reading.endsWith(suffix), qPrintable(reading));
    const QSize room = Control("Label5")->size();
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
    // Said: the label's name is set only to say a reading (the offscreen platform has no
    // screen reader to hear it). A later reading may stand in the label before it is said.
    QVERIFY2(said.startsWith(prefix) && said.endsWith(suffix), qPrintable(said));
  }

  void copyTheCommandLine() {
    Open();
    // Emptied first, so that a text left by an earlier copy cannot pass for this one.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Widget(Meter()->Button3), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(Meter()->Edit1->Text()));
    QCOMPARE(
        qobject_cast<QLabel*>(Control("Label7"))->text(),
        QString::fromUtf8(Language() == TLanguage::German ? "Befehl kopiert" : "Command copied"));
  }

  // "Link to this state" after a few settings: on the desktop the command line that starts
  // the program so again.
  void copyTheStateLink_data() {
    QTest::addColumn<QList<int>>("bars");  // speed, mass, X, Y, Z, zoom; 0 leaves one alone
    QTest::addColumn<bool>("gridOff");
    QTest::addColumn<QString>("expected");
    const QList<int> untouched = {0, 0, 0, 0, 0, 0};
    QTest::newRow("the probe alone") << untouched << false << "raumwogen probe=46,66";
    QTest::newRow("speed and the grid off")
        << QList<int>{900, 0, 0, 0, 0, 0} << true << "raumwogen speed=900 grid=0 probe=46,66";
    // The three angles are written together as soon as one of them is moved: 60 and 20 are the
    // untouched X and Z.
    QTest::newRow("mass, one angle and the zoom")
        << QList<int>{0, 140, 0, -90, 0, 30} << false
        << "raumwogen mass=140 rotate=60,-90,20 zoom=30 probe=46,66";
    // These are the positions the bars start with, so the link must leave all of them out: it goes
    // by the value, not by whether a bar was touched.
    QTest::newRow("a bar moved and back again")
        << QList<int>{800, 80, 60, 41, 20, 12} << false << "raumwogen probe=46,66";
  }

  void copyTheStateLink() {
    QFETCH(QList<int>, bars);
    QFETCH(bool, gridOff);
    QFETCH(QString, expected);
    TForm1* main = Program->Form;
    // In the order of the "bars" column, which is not the order of the controls' numbers.
    TScrollBar* const barControls[] = {main->ScrollBar1, main->ScrollBar6, main->ScrollBar2,
                                       main->ScrollBar3, main->ScrollBar4, main->ScrollBar7};
    for (int k = 0; k < 6; ++k) {
      // Since 0 means "leave it alone", a row cannot ask for the position 0.
      if (!bars[k]) continue;
      // Away first, so that a bar set back to its start has moved.
      barControls[k]->SetPosition(bars[k] == 30 ? 29 : bars[k] - 1);
      barControls[k]->SetPosition(bars[k]);
    }
    if (gridOff) QTest::mouseClick(Widget(main->CheckBox2), Qt::LeftButton);
    // Opened after the settings, so the link has to read the main window as it is at the click.
    // The probe at its usual place is where each row's "probe=46,66" comes from.
    Open();
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Widget(Meter()->Button9), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QCOMPARE(qobject_cast<QLabel*>(Control("Label7"))->text(),
             QString::fromUtf8(Language() == TLanguage::German ? "Link kopiert" : "Link copied"));
  }

  // Readings at times in seconds; each is said or not.
  void announcement_data() {
    // The three lists run in parallel, one entry for each reading. For the entry "reset" the time
    // and the answer are placeholders that announcement() does not look at.
    QTest::addColumn<QStringList>("readings");
    QTest::addColumn<QList<double>>("times");
    QTest::addColumn<QList<bool>>("said");
    const auto row = [](const char* name, QStringList readings, QList<double> times,
                        QList<bool> said) { QTest::newRow(name) << readings << times << said; };
    row("the first reading", {"a"}, {0}, {true});
    row("the same again much later", {"a", "a"}, {0, 60}, {true, false});
    row("a change after ten seconds", {"a", "b"}, {0, 10}, {true, true});
    // "b" at 5 seconds is held back, and at 10 seconds it is said, though it has not changed in
    // between: the wait counts from the last reading said, at 0, not from the last one seen.
    row("a change too soon, then once the time is up", {"a", "b", "b"}, {0, 5, 10},
        {true, false, true});
    // At 11 seconds the time is up, but "a" is what was said last, so there is nothing new to say.
    row("back before the time is up", {"a", "b", "a"}, {0, 3, 11}, {true, false, false});
    row("nothing to say", {""}, {0}, {false});
    // After the reset both rules start afresh: "a" is said again although it is the same text and
    // just one second has passed.
    row("a new probe says its first reading at once", {"a", "reset", "a"}, {0, 1, 1},
        {true, false, true});
  }

  void announcement() {
    QFETCH(QStringList, readings);
    QFETCH(QList<double>, times);
    QFETCH(QList<bool>, said);
    TAnnouncement announcement;
    for (int k = 0; k < readings.size(); ++k) {
      if (readings[k] == "reset") {
        announcement.Reset();
        continue;
      }
      // Due() not only answers but also remembers what was said and when, so it is asked exactly
      // once for each reading, in the order of time.
      QCOMPARE(announcement.Due(readings[k].toStdString(), times[k]), said[k]);
    }
  }
};

}  // namespace raumwogen

// Provides main() with the Qt application the widgets need and runs the private slots as tests.
// The .moc file included below holds the generated code of the class, which Q_OBJECT requires for
// a class defined in a .cpp file.
QTEST_MAIN(raumwogen::TMeterTest)
#include "meter_test.moc"
