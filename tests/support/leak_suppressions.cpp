// Leaks that are not ours, left out of LeakSanitizer's report at exit (read
// by the sanitizer runtime when it is linked in; unused otherwise): fontconfig
// keeps its parsed configuration, and Qt's font engines the fontconfig
// patterns of their fallback faces, for the life of the process; SANE's
// test backend keeps a buffer of a scan cut short (a grey frame left
// unread, a failure while reading).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:QFontEngineMultiFontConfig::getMatchPatternForFallback\n"
         "leak:libsane-test.so\n";
}
