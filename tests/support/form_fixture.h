// Test fixture for code that works on the open form: every global the form
// document touches starts clean, messages are captured instead of printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "document/field_record.h"
#include "platform/base/show_message.h"
#include "platform/base/win_types.h"
#include "resources/samples/document_page.h"
#include "resources/samples/mono_page.h"

namespace tessaly::testing {

class FormFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<MessageRequest> messages;
  std::vector<std::string> messageTexts() const;
};

// A template record (InitNewFieldTemplate) carrying `text` in a fresh
// 255-byte text block, at `rect`.
FieldRecord MakeTextRecord(std::string_view text, RECT rect = RECT{10, 20, 110, 60});
// Adds such a record; returns AddField's index.
int16_t AddTextField(std::string_view text, RECT rect = RECT{10, 20, 110, 60});
// Marks slot `index` deleted the way the Clear command does.
void ClearField(int16_t index);
// The text of slot `index` as its block holds it (up to the NUL).
std::string FieldText(int16_t index);
// The live slots in list order.
std::vector<int16_t> LiveOrder();


// A fresh empty folder for one test, ending in '/'.
std::string ScratchFolder();
std::vector<uint8_t> ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes);
// The permission bits of the file at `path` (links followed); 0 when it is not there.
unsigned PermissionBits(const std::string& path);

}  // namespace tessaly::testing
