// Fixture for the font list and current-font tests: the form globals start
// clean (FormFixture), messages are captured, the font list is empty, and the
// settings file is a fresh one in a scratch folder, so no test reads the
// user's own settings.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/profile.h"
#include "tests/support/form_fixture.h"
#include "tools/font_list.h"

namespace tessaly::testing {

class FontFixture : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    if (const char* saved = std::getenv("TESSALY_WIN_INI")) savedIni_ = saved;
    std::string folder = ScratchFolder();
    ASSERT_FALSE(folder.empty());
    setenv("TESSALY_WIN_INI", (folder + "win.ini").c_str(), 1);
    ResetProfile();
    ResetFontList();
  }
  void TearDown() override {
    ResetFontList();
    if (savedIni_) setenv("TESSALY_WIN_INI", savedIni_->c_str(), 1);
    else unsetenv("TESSALY_WIN_INI");
    ResetProfile();
    FormFixture::TearDown();
  }

private:
  std::optional<std::string> savedIni_;
};

}  // namespace tessaly::testing
