#include "output/print_job.h"

namespace tessaly {
namespace {

PrintJobState job;

}  // namespace

PrintJobState& PrintJob() { return job; }
void ResetPrintJob() { job = PrintJobState{}; }

}  // namespace tessaly
