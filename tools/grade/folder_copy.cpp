/*
 * Vets the places the user names for the new folder and the table, and builds that folder beside
 * its final place. A caller takes the refusals first, then makes a ScratchFolder, fills it through
 * copyFolderFiles and calls publish last. The checks, the scratch name and the final rename
 * resolve the typed path through the same targetOf, so they agree on one target.
 */
#include "tools/grade/folder_copy.h"

#include <filesystem>
#include <random>

#include "tools/cli/typed_values.h"
#include "platform/folder_lock.h"

namespace fs = std::filesystem;

namespace {

// The folder as an absolute path without a trailing separator.
fs::path targetOf(const std::string& into) {
  fs::path target = fs::weakly_canonical(fs::absolute(into));
  // With "work/new/" the last component can come out empty; dropping it makes the later
  // parent_path() name "work" and not "work/new".
  if (target.filename().empty()) target = target.parent_path();
  return target;
}

// Compared component by component, so /a/bc is not inside /a/b as a text prefix would have it. A
// folder counts as inside itself.
bool inside(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin();
  for (auto i = inner.begin(); o != outer.end(); ++i, ++o)
    if (i == inner.end() || *i != *o) return false;
  return true;
}

}  // namespace

std::optional<std::string> intoRefusal(const std::string& directory, const std::string& into) {
  std::error_code error;
  const fs::path target = targetOf(into);
  if (inside(target, fs::canonical(directory, error)))
    return "--into: the folder " + quotedText(into) + " lies inside " + quotedText(directory) + ", which is never written";
  if (fs::exists(fs::symlink_status(target, error))) {
    if (!fs::is_directory(fs::symlink_status(target, error)))
      return "--into: " + quotedText(into) + " exists and is not a folder";
    if (!fs::is_empty(target, error)) return "--into: the folder " + quotedText(into) + " exists and is not empty";
  }
  // Only the last component is ever created, by a rename within this parent, so the parent must
  // already stand.
  if (!fs::is_directory(target.parent_path(), error))
    return "--into: the folder " + quotedText(target.parent_path().string()) + " does not exist";
  return std::nullopt;
}

std::optional<std::string> csvRefusal(const std::string& directory, const std::string& csv) {
  std::error_code error;
  if (inside(targetOf(csv), fs::canonical(directory, error)))
    return "--csv: the file " + quotedText(csv) + " lies inside " + quotedText(directory) + ", which is never written";
  return std::nullopt;
}

ScratchFolder::ScratchFolder(const std::string& into) {
  const fs::path target = targetOf(into);
  std::random_device random;
  for (;;) {
    // For /work/new this gives a name like /work/.new.grade-123456789. Sharing the parent lets
    // publish rename the folder instead of copying it.
    const fs::path scratch = target.parent_path() / ("." + target.filename().string() + ".grade-" +
                                                     std::to_string(random() % 1000000000u));
    // False means the name was already a folder: another number is drawn, and a folder that is not
    // ours is never adopted. Other failures throw.
    if (fs::create_directory(scratch)) {
      path = scratch.string();
      return;
    }
  }
}

ScratchFolder::~ScratchFolder() {
  if (published) return;
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing while another exception may be
  // unwinding.
  fs::remove_all(path, ignored);
}

void ScratchFolder::publish(const std::string& into) {
  fs::rename(path, targetOf(into));
  // Set only after the rename succeeded: if it throws, the destructor still removes the scratch
  // folder.
  published = true;
}

void copyFolderFiles(const std::string& directory, const std::string& scratch) {
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    // The lock file names DIR's holder, not the new folder's.
    if (entry.is_regular_file() && entry.path().filename() != kFolderLockFile)
      fs::copy_file(entry.path(), fs::path(scratch) / entry.path().filename());
}
