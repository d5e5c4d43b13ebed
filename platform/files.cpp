// Plain files of the working directory: game paths with '\' separators and
// any case are matched against the names on disk; writes go through a
// temporary file so that a failed write never damages the old file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// How many bytes a write may store before it fails as if the disk were full; -1 turns this off. It
// stays in force for later writes until it is set again.
int gInjectedFailureAfter = -1;

// The in-memory files of the headless host: whole files and folders by their
// folded paths (components lower-cased, joined by '/').
struct MemoryFiles {
  // While set, the reading, writing, folder-making and data-folder calls use the maps below
  // instead of the disk. ResolvePlainPath does not look at it.
  bool on = false;
  std::map<std::string, std::vector<uint8_t>> files;
  std::set<std::string> folders;
};
MemoryFiles gMemory;

// Folds only the ASCII letters, without the C library's locale, so the bytes of a UTF-8 name
// outside ASCII must match exactly.
bool SameNameIgnoringCase(const std::string& a, const char* b) {
  size_t n = a.size();
  if (std::strlen(b) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Splits a game path into its components ('\' or '/' separators; empty
// components dropped). Sets absolute for a leading separator.
std::vector<std::string> SplitPath(const char* path, bool* absolute) {
  std::vector<std::string> parts;
  *absolute = (path[0] == '/' || path[0] == '\\');
  std::string cur;
  // The closing zero is handled like a separator, so the last component is stored before the loop
  // ends. "a\.\b//c" gives a, b and c, while ".." is kept as a component.
  for (const char* p = path;; ++p) {
    if (*p == '\\' || *p == '/' || *p == '\0') {
      if (!cur.empty() && cur != ".") parts.push_back(cur);
      cur.clear();
      if (*p == '\0') break;
    } else {
      cur.push_back(*p);
    }
  }
  return parts;
}

// A game path as a key of the in-memory files; empty for a path of no
// components. Every component but the last is a folder (the parent).
std::string FoldedPath(const char* path, std::string* parent) {
  // The leading separator is not part of the key: "\Save\A.DAT" and "save/a.dat" both become
  // "save/a.dat" with the parent "save".
  bool absolute = false;
  std::vector<std::string> parts = SplitPath(path, &absolute);
  std::string key;
  if (parent) parent->clear();
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string part = parts[i];
    for (char& c : part) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // Taken before the last component is added, so it holds just the folders; for a single
    // component it is empty.
    if (i + 1 == parts.size() && parent) *parent = key;
    key += (i == 0 ? "" : "/") + part;
  }
  return key;
}

// The empty key stands for the root, which needs no entry in the set.
bool MemoryFolderExists(const std::string& key) { return key.empty() || gMemory.folders.count(key) != 0; }

// An empty dir means the working directory, so the name stays relative. The root is a case of its
// own to avoid a double slash.
std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir == "/") return "/" + name;
  return dir + "/" + name;
}

// lstat does not follow links, so a link whose target is gone still counts as a name that exists.
bool Exists(const std::string& path, struct stat* st) { return lstat(path.c_str(), st) == 0; }

// Finds name in dir: the exact name when it exists, else the first name
// (in sorted order) that differs only in case. Empty when none.
std::string FindInFolder(const std::string& dir, const std::string& name) {
  struct stat st;
  std::string exact = Join(dir, name);
  if (name == ".." || Exists(exact, &st)) return name;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::string();
  std::string best;
  while (dirent* e = readdir(d)) {
    if (SameNameIgnoringCase(name, e->d_name)) {
      // readdir gives no fixed order, so the smallest name is kept to make the choice repeatable:
      // for "save.dat", "SAVE.DAT" wins over "Save.dat" because capitals sort first.
      if (best.empty() || std::strcmp(e->d_name, best.c_str()) < 0) best = e->d_name;
    }
  }
  closedir(d);
  return best;
}

// Resolves every component but the last; the last is matched without case
// when a file of that name exists, else kept as given. For writing.
bool ResolveForWrite(const char* path, std::string* out) {
  if (!path || !*path) return false;
  bool absolute = false;
  std::vector<std::string> parts = SplitPath(path, &absolute);
  if (parts.empty()) return false;
  std::string dir = absolute ? "/" : "";
  // Parent folders must already exist; they are not created here. stat follows links, so a link to
  // a folder will do.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    std::string found = FindInFolder(dir, parts[i]);
    if (found.empty()) return false;
    dir = Join(dir, found);
    struct stat st;
    if (stat(dir.empty() ? "." : dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  }
  // Taking over the spelling on disk makes a write to "save.dat" replace an existing "SAVE.DAT"
  // instead of adding a second file beside it.
  std::string last = FindInFolder(dir, parts.back());
  if (last.empty()) last = parts.back();
  *out = Join(dir, last);
  return true;
}

// Loops because write may store fewer bytes than asked or be interrupted by a signal. Returns true
// only when the whole block was written.
bool WriteAll(int fd, const uint8_t* data, size_t bytes) {
  size_t limit = bytes;
  bool injected = false;
  // The failure applies only when the limit is below the size: with a limit of 10, a block of 100
  // bytes stores 10 and fails, while a block of 10 succeeds.
  if (gInjectedFailureAfter >= 0 && static_cast<size_t>(gInjectedFailureAfter) < bytes) {
    limit = static_cast<size_t>(gInjectedFailureAfter);
    injected = true;
  }
  size_t done = 0;
  while (done < limit) {
    ssize_t n = write(fd, data + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<size_t>(n);
  }
  if (injected) {
    errno = ENOSPC;   // the disk "filled up" here
    return false;
  }
  return true;
}

}  // namespace

void SetInjectedWriteFailure(int afterBytes) { gInjectedFailureAfter = afterBytes < 0 ? -1 : afterBytes; }

// Switching in either direction drops the stored files and folders, so each use starts empty.
void HeadlessUseMemoryFiles(int on) {
  gMemory.files.clear();
  gMemory.folders.clear();
  gMemory.on = on != 0;
}

bool MemoryFilesOn() { return gMemory.on; }

// Copies the whole file into out; out is left alone when the call returns false.
bool MemoryFileRead(const char* path, std::vector<uint8_t>& out) {
  if (!gMemory.on || !path) return false;
  auto it = gMemory.files.find(FoldedPath(path, nullptr));
  if (it == gMemory.files.end()) return false;
  out = it->second;
  return true;
}

// Every component must exist on disk, in whatever case. The result is the real spelling, and out
// is written only on success.
bool ResolvePlainPath(const char* path, char* out, int outSize) {
  if (!path || !*path || !out || outSize <= 0) return false;
  bool absolute = false;
  std::vector<std::string> parts = SplitPath(path, &absolute);
  if (parts.empty()) return false;
  std::string cur = absolute ? "/" : "";
  for (const std::string& part : parts) {
    std::string found = FindInFolder(cur, part);
    if (found.empty()) return false;
    cur = Join(cur, found);
  }
  struct stat st;
  if (stat(cur.c_str(), &st) != 0) return false;
  // The extra byte is for the closing zero; a path that does not fit fails rather than being cut.
  if (cur.size() + 1 > static_cast<size_t>(outSize)) return false;
  std::memcpy(out, cur.c_str(), cur.size() + 1);
  return true;
}

// Returns the number of bytes read, which is below maxBytes for a shorter file; a longer file is
// cut at maxBytes. A null buffer is accepted when maxBytes is 0.
int ReadPlainFile(const char* path, void* buffer, int maxBytes) {
  if (maxBytes < 0 || (!buffer && maxBytes > 0)) return -1;
  if (gMemory.on) {
    if (!path) return -1;
    auto it = gMemory.files.find(FoldedPath(path, nullptr));
    if (it == gMemory.files.end()) return -1;
    const size_t n = std::min(it->second.size(), static_cast<size_t>(maxBytes));
    if (n > 0) std::memcpy(buffer, it->second.data(), n);
    return static_cast<int>(n);
  }
  char real[PATH_MAX];
  if (!ResolvePlainPath(path, real, sizeof real)) return -1;
  int fd = open(real, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  // Opening a folder for reading can succeed, so the type is checked on the open descriptor before
  // any read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  int done = 0;
  uint8_t* dst = static_cast<uint8_t*>(buffer);
  while (done < maxBytes) {
    ssize_t n = read(fd, dst + done, static_cast<size_t>(maxBytes - done));
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return -1;
    }
    if (n == 0) break;
    done += static_cast<int>(n);
  }
  close(fd);
  return done;
}

int WritePlainFile(const char* path, const void* data, int bytes) {
  if (bytes < 0 || (!data && bytes > 0)) return -1;
  if (gMemory.on) {
    if (!path) return -1;
    std::string parent;
    const std::string key = FoldedPath(path, &parent);
    // Refuses a path without components, a missing parent folder and a name that is already a
    // folder.
    if (key.empty() || !MemoryFolderExists(parent) || gMemory.folders.count(key)) return -1;
    // Like a full disk: the old file stays as it was.
    if (gInjectedFailureAfter >= 0 && gInjectedFailureAfter < bytes) return -1;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    gMemory.files[key].assign(p, p + bytes);
    return 0;
  }
  std::string target;
  if (!ResolveForWrite(path, &target)) return -1;
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return -1;
  // The temporary file lies in the target's own folder, so rename stays within one file system and
  // swaps the new file in as one step.
  std::string tmp = target + ".tmp";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(data), static_cast<size_t>(bytes));
  // The data must reach the disk before the rename, or a crash could leave the final name on a
  // file with missing contents.
  if (ok && fsync(fd) != 0) ok = false;
  // close can report a late write error, so its result counts too. It runs even after an earlier
  // failure, to release the descriptor.
  if (close(fd) != 0) ok = false;
  if (ok && rename(tmp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    unlink(tmp.c_str());
    return -1;
  }
  // Make the rename itself durable; a failure here leaves a complete file.
  size_t slash = target.rfind('/');
  // The folder that holds the target: "a.dat" gives ".", "/a.dat" gives "/" and "save/a.dat" gives
  // "save".
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  int dfd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return 0;
}

// Creates the missing folders along the whole path; a folder that is already there counts as
// success.
int MakeFolder(const char* path) {
  if (!path || !*path) return -1;
  if (gMemory.on) {
    bool absolute = false;
    std::vector<std::string> parts = SplitPath(path, &absolute);
    if (parts.empty()) return -1;
    std::string prefix;
    for (const std::string& part : parts) {
      // Walks the growing prefixes, so "a\b" records "a" and then "a/b". A file on the way stops
      // the call, and the prefixes recorded before it stay.
      prefix += (prefix.empty() ? "" : "/") + part;
      const std::string key = FoldedPath(prefix.c_str(), nullptr);
      if (gMemory.files.count(key)) return -1;
      gMemory.folders.insert(key);
    }
    return 0;
  }
  bool absolute = false;
  std::vector<std::string> parts = SplitPath(path, &absolute);
  if (parts.empty()) return -1;
  std::string cur = absolute ? "/" : "";
  for (const std::string& part : parts) {
    std::string found = FindInFolder(cur, part);
    if (found.empty()) {
      std::string made = Join(cur, part);
      // EEXIST is accepted because the folder may have appeared since the search; the stat below
      // then makes sure that it is a folder.
      if (mkdir(made.c_str(), 0755) != 0 && errno != EEXIST) return -1;
      found = part;
    }
    cur = Join(cur, found);
    struct stat st;
    if (stat(cur.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  }
  return 0;
}

// Returns 1 when the data is there either as a folder or as an archive beside it: with the
// extension "dat", "data" is also found as "data.dat".
int CheckDataFolder(const char* name) {
  if (!name || !*name) return 0;
  if (gMemory.on) {
    const std::string archive = std::string(name) + "." + GetPlatformSettings()->archiveExt;
    return (gMemory.folders.count(FoldedPath(name, nullptr)) ||
            gMemory.files.count(FoldedPath(archive.c_str(), nullptr)))
               ? 1
               : 0;
  }
  char real[PATH_MAX];
  struct stat st;
  if (ResolvePlainPath(name, real, sizeof real) && stat(real, &st) == 0 && S_ISDIR(st.st_mode)) return 1;
  std::string archive = std::string(name) + "." + GetPlatformSettings()->archiveExt;
  if (ResolvePlainPath(archive.c_str(), real, sizeof real) && stat(real, &st) == 0 && S_ISREG(st.st_mode)) return 1;
  return 0;
}

// Asks the system even when the in-memory files are on. A buffer too small for the path gives -1
// and an empty string.
int GetWorkingFolder(char* out, int size) {
  if (!out || size <= 0) return -1;
  if (!getcwd(out, static_cast<size_t>(size))) {
    out[0] = '\0';
    return -1;
  }
  return 0;
}

int ReportError(const char* text) {
  if (!text) return -1;
  std::fputs(text, stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
  return 0;
}
