/*
 * Gives each form test a clean set of process-wide globals and helpers to fill, clear and read the
 * field table. SetUp resets the state and routes messages into the fixture's vector; TearDown
 * undoes that, so tests can run one after another in one process. The field helpers work on the
 * one open document, so they rely on SetUp having run. The file helpers at the end are independent
 * of it.
 */
#include "tests/support/form_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/current_attributes.h"
#include "document/editing_state.h"
#include "document/field_table.h"
#include "document/form_document.h"
#include "document/process_globals.h"
#include "platform/base/file_io.h"
#include "platform/base/global_memory.h"
#include "platform/base/posted_commands.h"

namespace tessaly::testing {

void FormFixture::SetUp() {
  ResetProcessGlobals();
  ResetCurrentAttributes();
  ResetEditingState();
  ResetFormDocument();
  ResetRecordedMainCommands();
  SetCommandPostSink(nullptr);
  SetGlobalAllocLimit(0);
  SetFileWriteLimit(-1);
  // The sink answers IDOK at once, so no message waits for a user. It captures this, which is why
  // TearDown must remove it before the fixture is destroyed.
  SetMessageSink([this](const MessageRequest& request) {
    messages.push_back(request);
    return IDOK;
  });
}

void FormFixture::TearDown() {
  ResetFormDocument();
  SetMessageSink(nullptr);
  // A limit that a test set would otherwise carry over into the next one.
  SetGlobalAllocLimit(0);
  SetFileWriteLimit(-1);
  ResetRecordedMainCommands();
}

std::vector<std::string> FormFixture::messageTexts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

FieldRecord MakeTextRecord(std::string_view text, RECT rect) {
  FieldRecord record;
  InitNewFieldTemplate(record);
  record.rect = rect;
  record.textLength = int16_t(text.size());
  record.dataHandle = GlobalAlloc(GHND, 255);
  // The block starts zeroed and takes at most 254 of its 255 bytes, so a NUL always ends the text.
  std::memcpy(GlobalLock(record.dataHandle), text.data(), std::min<size_t>(text.size(), 254));
  GlobalUnlock(record.dataHandle);
  return record;
}

int16_t AddTextField(std::string_view text, RECT rect) {
  FieldRecord record = MakeTextRecord(text, rect);
  int16_t index = AddField(record);
  // No slot took the record, so its text block still belongs to this function.
  if (index < 0) GlobalFree(record.dataHandle);
  return index;
}

// The index must be a live slot: a second call on the same one would lower liveCount again. The
// handle is zeroed after the free, so FieldText returns an empty string for the slot instead of
// reading freed memory.
void ClearField(int16_t index) {
  HGLOBAL block = 0;
  GetFieldAttr(index, FieldAttr::DataHandle, &block);
  GlobalFree(block);
  HGLOBAL none = 0;
  SetFieldAttr(index, FieldAttr::DataHandle, &none);
  uint8_t deleted = kSlotDeleted;
  SetFieldAttr(index, FieldAttr::Flags, &deleted);
  Doc().deletedPresent = true;
  Doc().liveCount -= 1;
}

std::string FieldText(int16_t index) {
  HGLOBAL block = 0;
  if (!GetFieldAttr(index, FieldAttr::DataHandle, &block) || !block) return {};
  const char* text = LockAs<const char>(block);
  // Bounded by the block size, so a block without a NUL is read to its end and no further.
  std::string result(text, strnlen(text, GlobalSize(block)));
  GlobalUnlock(block);
  return result;
}

std::vector<int16_t> LiveOrder() {
  std::vector<int16_t> order;
  ForEachLiveField([&](int16_t index) { order.push_back(index); });
  return order;
}

std::string ScratchFolder() {
  const char* root = std::getenv("TESSALY_TEST_TMP");
  std::string base = root && *root ? root : "/tmp";
  std::error_code ignored;
  std::filesystem::create_directories(base, ignored);
  std::string pattern = base + "/form-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp replaces the X characters in place, hence the writable, NUL-terminated copy. If the
  // base folder could not be made, this fails too and the result is empty.
  if (!mkdtemp(buffer.data())) return "";
  return std::string(buffer.data()) + "/";
}

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

unsigned PermissionBits(const std::string& path) {
  // The mask keeps the set-user, set-group and sticky bits besides the nine access bits.
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0;
}

}  // namespace tessaly::testing
