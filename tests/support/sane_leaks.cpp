// What SANE's test backend itself keeps of a scan cut short (a grey frame
// left unread, a failure while reading) is not ours to free; the sanitizer's
// leak check leaves it out. Used only when the tests are built with it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsane-test.so\n"; }
