// tessaly-cli print, run as a program, its output read back by other
// programs: Ghostscript and poppler for PDF, Qt for PNG, libtiff's tiffinfo
// for the fax.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QImage>
#include <QImageReader>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/form_document.h"
#include "document/form_file_writer.h"
#include "platform/gdi/device_context.h"
#include "resources/samples/document_page.h"
#include "tests/output/gui/print_fixture.h"

namespace tessaly::test {
namespace {

struct ShellRun {
  // Stays -1 when the program did not exit by itself, for instance when a signal ended it, so no
  // real exit code can be mistaken for that.
  int status = -1;
  std::string out;  // stdout and stderr
};

// Between single quotes the shell takes blanks, braces and dollar signs literally. The string
// itself must hold no single quote, because that would end the quoting early.
std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Reads the output to its end before asking for the exit status, so a program that writes a lot
// cannot block on a full pipe while the test waits for it.
ShellRun Shell(const std::string& command) {
  ShellRun run;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  std::array<char, 512> chunk{};
  while (pipe && fgets(chunk.data(), int(chunk.size()), pipe.get())) run.out += chunk.data();
  // release() takes the stream away from the unique_ptr, whose deleter would otherwise close it a
  // second time. pclose returns a wait status, not the exit code: WEXITSTATUS takes the code out,
  // and WIFEXITED must hold first.
  const int raw = pclose(pipe.release());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

class CliPrintTest : public PrintFixture {
 protected:
  // The form is built in the test's own process, but the cli is another process and sees only
  // files. So the page and both fields must be in the document before WriteFormFile saves it, and
  // the base SetUp must come first because it makes dir_.
  void SetUp() override {
    PrintFixture::SetUp();
    form_ = dir_ + "form.TSM";
    page_ = MakeSampleForm(300);
    InstallPageInDocument(page_, 300);
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    AddPrintField("Jane Public", RECT{330, 690, 0, 0}, 50, ic);
    // The names in braces are filled from the CSV columns of the same name. The merge tests depend
    // on this field, while the first field has no braces and prints alike on every page.
    AddPrintField("{City} {Zip}", RECT{330, 1050, 0, 0}, 50, ic);
    DeleteDC(ic);
    ASSERT_TRUE(WriteFormFile(form_));
  }
  // Runs the cli's print command on the saved form, with the scratch win.ini as its profile. Each
  // argument is quoted on its own, so "No Such Queue" arrives as one argument.
  ShellRun Print(const std::vector<std::string>& args) {
    std::string command = "env TESSALY_WIN_INI=" + Quoted(dir_ + "win.ini") + " " + Quoted(TESSALY_CLI_PATH) + " print " +
                          Quoted(form_);
    for (const std::string& a : args) command += " " + Quoted(a);
    return Shell(command);
  }
  void WriteFile(const std::string& name, const std::string& text) { std::ofstream(dir_ + name, std::ios::binary) << text; }
  // The PDF's page `page` as Ghostscript renders it at 300 dpi.
  MonoPage Rendered(const std::string& pdf, int page = 1) {
    const std::string pbm = dir_ + "gs.pbm";
    const ShellRun gs = Shell("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pbmraw -r300 -dFirstPage=" + std::to_string(page) +
                         " -dLastPage=" + std::to_string(page) + " -sOutputFile=" + Quoted(pbm) + " " + Quoted(pdf));
    // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
    // The caller still gets a page and checks its size or ink.
    EXPECT_EQ(gs.status, 0) << gs.out;
    return ReadPbm(pbm);
  }
  // Page 0 means the whole document, as pdftotext counts pages from 1. The final "-" sends the
  // text to stdout, where Shell collects it.
  std::string Text(const std::string& pdf, int page = 0) {
    const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    return Shell("pdftotext" + pages + " " + Quoted(pdf) + " -").out;
  }
  // pdfimages -list without its two heading lines.
  std::vector<std::string> Images(const std::string& pdf) {
    std::istringstream lines(Shell("pdfimages -list " + Quoted(pdf)).out);
    std::vector<std::string> images;
    std::string line;
    for (int n = 0; std::getline(lines, line); ++n)
      if (n >= 2 && !line.empty()) images.push_back(line);
    return images;
  }
  std::string form_;
  MonoPage page_;
};

// Letter paper at 300 dpi is 2550 x 3300, the size of the sample page, so one image pixel must
// become exactly one rendered pixel. Any scaling or shift in the PDF would show up as differing
// bits.
TEST_F(CliPrintTest, FormOnlyPdfRendersBackToThePageImagePixelForPixel) {
  const std::string pdf = dir_ + "form.pdf";
  const ShellRun run = Print({"--mode", "form", "--pdf", pdf});
  ASSERT_EQ(run.status, 0) << run.out;
  const MonoPage rendered = Rendered(pdf);
  ASSERT_EQ(rendered.width, page_.width);
  ASSERT_EQ(rendered.height, page_.height);
  EXPECT_TRUE(rendered.bits == page_.bits);
  const std::vector<std::string> images = Images(pdf);
  ASSERT_EQ(images.size(), 1u);
  // The blanks around the numbers make them match as whole columns of the listing, not as parts of
  // longer numbers.
  EXPECT_NE(images[0].find(" 2550  3300 "), std::string::npos) << images[0];
  EXPECT_NE(images[0].find(" 1  "), std::string::npos) << images[0];  // one bit per component
  EXPECT_EQ(Text(pdf).find("Jane"), std::string::npos);
}

TEST_F(CliPrintTest, FormAndTextPdfHasTheImageAndSearchableTexts) {
  const std::string pdf = dir_ + "both.pdf";
  const ShellRun run = Print({"--pdf", pdf});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(Images(pdf).size(), 1u);
  EXPECT_NE(Text(pdf).find("Jane Public"), std::string::npos) << Text(pdf);
  // The text lies where the field is: in the page's name box, in black.
  const MonoPage rendered = Rendered(pdf);
  // The area's top left corner is the field's own corner. The first letter's ink starts a little
  // inside it, so 331 to 339 is accepted.
  const InkBox ink = InkBounds(rendered, RECT{330, 690, 900, 760});
  ASSERT_FALSE(ink.empty());
  EXPECT_NEAR(ink.left, 335, 4);
}

TEST_F(CliPrintTest, TextOnlyPdfHoldsNoImage) {
  const std::string pdf = dir_ + "text.pdf";
  ASSERT_EQ(Print({"--mode", "text", "--pdf", pdf}).status, 0);
  EXPECT_TRUE(Images(pdf).empty());
  EXPECT_NE(Text(pdf).find("Jane Public"), std::string::npos);
}

TEST_F(CliPrintTest, PngAt600DpiShowsEveryPagePixelTwiceOverAtTheOffset) {
  const std::string png = dir_ + "page.png";
  const ShellRun run = Print({"--mode", "form", "--offset", "48,-32", "--png", png, "--dpi", "600"});
  ASSERT_EQ(run.status, 0) << run.out;
  // At four bytes a pixel the image takes about 128.4 MiB. Qt refuses to decode an image above its
  // limit, which would leave a null image of width 0.
  QImageReader::setAllocationLimit(1024);  // megabytes: the page is 5100 x 6600
  const QImage image(QString::fromStdString(png));
  ASSERT_EQ(image.width(), 5100);
  ASSERT_EQ(image.height(), 6600);
  int64_t wrong = 0;
  // Every third pixel of every third row is enough. Each page pixel covers two output pixels and 3
  // is odd, so the samples fall on left and right halves in turn: x 48, 51, 54 give page columns
  // 0, 1, 3.
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) {
      // The offset counts output pixels, so it is taken off before halving. Row 0 shows page row
      // 16, the rows above being cut off, and row 6599 would be page row 3315, which the height
      // test turns into expected white. Left of 48 there is no page, hence the test on x itself.
      const int ix = (x - 48) / 2, iy = (y + 32) / 2;
      const bool expected = x >= 48 && ix < page_.width && iy < page_.height && page_.isInk(ix, iy);
      wrong += (qGray(image.pixel(x, y)) < 128) != expected ? 1 : 0;
    }
  EXPECT_EQ(wrong, 0);
}

TEST_F(CliPrintTest, CsvMergePrintsAPagePerRowIntoOnePdf) {
  // The second row holds a comma and doubled quotes inside a quoted value, and the third a UTF-8
  // letter. The lines end in CR LF, which must not end up in the Zip text.
  WriteFile("data.csv", "City,Zip\r\nSpringfield,12345\r\n\"Port \"\"Royal\"\", Jamaica\",99\r\nK\xC3\xB6ln,50667\r\n");
  const std::string pdf = dir_ + "merged.pdf";
  const ShellRun run = Print({"--data", dir_ + "data.csv", "--pdf", pdf});
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string info = Shell("pdfinfo " + Quoted(pdf)).out;
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // "Pages:" is six characters long, and stoi skips the blanks after it. The header row gives no
  // page, so four lines make three pages.
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 3) << info;
  EXPECT_NE(Text(pdf, 1).find("Springfield 12345"), std::string::npos) << Text(pdf, 1);
  EXPECT_NE(Text(pdf, 2).find("Port \"Royal\", Jamaica 99"), std::string::npos) << Text(pdf, 2);
  EXPECT_NE(Text(pdf, 3).find("K\xC3\xB6ln 50667"), std::string::npos) << Text(pdf, 3);
  EXPECT_NE(Text(pdf, 3).find("Jane Public"), std::string::npos);  // a field without placeholders
  EXPECT_EQ(Images(pdf).size(), 3u);
}

TEST_F(CliPrintTest, CsvErrorsNameTheLineAndPrintNothing) {
  struct Bad {
    const char* csv;
    const char* says;
  };
  // In order: a row with too few values, a header without a column the form uses, a quote that is
  // never closed, and a header alone. The last has no line to blame, so only its message is
  // checked.
  const Bad cases[] = {
      {"City,Zip\nSpringfield\n", "data.csv:2:"},
      {"Town,Zip\nSpringfield,1\n", "data.csv:1: no column \"City\""},
      {"City,Zip\n\"Open,1\n", "data.csv:2:"},
      {"City,Zip\n", "no data rows"},
  };
  for (const Bad& c : cases) {
    WriteFile("data.csv", c.csv);
    const std::string pdf = dir_ + "never.pdf";
    const ShellRun run = Print({"--data", dir_ + "data.csv", "--pdf", pdf});
    EXPECT_EQ(run.status, 1) << c.csv;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_FALSE(std::filesystem::exists(pdf)) << c.csv;
  }
}

TEST_F(CliPrintTest, TheFaxDevicePrintsIntoTheOutbox) {
  const std::string outbox = dir_ + "outbox";
  WriteIni("[Tessaly]\nFaxOutbox=" + outbox + "\n");
  const ShellRun run = Print({"--printer", "Telvane"});
  ASSERT_EQ(run.status, 0) << run.out;
  std::vector<std::string> faxes;
  // This iterator throws if the folder is missing. The test does not create it, so the print run
  // has to.
  for (const auto& entry : std::filesystem::directory_iterator(outbox)) faxes.push_back(entry.path().string());
  ASSERT_EQ(faxes.size(), 1u);
  const std::string info = Shell("tiffinfo " + Quoted(faxes[0])).out;
  EXPECT_NE(info.find("CCITT Group 4"), std::string::npos) << info;
  EXPECT_NE(info.find("Image Width: 1728"), std::string::npos) << info;
}

// Exit code 2 stands for a command line that cannot be accepted, and 1 for a well-formed one that
// fails when carried out, such as an unknown printer or a missing form.
TEST_F(CliPrintTest, MistakesAreRefusedWithoutPrinting) {
  EXPECT_EQ(Print({}).status, 2);
  EXPECT_EQ(Print({"--pdf", dir_ + "a.pdf", "--png", dir_ + "a.png"}).status, 2);
  EXPECT_EQ(Print({"--png", dir_ + "a.png"}).status, 2);
  EXPECT_EQ(Print({"--png", dir_ + "a.png", "--dpi", "20"}).status, 2);
  EXPECT_EQ(Print({"--mode", "both", "--pdf", dir_ + "a.pdf"}).status, 2);
  EXPECT_EQ(Print({"--offset", "3", "--pdf", dir_ + "a.pdf"}).status, 2);
  const ShellRun unknown = Print({"--printer", "No Such Queue"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("No Such Queue"), std::string::npos);
  // Put together by hand because Print always passes the form that SetUp saved.
  const ShellRun missing = Shell(Quoted(TESSALY_CLI_PATH) + " print " + Quoted(dir_ + "none.TSM") + " --pdf " + Quoted(dir_ + "a.pdf"));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("not found"), std::string::npos) << missing.out;
  // Checked once at the end, for all the commands above that named these two files.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "a.pdf"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "a.png"));
}

}  // namespace
}  // namespace tessaly::test
