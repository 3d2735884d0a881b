#pragma once
// The printer channel: a parallel or serial port opened as a character
// device, or the report file INFORMES.PRN of the working directory (opened
// for appending, so nothing printed before is lost). Bytes go out unchanged.
// A failure becomes the classic printer error number and goes to the
// device-error hook of platform/file_system.h; on Retry the bytes that did
// not reach the device are sent again, so the stream stays complete.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The item of the port menu that prints into a file of the working directory.
inline constexpr std::string_view kReportFileName = "INFORMES.PRN";

// Where the printed bytes go.
enum class PrinterKind {
  Parallel,    // LPT1 to LPT3
  Serial,      // COM1, COM2
  ReportFile,  // INFORMES.PRN of the working directory
  PdfFiles,    // a PDF file a report, made from the bytes kept in memory
};

struct PrinterPort {
  PrinterKind kind = PrinterKind::ReportFile;
  std::string name;        // "LPT1", "COM1", "INFORMES.PRN", "PDF"
  std::string devicePath;  // "/dev/lp0" for a port; empty otherwise
  friend bool operator==(const PrinterPort&, const PrinterPort&) = default;
};

// LPT1-3, then COM1-2: the order of the port menu.
const std::vector<PrinterPort>& printerPortCandidates();
PrinterPort reportFilePort();

// Tells whether a device path is a port this user can print to. The real
// probe is writableCharacterDevice; tests replace it (an empty probe
// restores it).
using PrinterDeviceProbe = std::function<bool(const std::string& devicePath)>;
void setPrinterDeviceProbe(PrinterDeviceProbe probe);
// A character device at the path that this user may open for writing (for a
// port owned by group lp or dialout: a member of that group).
bool writableCharacterDevice(const std::string& path);
// The installed ports, in candidate order.
std::vector<PrinterPort> installedPrinterPorts();

// ETIMEDOUT, EAGAIN, EBUSY -> 24; ENXIO, ENODEV, ENOENT -> 25; ENOSPC -> 27;
// EIO -> 57; 0 for any other, which goes to the hook as otherErrorNumber.
int printerErrorNumber(int errnoValue);

struct PrinterChannel {
  int fd = -1;
  std::string target;  // the device path or the host path of the file
  // A channel into memory (the virtual printer of the PDF port) keeps every
  // byte written to it here.
  std::optional<std::string> memory;
  PrinterChannel() = default;
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;
  ~PrinterChannel();
  bool isOpen() const { return fd >= 0 || memory.has_value(); }
};

// A port's device, the report file in the workingDirectory (DOS form), or
// for the PDF files memory. Stays closed when the hook skips the open.
void openPrinterChannel(PrinterChannel& channel, const PrinterPort& port, const std::string& workingDirectory);
// Opens the channel into memory, empty.
void openMemoryPrinterChannel(PrinterChannel& channel);
// Sends the bytes; a closed channel takes nothing.
void printerWrite(PrinterChannel& channel, std::string_view bytes);
void closePrinterChannel(PrinterChannel& channel);

// Fault injection for tests: the nth next call (1 = the next) of op fails
// with errnoValue, once. A failed write sends none of its bytes; errnoValue 0
// makes a write take none of them without an error (write() returning 0).
enum class PrinterOp { Open, Write };
void injectPrinterFault(PrinterOp op, int nth, int errnoValue);
void clearPrinterFaults();
