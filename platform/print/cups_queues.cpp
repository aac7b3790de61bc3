/*
 * Asks the CUPS scheduler for its queues and their paper sizes, and sends it finished files. Each
 * query opens its own connection, which closes itself when the handle goes out of scope. Queue
 * lists and media answers are kept for one second in a shared static cache, so a burst of lookups
 * costs one round trip; ForgetSystemQueues empties it. Failures show up as an empty list, no value
 * or job number 0.
 */
#include "platform/print/cups_queues.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <memory>

namespace tessaly {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kKeepAnswers = std::chrono::seconds(1);
constexpr int kConnectMilliseconds = 3000;
constexpr int kFaxPrinterType = 0x40000;  // CUPS_PRINTER_FAX

// Media answers are keyed by queue and paper, each with its own time. An empty optional inside an
// entry means CUPS was asked and had no answer.
struct QueueCache {
  std::optional<Clock::time_point> listedAt;
  std::vector<CupsQueue> queues;
  std::map<std::string, std::pair<Clock::time_point, std::optional<CupsMedia>>> media;
};

QueueCache& Cache() {
  static QueueCache cache;
  return cache;
}

struct HttpCloser {
  void operator()(http_t* h) const { httpClose(h); }
};
using Http = std::unique_ptr<http_t, HttpCloser>;

// Gives null when the scheduler cannot be reached within the time limit, so callers test the
// handle before use.
Http Connect() {
  return Http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMilliseconds,
                           nullptr));
}

bool SaysFax(std::string text) {
  // tolower is undefined for negative values, hence the unsigned char for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.find("fax") != std::string::npos;
}

std::string DefaultQueueName(http_t* http) {
  // A null name asks CUPS for the default destination. The result is ours to free, so the name is
  // copied out first.
  cups_dest_t* dest = cupsGetNamedDest(http, nullptr, nullptr);
  if (!dest) return {};
  std::string name = dest->name ? dest->name : "";
  cupsFreeDests(1, dest);
  return name;
}

std::vector<CupsQueue> ListQueues() {
  std::vector<CupsQueue> queues;
  Http http = Connect();
  if (!http) return queues;
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  static const char* const kAttributes[] = {"printer-name", "printer-make-and-model", "device-uri", "printer-type"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
  // cupsDoRequest frees the request itself; only the response is left for us to delete.
  ipp_t* response = cupsDoRequest(http.get(), request, "/");
  if (!response) return queues;
  CupsQueue current;
  int type = 0;
  // Stores the printer gathered so far and starts a blank one. Groups without a printer name, such
  // as the operation attributes at the head of the response, are dropped.
  auto finish = [&] {
    if (!current.name.empty()) {
      current.fax = (type & kFaxPrinterType) || SaysFax(current.name) || SaysFax(current.makeAndModel) ||
                    SaysFax(current.deviceUri);
      queues.push_back(current);
    }
    current = CupsQueue{};
    type = 0;
  };
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    const char* name = ippGetName(a);
    // The response is one flat list in which a nameless attribute separates the groups, so it
    // marks the end of a printer.
    if (!name) {
      finish();
      continue;
    }
    const std::string attr = name;
    if (attr == "printer-name") current.name = ippGetString(a, 0, nullptr);
    else if (attr == "printer-make-and-model") current.makeAndModel = ippGetString(a, 0, nullptr);
    else if (attr == "device-uri") current.deviceUri = ippGetString(a, 0, nullptr);
    else if (attr == "printer-type") type = ippGetInteger(a, 0);
  }
  // No separator follows the last group, so without this call the last printer would be lost.
  finish();
  ippDelete(response);
  const std::string byDefault = DefaultQueueName(http.get());
  // With no default queue the name is empty and matches none, since finish() stored only named
  // queues.
  for (CupsQueue& q : queues) q.isDefault = q.name == byDefault;
  std::sort(queues.begin(), queues.end(), [](const CupsQueue& a, const CupsQueue& b) { return a.name < b.name; });
  return queues;
}

// The steady clock keeps a change of the system time from prolonging or cutting short an answer's
// life.
bool Fresh(Clock::time_point at) { return Clock::now() - at < kKeepAnswers; }

}  // namespace

std::string CupsQueue::port() const {
  if (deviceUri.empty()) return "CUPS:";
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : deviceUri) {
    // Escapes blanks, control characters and commas as %XX, and the percent sign too so that the
    // result stays unambiguous. A comma is 0x2C: the high half gives '2', the low half 'C', so
    // "a,b" becomes "a%2Cb".
    if (c <= 32 || c == ',' || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::vector<CupsQueue> SystemQueues() {
  QueueCache& cache = Cache();
  if (!cache.listedAt || !Fresh(*cache.listedAt)) {
    cache.queues = ListQueues();
    // Timed after the query, so a slow scheduler does not use up the second. An empty list from a
    // failed connection is kept just as long.
    cache.listedAt = Clock::now();
  }
  return cache.queues;
}

std::optional<CupsQueue> FindSystemQueue(const std::string& name) {
  for (const CupsQueue& q : SystemQueues()) {
    if (q.name == name) return q;
  }
  return std::nullopt;
}

void ForgetSystemQueues() { Cache() = QueueCache{}; }

std::optional<CupsMedia> QueueMedia(const std::string& queue, const std::string& pwgName) {
  // The line break keeps the two parts apart: queue "ab" with paper "c" must not share a key with
  // "a" and "bc".
  const std::string key = queue + '\n' + pwgName;
  auto& media = Cache().media;
  if (auto it = media.find(key); it != media.end() && Fresh(it->second.first)) return it->second.second;
  std::optional<CupsMedia> found;
  if (Http http = Connect()) {
    if (cups_dest_t* dest = cupsGetNamedDest(http.get(), queue.c_str(), nullptr)) {
      if (cups_dinfo_t* info = cupsCopyDestInfo(http.get(), dest)) {
        cups_size_t size;
        const int known = pwgName.empty()
                              ? cupsGetDestMediaDefault(http.get(), dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size)
                              : cupsGetDestMediaByName(http.get(), dest, info, pwgName.c_str(),
                                                       CUPS_MEDIA_FLAGS_DEFAULT, &size);
        if (known) {
          // CUPS measures in hundredths of a millimetre, so A4 is 21000 by 29700. The margins are
          // picked by name because cups_size_t stores them in another order.
          found = CupsMedia{size.media, size.width, size.length, size.left, size.top, size.right, size.bottom};
        }
        cupsFreeDestInfo(info);
      }
      cupsFreeDests(1, dest);
    }
  }
  // Misses are stored as well, so an unreachable scheduler is not waited for again on each call
  // within the second.
  media[key] = {Clock::now(), found};
  return found;
}

int SubmitCupsJob(const std::string& queue, const std::string& file, const std::string& title,
                  const std::vector<std::pair<std::string, std::string>>& options, std::string& error) {
  Http http = Connect();
  if (!http) {
    error = "no print scheduler";
    return 0;
  }
  cups_option_t* list = nullptr;
  int count = 0;
  // cupsAddOption may move the list and returns the new count, so both are carried through the
  // loop. A repeated name replaces the earlier value.
  for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
  const int job = cupsPrintFile2(http.get(), queue.c_str(), file.c_str(), title.c_str(), count, list);
  cupsFreeOptions(count, list);
  // Only a failure sets `error`; after a success it keeps whatever the caller had in it.
  if (job <= 0) error = cupsLastErrorString() ? cupsLastErrorString() : "the job was refused";
  return job;
}

}  // namespace tessaly
