/*
 * Starts the program on a page, feeds Qt mouse and key events to its windows, and reads back the
 * document, the fields and the window pictures. StartOnPage comes first, because the other helpers
 * look up the form view, toolbox and edit control that the running program keeps in shared state.
 * Input helpers run the message loop after their events, so a test can check the result as soon as
 * they return.
 */
#include "tests/tools/gui/filling_fixture.h"

#include <QString>

#include <cstdlib>
#include <filesystem>

#include <cstring>

#include "app/app_globals.h"
#include "app/gui/main_window.h"
#include "app/gui/shell_state.h"
#include "platform/base/param_pointer.h"
#include "platform/window/paint.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/pcx_writer.h"
#include "panes/toolbox_layout.h"
#include "platform/base/global_memory.h"
#include "platform/menu/accelerator.h"
#include "platform/window/input.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "resources/samples/document_page.h"
#include "tests/platform/support/message_box_answers.h"
#include "tests/platform/support/qt_input.h"
#include "document/editing_state.h"
#include "tools/gui/editing_windows.h"
#include "view/view_geometry.h"

namespace tessaly::test {

// The page goes into the document only so that WritePageImageFile can write it out. The document
// is then reset, so what the test sees was loaded from the file by the program's own start-up.
bool FillingTest::StartOnPage(const MonoPage& page, int16_t dpi, const std::string& settings) {
  InstallPageInDocument(page, dpi);
  const std::string path = dir_ + "/page.pcx";
  if (!WritePageImageFile(path)) return false;
  ResetFormDocument();
  WriteSettings("ToolBox=1\n" + settings);
  if (!Start(path)) return false;
  Pump();
  return Doc().documentOpen;
}

// Borrows the live document to write the file: its image handle, image info and resolution are set
// aside, replaced by the new page, and put back before the program is told to open anything. The
// counter gives each file its own name within the test process.
void FillingTest::OpenPage(const MonoPage& page, int16_t dpi) {
  static int opened = 0;
  const std::string path = dir_ + "/page" + std::to_string(++opened) + ".pcx";
  const HGLOBAL kept = Doc().pageImage;
  const ImageInfo keptInfo = Doc().imageInfo;
  const int16_t keptDpi = Doc().xDpi;
  Doc().pageImage = 0;
  InstallPageInDocument(page, dpi);
  WritePageImageFile(path);
  // This frees the temporary page only. It has to happen before the kept handle goes back, or the
  // live image would be freed.
  GlobalFree(Doc().pageImage);
  Doc().pageImage = kept;
  Doc().imageInfo = keptInfo;
  Doc().xDpi = Doc().yDpi = keptDpi;
  // The page in hand is let go: "No" to the save question a changed one asks.
  if (Doc().documentOpen && (Doc().modified || Doc().imageChanged)) QueueMessageBoxAnswer(IDNO);
  // SendMessage returns after the handler has run, so the pointer into the local path stays valid
  // for the whole call.
  SendMessage(Main(), PM_OPEN_COMMAND_LINE, 0, PointerParam(path.c_str()));
  Pump();
}

// GHND zero-fills the block, so text shorter than its 255 bytes is already terminated. Longer text
// would run past the block, as nothing here checks the length.
int16_t FillingTest::AddTextField(std::string_view text, RECT rect) {
  FieldRecord record;
  InitNewFieldTemplate(record);
  record.rect = rect;
  record.textLength = int16_t(text.size());
  record.dataHandle = GlobalAlloc(GHND, 255);
  std::memcpy(GlobalLock(record.dataHandle), text.data(), text.size());
  GlobalUnlock(record.dataHandle);
  const int16_t index = AddField(record);
  Pump();
  InvalidateRect(View(), nullptr, false);
  return index;
}

MonoPage FillingTest::DocumentPage() {
  const FormDocument& doc = Doc();
  // Passing the document's own stride gives the copy the same row layout, so the rows can be
  // copied in one block.
  MonoPage page = MakeBlankPage(doc.imageInfo.width, doc.imageInfo.height, doc.imageInfo.stride);
  std::memcpy(page.bits.data(), GlobalLock(doc.pageImage), page.bits.size());
  GlobalUnlock(doc.pageImage);
  return page;
}

// Goes over the queue three times, so that a message arriving just after one pass found it empty
// is still handled. A key taken as an accelerator skips translation and dispatch, so it does not
// reach the focus window as typing too.
void FillingTest::Pump() {
  MSG msg;
  for (int round = 0; round < 3; ++round) {
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
      if (TranslateAccelerator(Main(), Shell().accelerators, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

void FillingTest::ClickView(int x, int y) {
  MoveMouse(View(), x, y);
  PressMouse(View(), x, y);
  Pump();
  ReleaseMouse(View(), x, y);
  Pump();
}

void FillingTest::ClickPage(int x, int y) {
  const POINT client = ClientOf(POINT{int16_t(x), int16_t(y)});
  ClickView(client.x, client.y);
}

// Each step multiplies before dividing, so the last move lands exactly on the end point: from x 10
// to 50 in 4 steps the moves go to 20, 30, 40 and 50. With 0 steps there is a press and a release
// but no move.
void FillingTest::DragView(int x0, int y0, int x1, int y1, int steps) {
  MoveMouse(View(), x0, y0);
  PressMouse(View(), x0, y0);
  Pump();
  for (int i = 1; i <= steps; ++i) {
    MoveMouse(View(), x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, Qt::LeftButton);
    Pump();
  }
  ReleaseMouse(View(), x1, y1);
  Pump();
}

// Qt's key codes for letters are their upper case ASCII values, so "a" and "A" send the same key
// and differ in Shift and text. A character whose upper case is outside ASCII goes as Key_unknown,
// and its text alone carries it. Shift is set for capitals only, not for signs such as "!".
void FillingTest::Char(char16_t c) {
  const QChar q(c);
  const QChar upper = q.toUpper();
  const int key = upper.unicode() < 0x80 ? int(upper.unicode()) : int(Qt::Key_unknown);
  const Qt::KeyboardModifiers mods = q.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
  PressKeyInFocus(key, QString(q), mods);
  Pump();
  ReleaseKeyInFocus(key, mods);
  Pump();
}

void FillingTest::Type(std::u16string_view text) {
  for (char16_t c : text) Char(c);
}

// Modifier keys go down before the key and up after it, as a keyboard sends them.
void FillingTest::Key(int qtKey, Qt::KeyboardModifiers mods) {
  const std::pair<Qt::KeyboardModifier, int> modifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                                            {Qt::ControlModifier, Qt::Key_Control}};
  // The modifiers in force at each event. For Ctrl+Shift, Shift goes down flagged Shift and
  // Control goes down flagged with both; then Shift goes up flagged Control and Control goes up
  // with no flag.
  Qt::KeyboardModifiers held = Qt::NoModifier;
  for (auto [modifier, key] : modifiers) {
    if (!(mods & modifier)) continue;
    held |= modifier;
    PressKeyInFocus(key, {}, held);
    Pump();
  }
  PressKeyPlain(qtKey, mods);
  for (auto [modifier, key] : modifiers) {
    if (!(mods & modifier)) continue;
    held &= ~modifier;
    ReleaseKeyInFocus(key, held);
    Pump();
  }
}

// These keys carry a control character as their text, as a keyboard event would. Other keys go
// with empty text, so printable characters belong in Char.
void FillingTest::PressKeyPlain(int qtKey, Qt::KeyboardModifiers mods) {
  QString text;
  if (qtKey == Qt::Key_Tab) text = "\t";
  if (qtKey == Qt::Key_Return) text = "\r";
  if (qtKey == Qt::Key_Backspace) text = "\b";
  if (qtKey == Qt::Key_Escape) text = "\x1b";
  if (qtKey == Qt::Key_Backtab) text = "\t";
  PressKeyInFocus(qtKey, text, mods);
  Pump();
  ReleaseKeyInFocus(qtKey, mods);
  Pump();
}

namespace {

// A negative `y` means the middle row of the hot rectangle; x is the middle in either case.
POINT ToolboxPoint(int16_t hot, int y) {
  const RECT r = ToolboxHotRect(hot);
  return POINT{int16_t((r.left + r.right) / 2), int16_t(y < 0 ? (r.top + r.bottom) / 2 : y)};
}

}  // namespace

void FillingTest::PressToolbox(int16_t hot, int y) {
  const POINT at = ToolboxPoint(hot, y);
  MoveMouse(Shell().toolbox, at.x, at.y);
  PressMouse(Shell().toolbox, at.x, at.y);
  Pump();
}

void FillingTest::ReleaseToolbox(int16_t hot, int y) {
  const POINT at = ToolboxPoint(hot, y);
  ReleaseMouse(Shell().toolbox, at.x, at.y);
  Pump();
}

void FillingTest::ClickToolbox(int16_t hot, int y) {
  PressToolbox(hot, y);
  ReleaseToolbox(hot, y);
}

// Gives a null image when the folder cannot be made or the window cannot be saved. mkdtemp
// replaces the X's in place, so `folder` names the real directory from then on, and each shot has
// one of its own.
QImage FillingTest::Shot(HWND hwnd) {
  const char* tmp = std::getenv("TESSALY_TEST_TMP");
  std::string folder = std::string(tmp ? tmp : "/tmp") + "/shot-XXXXXX";
  std::filesystem::create_directories(std::filesystem::path(folder).parent_path());
  if (!::mkdtemp(folder.data())) return {};
  // Runs the pending paint now, so the picture does not show an older state.
  UpdateWindow(hwnd);
  QImage image;
  if (SaveWindowImage(hwnd, folder + "/window.png")) image.load(QString::fromStdString(folder + "/window.png"));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return image;
}

QImage FillingTest::ViewShot() {
  const QImage image = Shot(View());
  RECT client{};
  GetClientRect(View(), &client);
  // The width beyond the client area is split evenly between left and right: a 604 pixel image of
  // a 600 pixel client has a border of 2. The same value serves as the top offset.
  const int border = (image.width() - client.right) / 2;
  return image.copy(border, border, client.right, client.bottom);
}

HWND FillingTest::View() const { return Shell().formView; }
HWND FillingTest::Panel() const { return EditWindows().editPanel; }
HWND FillingTest::Edit() const { return EditWindows().editControl; }
HWND FillingTest::Focus() const { return IsWindow(GetFocus()) ? GetFocus() : Main(); }

std::string FillingTest::EditText() const {
  char text[512] = {};
  GetWindowText(Edit(), text, sizeof text);
  return text;
}

POINT FillingTest::ClientOf(POINT page) const {
  RECT client{};
  GetClientRect(View(), &client);
  MapPageClient(&page, 1, kPageToClient, 1, SIZE{client.right, client.bottom});
  return page;
}

int FillingTest::LiveFields() const {
  int count = 0;
  ForEachLiveField([&](int16_t) { ++count; });
  return count;
}

// The record is a copy, but its data handle still names the program's own block, so callers must
// not free it.
FieldRecord FillingTest::Record(int16_t index) const {
  FieldRecord record;
  GetFieldAttr(index, FieldAttr::Record, &record);
  return record;
}

// The length is bounded by the block's size, so text that fills the block without a terminator is
// still read within it. A block that cannot be locked gives an empty string.
std::string FillingTest::TextOf(int16_t index) const {
  const FieldRecord record = Record(index);
  const char* text = LockAs<const char>(record.dataHandle);
  if (!text) return {};
  std::string copy(text, strnlen(text, GlobalSize(record.dataHandle)));
  GlobalUnlock(record.dataHandle);
  return copy;
}

int16_t FillingTest::Current() const { return Editing().currentField; }

}  // namespace tessaly::test
