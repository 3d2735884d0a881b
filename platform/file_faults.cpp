/*
 * Makes chosen calls of a file operation fail with a planned errno. injectFault queues a fault
 * against a future call number; takeInjectedFault counts each call and hands a matching fault over
 * once. Counts and faults share one process-wide table.
 */
#include "platform/file_faults.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

struct Fault {
  FileOp op;
  std::uint64_t call;  // the call number of op that fails
  int errnoValue;
  std::size_t afterBytes;
};

// MakeDirectory must stay the last enumerator, or slot() would index past calls.
constexpr std::size_t kOpCount = static_cast<std::size_t>(FileOp::MakeDirectory) + 1;

struct FaultTable {
  std::array<std::uint64_t, kOpCount> calls{};  // calls of each op so far
  std::vector<Fault> faults;
};

FaultTable& table() {
  static FaultTable t;
  return t;
}

std::size_t slot(FileOp op) { return static_cast<std::size_t>(op); }

}  // namespace

void injectFault(FileOp op, int nth, int errnoValue, std::size_t afterBytes) {
  FaultTable& t = table();
  // After 4 calls, nth 1 or less hits the 5th and nth 3 the 7th.
  std::uint64_t ahead = nth < 1 ? 1 : static_cast<std::uint64_t>(nth);
  t.faults.push_back({op, t.calls[slot(op)] + ahead, errnoValue, afterBytes});
}

// The call counts stay, so later faults still number from them.
void clearFaults() { table().faults.clear(); }

bool faultsWaiting() { return !table().faults.empty(); }

namespace {
// A depth, not a flag, so that BookkeepingWrite objects can nest.
int& bookkeeping() {
  static int depth = 0;
  return depth;
}
}  // namespace

BookkeepingWrite::BookkeepingWrite() { ++bookkeeping(); }
BookkeepingWrite::~BookkeepingWrite() { --bookkeeping(); }

InjectedFault takeInjectedFault(FileOp op) {
  // Bookkeeping calls are not counted, so they cannot shift a planned fault.
  if (bookkeeping() > 0) return {};
  FaultTable& t = table();
  std::uint64_t call = ++t.calls[slot(op)];
  auto it = std::find_if(t.faults.begin(), t.faults.end(),
                         [&](const Fault& f) { return f.op == op && f.call == call; });
  if (it == t.faults.end()) return {};
  const InjectedFault fault{it->errnoValue, it->afterBytes};
  t.faults.erase(it);
  // A second fault aimed at the same call could never fire; drop it too.
  std::erase_if(t.faults, [&](const Fault& f) { return f.op == op && f.call <= call; });
  return fault;
}

void reportNeverOpened(FileOperation operation, int openErrno) {
  beginDeviceOperation();
  setCurrentFileOperation(std::move(operation));
  reportSystemError(0, openErrno);
}
