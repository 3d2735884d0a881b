#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/terminal_guard.h"

namespace {

struct PrinterFault {
  PrinterOp op;
  int remaining;
  int errnoValue;
};

std::vector<PrinterFault>& faults() {
  static std::vector<PrinterFault> list;
  return list;
}

// Counts this call of op against the injected faults; the errno of the one
// that fires now (0 for a write that takes nothing), or nothing.
std::optional<int> injectedFault(PrinterOp op) {
  std::optional<int> fired;
  auto& list = faults();
  for (auto it = list.begin(); it != list.end();) {
    if (it->op == op && --it->remaining <= 0 && !fired) {
      fired = it->errnoValue;
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  return fired;
}

// One write() to the channel, or the injected fault in its place.
ssize_t writeOnce(int fd, const char* data, std::size_t n) {
  if (const std::optional<int> fault = injectedFault(PrinterOp::Write)) {
    errno = *fault;
    return *fault == 0 ? 0 : -1;
  }
  return ::write(fd, data, n);
}

// A serial port whose carrier is down can block open() for good; it is opened
// without waiting and then put back to blocking, so that writes wait for the
// device as they do on a parallel port. Returns the descriptor or -1 (errno).
int openDevice(const std::string& path, int flags, bool serial) {
  if (!serial) return ::open(path.c_str(), flags, 0644);
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK);
  if (fd < 0) return -1;
  const int current = ::fcntl(fd, F_GETFL);
  if (current == -1 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) == -1) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

PrinterDeviceProbe& probe() {
  static PrinterDeviceProbe current = writableCharacterDevice;
  return current;
}

// Asks the hook what to do about errnoValue; true to try again.
bool retryAfter(int errnoValue) {
  return reportSystemError(printerErrorNumber(errnoValue), errnoValue) == ErrorAction::Retry;
}

std::string targetOf(const PrinterPort& port, const std::string& workingDirectory) {
  if (port.kind == PrinterKind::ReportFile) return hostPath(workingDirectory + std::string(kReportFileName));
  return port.devicePath;
}

}  // namespace

// The permission bits and groups are asked, not the device: opening a
// serial port to try it would already raise its modem lines.
bool writableCharacterDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && ::access(path.c_str(), W_OK) == 0;
}

const std::vector<PrinterPort>& printerPortCandidates() {
  static const std::vector<PrinterPort> list = {
      {PrinterKind::Parallel, "LPT1", "/dev/lp0"}, {PrinterKind::Parallel, "LPT2", "/dev/lp1"},
      {PrinterKind::Parallel, "LPT3", "/dev/lp2"}, {PrinterKind::Serial, "COM1", "/dev/ttyS0"},
      {PrinterKind::Serial, "COM2", "/dev/ttyS1"},
  };
  return list;
}

PrinterPort reportFilePort() { return {PrinterKind::ReportFile, std::string(kReportFileName), {}}; }

void setPrinterDeviceProbe(PrinterDeviceProbe p) { probe() = p ? std::move(p) : PrinterDeviceProbe(writableCharacterDevice); }

std::vector<PrinterPort> installedPrinterPorts() {
  std::vector<PrinterPort> ports;
  for (const auto& candidate : printerPortCandidates())
    if (probe()(candidate.devicePath)) ports.push_back(candidate);
  return ports;
}

int printerErrorNumber(int errnoValue) {
  switch (errnoValue) {
    case ETIMEDOUT:
    case EAGAIN:
    case EBUSY:
      return 24;
    case ENXIO:
    case ENODEV:
    case ENOENT:
      return 25;
    case ENOSPC:
      return 27;
    case EIO:
      return 57;
    default:
      return 0;
  }
}

PrinterChannel::~PrinterChannel() { closePrinterChannel(*this); }

void openPrinterChannel(PrinterChannel& channel, const PrinterPort& port, const std::string& workingDirectory) {
  if (port.kind == PrinterKind::PdfFiles) {
    openMemoryPrinterChannel(channel);
    return;
  }
  closePrinterChannel(channel);
  const bool toFile = port.kind == PrinterKind::ReportFile;
  channel.target = targetOf(port, workingDirectory);
  if (toFile) ensureDriveFolder(workingDirectory + std::string(kReportFileName));
  // A serial port must not become the program's controlling terminal.
  const int flags = toFile ? (O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC) : (O_WRONLY | O_NOCTTY | O_CLOEXEC);
  const bool serial = port.kind == PrinterKind::Serial;
  beginDeviceOperation();
  for (;;) {
    // A port that never answers blocks the open until a signal interrupts it.
    endIfSignalled();
    int e = injectedFault(PrinterOp::Open).value_or(0);
    if (e == 0 && channel.target.empty()) e = ENODEV;
    if (e == 0) {
      int fd = openDevice(channel.target, flags, serial);
      if (fd >= 0) {
        channel.fd = fd;
        return;
      }
      e = errno;
      if (e == EINTR) continue;
    }
    if (!retryAfter(e)) return;
  }
}

void openMemoryPrinterChannel(PrinterChannel& channel) {
  closePrinterChannel(channel);
  channel.memory.emplace();
}

void printerWrite(PrinterChannel& channel, std::string_view bytes) {
  if (channel.memory) {
    channel.memory->append(bytes);
    return;
  }
  std::size_t sent = 0;
  beginDeviceOperation();
  while (channel.isOpen() && sent < bytes.size()) {
    // A printer that stopped taking bytes blocks the write until a signal
    // interrupts it (EINTR, or a short count): an ending signal then ends the
    // program, through the normal way out, instead of waiting again.
    endIfSignalled();
    const ssize_t n = writeOnce(channel.fd, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    // A device that takes nothing without an error is not ready: a timeout.
    const int e = n == 0 ? ETIMEDOUT : errno;
    if (e == EINTR) continue;
    // Skip drops what is left of these bytes.
    if (!retryAfter(e)) return;
  }
}

void closePrinterChannel(PrinterChannel& channel) {
  if (channel.fd >= 0) ::close(channel.fd);
  channel.fd = -1;
  channel.memory.reset();
}

void injectPrinterFault(PrinterOp op, int nth, int errnoValue) { faults().push_back({op, nth, errnoValue}); }

void clearPrinterFaults() { faults().clear(); }
