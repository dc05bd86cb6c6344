#pragma once
// A small SNTP server (RFC 4330) on a loopback UDP port answering with the simulator's clock.

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "FaultPlan.h"
#include "Types.h"

// The 64-bit NTP timestamp (seconds since 1900 UTC, 32.32 fixed point) of a Japan time.
std::uint64_t JapanTimeToNtp(TDateTime japanTime);
TDateTime NtpToJapanTime(std::uint64_t ntp);

class TSntpServer {
 public:
  using TClockSource = std::function<TDateTime()>;
  using TFaultSource = std::function<TNtpFault(TDateTime now)>;

  TSntpServer(TClockSource clock, TFaultSource faults);
  ~TSntpServer();
  TSntpServer(const TSntpServer&) = delete;
  TSntpServer& operator=(const TSntpServer&) = delete;

  // Binds 127.0.0.1:port (0 = a free port) and starts answering; false when the port cannot be had.
  bool Start(int port);
  void Stop();
  int Port() const { return FPort; }

 private:
  void Serve();
  TClockSource FClock;
  TFaultSource FFaults;
  int FSocket = -1;
  int FPort = 0;
  std::atomic<bool> FStopping{false};
  std::thread FThread;
};
