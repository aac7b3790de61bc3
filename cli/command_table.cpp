/*
 * Pairs the name and help text of the core commands with the functions that run them. main.cpp
 * copies this list, appends scan and, in builds that print, print, then compares the first
 * argument with the names and calls the match with the arguments that follow. The help output is
 * made from the same entries.
 */
#include "cli/commands.h"

namespace tessaly::cli {

// Each command's entry point, defined in its command_*.cpp.
int RunInfo(const Args& args);
int RunConvert(const Args& args);
int RunExportPbm(const Args& args);
int RunDetect(const Args& args);
int RunFill(const Args& args);
int RunRotate(const Args& args);

const std::vector<Command>& Commands() {
  // Built on the first call and shared after that. PrintUsage indents just the first line of a
  // usage text by two spaces, so continuation lines carry their own 26 to reach the same column.
  static const std::vector<Command> table = {
      {"info", "info FILE [--json]      kind and size of an image; header, image and fields of a form", RunInfo},
      {"convert", "convert IN OUT          the page image of an image or form file as a PCX file", RunConvert},
      {"export-pbm", "export-pbm IN OUT.pbm   the page image as a raw PBM (P4) file", RunExportPbm},
      {"detect", "detect FILE X Y [--json] box or ruled line at a page point; FILE --grid STEP: every STEP-th pixel", RunDetect},
      {"fill",
       "fill FORM [--set INDEX=TEXT]... [-o OUT.TSM]\n"
       "                          new texts for fields #INDEX as info lists them, saved in place (as Save)\n"
       "                          or as OUT with its own image (as Save As); an empty TEXT deletes the\n"
       "                          field; fields keep their rectangles; TEXT at most 254 bytes",
       RunFill},
      {"rotate",
       "rotate IN OUT --turn 90|180|270\n"
       "                          the page image turned as Edit Rotate turns it (90 counter-clockwise,\n"
       "                          270 clockwise), written as a PCX file",
       RunRotate},
  };
  return table;
}

}  // namespace tessaly::cli
