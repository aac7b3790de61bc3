// The process's session with libsane, the scanner library every source of the
// source manager reads through, and its device list.
//
// Contract:
// - StartSane initialises the library once; further calls only count. Each
//   StartSane is matched by one StopSane; the last one ends the session
//   (sane_exit), which closes nothing: every device must be closed by then.
// - ListSaneDevices asks the library for every device it can reach, network
//   devices included. It may take a while (the library probes USB and the
//   network); it may run on any one thread while no other SANE call runs.
// - The library reads its configuration from SANE_CONFIG_DIR when that is
//   set (tests use a private folder with the "test" backend).
#pragma once

#include <string>
#include <vector>

namespace tessaly {

struct SaneDeviceListing {
  std::string name;    // the unique device name ("test:0", "net:host:genesys:libusb:001:004")
  std::string vendor;  // as the backend reports them
  std::string model;
  std::string type;
};

bool StartSane();
void StopSane();
bool SaneStarted();

// Empty when the session is not started or the library finds nothing.
std::vector<SaneDeviceListing> ListSaneDevices();

}  // namespace tessaly
