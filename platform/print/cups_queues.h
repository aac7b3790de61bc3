// The system's CUPS queues through libcups: listing, the default, media
// margins and job submission. The scheduler is the one libcups finds
// (CUPS_SERVER, client.conf, the local socket); with none running every
// look-up finds nothing. Answers are kept for a second (ForgetSystemQueues
// drops them). Internal to platform/print.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessaly {

struct CupsQueue {
  std::string name;
  std::string makeAndModel;
  std::string deviceUri;
  bool isDefault = false;
  bool fax = false;         // name, make and model or device URI says "fax", or the queue is a fax
  // The port shown in WIN.INI: the device URI with ',' and characters up to
  // blank escaped (%2C, %20, ...), "CUPS:" when the queue has none.
  std::string port() const;
};

std::vector<CupsQueue> SystemQueues();
std::optional<CupsQueue> FindSystemQueue(const std::string& name);
void ForgetSystemQueues();

// The queue's media of that PWG name ("na_letter_8.5x11in"; "" = its default
// media): size and margins in hundredths of a millimetre; none when the queue
// does not say.
struct CupsMedia {
  std::string name;
  int width = 0, length = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<CupsMedia> QueueMedia(const std::string& queue, const std::string& pwgName);

// Sends `file` (a PDF) to the queue as one job; the job id, or 0 with `error` set.
int SubmitCupsJob(const std::string& queue, const std::string& file, const std::string& title,
                  const std::vector<std::pair<std::string, std::string>>& options, std::string& error);

}  // namespace tessaly
