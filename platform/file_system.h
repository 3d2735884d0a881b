#pragma once
// Every file operation of the program. Paths are the DOS form the user typed
// (C:\OBRAS\PLATFORM.DAT); drives.h maps them under the start directory. A
// failure becomes the classic PC error number and goes to the installed
// device-error hook at the point of failure: Retry runs the operation again,
// Skip makes it a no-operation, and the hook may also throw RestartAtMainMenu
// or EndProgram (platform/unwind.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

enum class ErrorAction { Retry, Skip };

// number: the classic error number (61 disk full, 71 not ready, ...), or
// otherErrorNumber(errno) for an error without one of its own; description:
// one line, the system's text for the errno (UTF-8).
using DeviceErrorHook = std::function<ErrorAction(int number, const std::string& description)>;
// An empty hook puts back the default, which throws EndProgram (status 1,
// "ERROR <number> <description>"): with nobody to ask, nothing is skipped.
void installDeviceErrorHook(DeviceErrorHook hook);

// Errors without a classic number are reported as 1000 + errno, so that a raw
// errno (EFBIG is 27, EOVERFLOW 75) is never taken for a classic number.
inline constexpr int kOtherErrorBase = 1000;
inline int otherErrorNumber(int errnoValue) { return kOtherErrorBase + errnoValue; }
// Hands a failure of a device outside this layer (the printer channel) to the
// installed hook and returns its answer; defined beside the hook.
ErrorAction reportDeviceError(int number, const std::string& description);
// The same for a failed system call: classicNumber, or otherErrorNumber(errnoValue)
// when it is 0, with the system's text for the errno.
ErrorAction reportSystemError(int classicNumber, int errnoValue);
// "ERROR <number> <description>" in CP850: the line a device error ends the
// program with, on the screen and on standard error.
std::string deviceErrorLine(int number, const std::string& description);

// Operations are numbered so that the hook can tell a failure that repeats
// from a new one: the file layer and the printer channel take the next number
// as an operation begins, and its retries keep it.
void beginDeviceOperation();
// The number of the operation in progress (or of the last one).
std::uint64_t deviceOperationSerial();

enum class FileOp { Open, Length, Read, Write, Flush, Close, Delete, Rename, MakeDirectory };

// The file operation a hook is called about: what was being done, to which
// file (a path of this machine) and, for a rename, to which name.
struct FileOperation {
  FileOp op = FileOp::Open;
  std::string path{};
  std::string target{};
};
// The last file operation begun by the file layer.
const FileOperation& currentFileOperation();
void setCurrentFileOperation(FileOperation operation);
// "opening", "reading", "writing", "renaming" ...: the operation in a message.
const char* fileOperationVerb(FileOp op);
// "opening /x/PLATFORM.DAT", "renaming /x/A.tmp to /x/A": the operation and its file.
std::string fileOperationText(const FileOperation& operation);

// A process that only reads its data files (a tool that reads a working
// directory) opens every file read-only and creates none, so that it works on
// a read-only folder and never leaves an empty file where one was missing.
void setFilesReadOnly(bool readOnly);

// The table from errno to error number for disk operations; 0 = no number of
// its own ("other").
int diskErrorNumber(FileOp op, int errnoValue);

// One file open for reading and writing at byte offsets; closes itself.
struct RandomFile {
  int fd = -1;
  std::string dosPath;
  std::string hostPath;  // the same on this machine, for messages
  // The errno of an open the error hook skipped, 0 otherwise: an operation
  // on the file then reports that cause (as an error without a number of its
  // own) instead of a bad descriptor.
  int openError = 0;
  RandomFile() = default;
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;
  RandomFile(RandomFile&& other) noexcept;
  RandomFile& operator=(RandomFile&& other) noexcept;
  ~RandomFile();
  bool isOpen() const { return fd >= 0; }
};

// Opens (creating it empty if missing). false when the error hook skipped it.
// A symbolic link at dosPath is refused (scratch_file.h), never opened through.
bool openRandomFile(RandomFile& file, const std::string& dosPath);
// Creates the new empty copy of besideDosPath beside it under a private
// scratch name (scratch_file.h) and opens it; file.dosPath names it. false
// when the hook skipped it.
bool openScratchRandomFile(RandomFile& file, const std::string& besideDosPath);
std::uint64_t fileLength(RandomFile& file);
// Reads up to n bytes at offset; returns the bytes read (short at the end of
// the file, 0 when skipped).
std::size_t readAt(RandomFile& file, std::uint64_t offset, void* buffer, std::size_t n);
// Both return false when the hook skipped them: the bytes are not (surely) on disk.
bool writeAt(RandomFile& file, std::uint64_t offset, const void* buffer, std::size_t n);
bool flushFile(RandomFile& file);
// The descriptor is released even when close reports an error, so a retry
// after a real failure has nothing left to do. false when the hook skipped it.
bool closeFile(RandomFile& file);
void deleteFile(const std::string& dosPath);
void renameFile(const std::string& fromDosPath, const std::string& toDosPath);
void makeDirectory(const std::string& dosPath);
// Removes a scratch file that is no longer wanted, if it is there; never
// reports (a destructor's clean-up).
void discardFileQuietly(const std::string& dosPath);
// Never reports: a path that cannot be looked at does not exist.
bool fileExists(const std::string& dosPath);

// Fault injection for tests: the nth next call (1 = the next) of op fails with
// errnoValue before it touches the disk; each injected fault fires once. Every
// attempt counts as a call, so the retry of a failed call is the next one.
// With afterBytes, a write puts that many of its bytes on disk first and then
// fails: a write cut short, as by a kill or a disk filling up half way.
void injectFault(FileOp op, int nth, int errnoValue, std::size_t afterBytes = 0);
// While one lives, the folder's own bookkeeping (its state file) is written:
// those calls are not counted for injected faults, which stay aimed at the
// data files' operations. Real failures are reported as ever.
struct BookkeepingWrite {
  BookkeepingWrite();
  ~BookkeepingWrite();
  BookkeepingWrite(const BookkeepingWrite&) = delete;
  BookkeepingWrite& operator=(const BookkeepingWrite&) = delete;
};
void clearFaults();
