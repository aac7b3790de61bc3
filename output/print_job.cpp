/*
 * Holds the one job record and names ResetPrintJob, which restores its defaults, for the
 * Subsystems reset stage.
 */
#include "output/print_job.h"

#include "platform/base/state_reset.h"

namespace tessaly {
namespace {

PrintJobState job;

}  // namespace

PrintJobState& PrintJob() { return job; }
void ResetPrintJob() { job = PrintJobState{}; }

namespace {

const StateReset kReset{"Print job", ResetStage::Subsystems, ResetPrintJob};

}  // namespace

}  // namespace tessaly
