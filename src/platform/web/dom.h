// What the page script (dom.js) does for the controls: make and change their elements,
// queue the input that arrives, and wait for the next frame or the next input. The
// listeners only queue; the program takes the messages out and handles them.
#pragma once

#include <cstdint>

namespace raumwogen {

/// The kinds of element a control is shown by.
enum class TElementKind : int {
  Form = 0,
  Panel = 1,
  Label = 2,
  Button = 3,
  HorizontalScrollBar = 4,
  VerticalScrollBar = 5,
  CheckBox = 6,
  Image = 7,
  PaintBox = 8,
  Edit = 9,
  ProgressBar = 10,
  PlotBox = 11,
};

/// What a queued message is about.
enum class TMessageKind : int {
  None = 0,
  Activate = 1,      ///< the window was first shown
  Click = 2,         ///< a mouse click on a button or the check box
  KeyDown = 3,       ///< A: the key, B: 1 with Shift
  KeyUp = 4,         ///< A: the key
  ScrollLine = 5,    ///< an arrow of a scroll bar: A is −1 or +1
  ScrollTrough = 6,  ///< the trough beside the thumb, A: pixels from the bar's start
  ScrollDrag = 7,    ///< the thumb dragged, A: where its start should be, in pixels
  Fault = 8,         ///< a deliberate failure (tests): A 1 throws, 2 traps
  MouseDown = 9,     ///< a click or a tap on the drawing area: A, B the frame's pixel
  Rescale = 10,      ///< the screen's pixels per pixel of the window changed: DomPictureScale
};

/// The keys the controls and the form take.
enum class TKey : int {
  None = 0,
  Tab = 1,
  Left = 2,
  Right = 3,
  Up = 4,
  Down = 5,
  Home = 6,
  End = 7,
  PageUp = 8,
  PageDown = 9,
  Space = 10,
  Escape = 11,
  M = 12,
  Minus = 13,
  Plus = 14,
  Period = 15,
};

/// One message as the page queues it.
struct TMessage {
  TMessageKind Kind = TMessageKind::None;
  std::int32_t Control = 0;  ///< the id of the control it goes to; 0 for the application
  std::int32_t A = 0;
  std::int32_t B = 0;
};
static_assert(sizeof(TMessage) == 16, "the page writes four 32-bit fields");

/// The state the page reports for tests and the status line.
enum class TRunState : int {
  Starting = 0,
  Running = 1,  ///< computing frames
  Waiting = 2,  ///< paused: waiting for input
  Ended = 3,
};

}  // namespace raumwogen

extern "C" {
// Elements. Ids start at 1; 0 is the page itself.
int DomCreate(int kind, int parent, const char* name);
void DomRemove(int id);
void DomSetBounds(int id, int left, int top, int width, int height);
void DomSetVisible(int id, int visible);
void DomSetColor(int id, int rgb);
void DomSetFont(int id, const char* family, int height, int bold, int rgb);
void DomSetText(int id, const char* text);
void DomSetWordWrap(int id, int wrap);
void DomFocus(int id);
int DomFocused();
void DomSendToBack(int id);
void DomSetPressed(int id, int pressed);
void DomSetChecked(int id, int checked);
void DomSetEnabled(int id, int enabled);
void DomSetScrollBar(int id, int arrow, int thumbStart, int thumbLength, int min, int max,
                     int position);
void DomShowBitmap(int id, const void* rgba, int width, int height);
void DomShowAsset(int id, const char* asset);
// `areas`: `count` rectangles of the frame to upload, each as left, top, right, bottom.
void DomPutFrame(int id, const void* rgba, int width, int height, const int* areas, int count);
void DomSetTitle(const char* title);
void DomSetIcon(const char* asset);

// What screen readers are told: names, descriptions, a scroll bar's position in words,
// the language of the page; and the languages the user prefers, most preferred first,
// comma-separated into `out` (at most `size` bytes with the closing zero). Returns the
// length the whole list needs.
void DomSetAccessibleName(int id, const char* name);
void DomSetAccessibleDescription(int id, const char* description);
void DomSetValueText(int id, const char* text);
// A control's short help: the drawing area's stands as a line of text beside the window
// (a finger has no pointer to rest on it), any other's is its tooltip.
void DomSetHint(int id, const char* text);
// A progress bar's range and position.
void DomSetProgress(int id, int min, int max, int position);
// A line of text's text selected.
void DomSelectAll(int id);
// A screen reader told `text` politely, for the control `id`.
void DomAnnounce(int id, const char* text);
void DomSetLanguage(const char* tag);
int DomPreferredLanguages(char* out, int size);

// Assets stored in the page.
int DomAssetSize(const char* asset);
void DomAssetRead(const char* asset, void* bytes);

// Files and text for elsewhere: a download of `size` bytes named `name`, of the MIME type
// `type`; text onto the clipboard, 0 if the browser has none for the page.
void DomDownload(const char* name, const void* bytes, int size, const char* type);
int DomCopyText(const char* text);

// Sound (Web Audio): whether the browser has it; the shapes of the tick and then the tone
// (TSoundShape, `rate` samples a second), given once; the control whose click makes the
// sound (browsers let a page sound only after a click, and WebKit only inside one); a sound
// played at once (0 the tick, 1 the tone); nothing more until the next one.
int DomSoundAvailable();
void DomSoundShape(double hertz, int count, int rise, double fall, double peak, int rate);
void DomSoundSwitch(int id);
void DomSoundPlay(int kind, double loudness);
void DomSoundRest();
// How many of the screen's pixels one pixel of the window takes: the pixel density times the
// factor the window is fitted at, held to the picture's scales.
double DomPictureScale();
// The page's fragment as its address has it ("#speed=900&orbit"), into `out` (at most
// `size` bytes with the closing zero). Returns the length it needs.
int DomFragment(char* out, int size);
// The page's address as the browser shows it, its fragment too, into `out` (at most `size`
// bytes with the closing zero). Returns the length it needs.
int DomPageAddress(char* out, int size);
// The words of the start link that were left out, as the window says them, shown beside
// the window; an empty text shows nothing.
void DomShowLinkNotice(const char* text);

// Messages and waits.
void DomPost(int kind, int control, int a, int b);
int DomNextMessage(void* message);
// Waits for the browser's next animation frame and returns its time in milliseconds.
double DomWaitFrame();
void DomWaitMessage();

// What the page shows about the program.
void DomFrameShown(int frames, double computeMilliseconds);
void DomSpectrumTime(double milliseconds);
void DomSetState(int state);
void DomShowFailure(const char* text, int fatal);
void DomShowEnded();
}
