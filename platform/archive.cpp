// The archive-aware asset reader and the archive format (see archive.h).
// "folder\name" is read from the archive "folder.<ext>" of the working
// directory when that archive holds it, else from the plain file.
#include "platform/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/internal.h"
#include "platform/platform.h"

#ifndef QV_DEFAULT_ARCHIVE_KEY
// Takes effect only when the build has not defined the macro, so a build setting wins.
#define QV_DEFAULT_ARCHIVE_KEY "QVT"
#endif

namespace {

// Four plain characters with no terminator, so each use passes the length 4 explicitly.
const uint8_t kMagic[4] = {'Q', 'V', 'A', 'R'};

// Reads byte by byte, so host byte order and alignment of p do not matter: 18 00 00 00 (hex) gives
// 24. The caller must ensure four readable bytes.
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}


// Falls back to the build's key when the setting is malformed. The result may point into the
// settings, so LoadArchive copies it into its cache entry.
const char* CurrentKey() {
  const char* k = GetPlatformSettings()->archiveKey;
  return ArchiveKeyValid(k) ? k : ArchiveDefaultKey();
}

// ---------------------------------------------------------------- reading archives from disk

struct CachedArchive {
  // Path, key, device, inode, size and time together identify a parsed table; a difference in any
  // of them makes LoadArchive parse again.
  std::string path;
  std::string key;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  // Failed parses are cached too, so a damaged archive is not parsed again for every asset asked
  // of it.
  bool valid = false;
  std::vector<ArchiveEntry> entries;
};

// Holding pointers lets entries be reordered without moving the tables. A pointer from LoadArchive
// lasts until its entry is evicted or ArchiveForgetCache runs.
std::vector<std::unique_ptr<CachedArchive>> gCache;   // most recent first
constexpr size_t kCacheSize = 8;

// Succeeds only when the whole range was read; pread may return less than asked, so the loop
// continues from what is done.
bool ReadAt(int fd, uint8_t* dst, size_t bytes, uint64_t offset) {
  size_t done = 0;
  while (done < bytes) {
    ssize_t n = pread(fd, dst + done, bytes - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The file ended before the range did, for example because it was cut short after its size was
    // taken. Without this exit the loop would not end.
    if (n == 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The parsed table of the archive at path (nullptr when it cannot be read;
// an entry with valid = false when it is damaged or keyed differently).
CachedArchive* LoadArchive(const std::string& path, int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const char* key = CurrentKey();
  // One integer in nanoseconds, so two writes within a second can still differ: 2 s and 5 ns
  // become 2000000005.
  int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  for (size_t i = 0; i < gCache.size(); ++i) {
    CachedArchive* c = gCache[i].get();
    // The key is part of the match because the same file gives a valid table under one key and
    // none under another.
    if (c->path == path && c->key == key && c->dev == st.st_dev && c->ino == st.st_ino && c->size == st.st_size &&
        c->mtimeNs == mtime) {
      // Moves the hit to the front and keeps the order of the others: with i = 2, A B C D becomes
      // C A B D.
      if (i != 0) std::rotate(gCache.begin(), gCache.begin() + static_cast<long>(i), gCache.begin() + static_cast<long>(i) + 1);
      return gCache[0].get();
    }
  }
  auto c = std::make_unique<CachedArchive>();
  c->path = path;
  c->key = key;
  c->dev = st.st_dev;
  c->ino = st.st_ino;
  c->size = st.st_size;
  c->mtimeNs = mtime;
  uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  // Also keeps the subtraction below from wrapping around.
  if (fileSize >= static_cast<uint64_t>(kArchiveHeaderSize)) {
    uint8_t header[kArchiveHeaderSize];
    if (ReadAt(fd, header, sizeof header, 0)) {
      uint64_t tableSize = Get32(header + 12);
      // The size comes from a header not yet checked by CRC, so it is bounded by the file before
      // memory is allocated for it.
      if (tableSize <= fileSize - kArchiveHeaderSize) {
        std::vector<uint8_t> head(static_cast<size_t>(kArchiveHeaderSize + tableSize));
        if (ReadAt(fd, head.data(), head.size(), 0)) {
          // Only the header and table are in memory, but the full file size is passed so that
          // member bounds are checked against the real end.
          c->valid = ArchiveParseTable(head.data(), head.size(), fileSize, key, c->entries);
        }
      }
    }
  }
  if (!c->valid) c->entries.clear();
  gCache.insert(gCache.begin(), std::move(c));
  // The new entry is at the front, so the one dropped is the least recently used.
  if (gCache.size() > kCacheSize) gCache.pop_back();
  return gCache[0].get();
}

// Splits "folder\rest" into the folder and the rest; false without a folder.
bool SplitAssetPath(const char* path, std::string* folder, std::string* rest) {
  // "\image\a\b.png" gives folder "image" and rest "a\b.png". Only the first separator after the
  // folder splits; the folder keeps its letter case.
  const char* p = path;
  while (*p == '\\' || *p == '/') ++p;
  const char* sep = p;
  while (*sep && *sep != '\\' && *sep != '/') ++sep;
  if (*sep == '\0' || sep == p) return false;
  folder->assign(p, static_cast<size_t>(sep - p));
  rest->assign(sep + 1);
  // A rest made of separators alone folds to nothing and names no member.
  return !ArchiveFoldName(*rest).empty();
}

// Reads a member from the archive named after the path's folder. False when
// there is no such archive or it does not hold a sound copy of the member.
bool ReadFromArchive(const char* path, std::vector<uint8_t>& out) {
  std::string folder, rest;
  if (!SplitAssetPath(path, &folder, &rest)) return false;
  // Without this test "./a.png" would look for an archive called "..dat" when the extension is
  // "dat".
  if (folder == "." || folder == "..") return false;
  std::string archiveName = folder + "." + GetPlatformSettings()->archiveExt;
  // With memory files on, the table is parsed on each call without the cache, and a failure
  // returns without trying an archive on disk.
  if (MemoryFilesOn()) {
    std::vector<uint8_t> image;
    std::vector<ArchiveEntry> entries;
    const char* key = CurrentKey();
    if (!MemoryFileRead(archiveName.c_str(), image)) return false;
    if (!ArchiveParseTable(image.data(), image.size(), image.size(), key, entries)) return false;
    const int index = ArchiveFindEntry(entries, ArchiveFoldName(rest));
    return index >= 0 && ArchiveExtractFromMemory(image.data(), image.size(), entries[static_cast<size_t>(index)],
                                                  key, out);
  }
  char real[PATH_MAX];
  if (!ResolvePlainPath(archiveName.c_str(), real, sizeof real)) return false;
  int fd = open(real, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = false;
  // The table and the member are read through the same descriptor, so they come from one file even
  // if the path is replaced meanwhile.
  CachedArchive* a = LoadArchive(real, fd);
  if (a && a->valid) {
    int index = ArchiveFindEntry(a->entries, ArchiveFoldName(rest));
    if (index >= 0) {
      const ArchiveEntry& e = a->entries[static_cast<size_t>(index)];
      // ArchiveParseTable has already bounded the size by the file's length and INT_MAX.
      std::vector<uint8_t> bytes(e.size);
      if (ReadAt(fd, bytes.data(), bytes.size(), e.offset)) {
        ArchiveScramble(bytes.data(), bytes.size(), a->key.c_str(), e.offset);
        // The stored CRC is of the plain bytes, so it can be compared only after descrambling. On
        // a mismatch out stays untouched and the caller can try the plain file.
        if (ArchiveCrc32(bytes.data(), bytes.size()) == e.crc) {
          out.swap(bytes);
          ok = true;
        }
      }
    }
  }
  close(fd);
  return ok;
}

// Use out only after a true result: a failed disk read can leave it resized or partly overwritten.
bool ReadWholePlain(const char* path, std::vector<uint8_t>& out) {
  if (MemoryFilesOn()) return MemoryFileRead(path, out);
  char real[PATH_MAX];
  if (!ResolvePlainPath(path, real, sizeof real)) return false;
  int fd = open(real, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Lengths are handed out as int by ArchiveSize, hence the INT_MAX limit.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > INT_MAX) {
    close(fd);
    return false;
  }
  // Read straight into the buffer, sized from the file's length with a byte
  // to spare (so the end shows without growing it); a file that grew since
  // is still read whole, up to the limit.
  constexpr size_t kLimit = static_cast<size_t>(INT_MAX);
  // out's storage is reused: a caller reading file after file into one
  // buffer allocates (and clears) it only when a file is larger than any before.
  std::vector<uint8_t>& bytes = out;
  // Only grows here; the final resize sets the true length. A 100-byte file read into an empty
  // buffer gets 101 bytes.
  if (bytes.size() < static_cast<size_t>(st.st_size) + 1) bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    // A full buffer does not prove the end of the file; only a read returning 0 does, and that
    // needs room left to read into.
    if (got == bytes.size()) {
      if (got > kLimit) {
        close(fd);
        return false;
      }
      // At least doubles or adds 64 KiB: a full 101-byte buffer grows to 65637. The cap of one
      // byte over the limit lets an oversized file show itself.
      bytes.resize(std::min(std::max(got * 2, got + 65536), kLimit + 1));
    }
    ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      close(fd);
      return false;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
    if (got > kLimit) {
      close(fd);
      return false;
    }
  }
  // Cuts the spare byte and anything left over from the buffer's earlier contents.
  bytes.resize(got);
  close(fd);
  return true;
}

// ---------------------------------------------------------------- open files

struct OpenFile {
  std::vector<uint8_t> bytes;
  // Stays at or below bytes.size(); the subtraction in ArchiveRead depends on it.
  size_t pos = 0;
};

// Map elements do not move, so a pointer from FindOpen stays good until that handle is closed.
std::map<int, OpenFile> gOpenFiles;
// Starts at 1 because ArchiveOpen returns 0 for failure. Numbers are not reused, so a closed
// handle finds nothing.
int gNextHandle = 1;

OpenFile* FindOpen(int handle) {
  auto it = gOpenFiles.find(handle);
  return it == gOpenFiles.end() ? nullptr : &it->second;
}

}  // namespace

// ---------------------------------------------------------------- format

uint32_t ArchiveCrc32(const uint8_t* data, size_t size) {
  // Filled on the first call: entry i is the result of running byte value i through eight bit
  // steps, which lets the loop below take a byte at a time. Empty input gives 0.
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
      table[i] = c;
    }
    ready = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// XOR undoes itself, so the same call scrambles and descrambles. The keystream begins at the start
// of the region: a member must be passed from its first byte, with its own file offset, or the
// result is wrong.
void ArchiveScramble(uint8_t* data, size_t size, const char* key, uint32_t offset) {
  uint32_t h = 2166136261u;
  for (const char* p = key; p && *p; ++p) {
    h ^= static_cast<uint8_t>(*p);
    h *= 16777619u;
  }
  // Mixing in the offset gives members with equal contents different keystreams. The
  // multiplications wrap at 32 bits, which the format relies on.
  uint32_t x = h ^ (offset * 0x9E3779B9u);
  x ^= x >> 16;
  x *= 0x85EBCA6Bu;
  x ^= x >> 13;
  x *= 0xC2B2AE35u;
  x ^= x >> 16;
  // From a zero state the shifts below yield zero forever, which would leave the data unscrambled.
  if (x == 0) x = 0x6D2B79F5u;
  for (size_t i = 0; i < size; i += 4) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The last step may be used in part: for 6 bytes, the first step covers four and the second
    // gives its two lowest bytes.
    for (size_t b = 0; b < 4 && i + b < size; ++b) data[i + b] ^= static_cast<uint8_t>(x >> (8 * b));
  }
}

// "\Sub\\A.PNG\" becomes "sub/a.png". Folding a folded name changes nothing, which
// ArchiveParseTable uses to check stored names.
std::string ArchiveFoldName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (char ch : name) {
    char c = ch == '\\' ? '/' : ch;
    // Plain ASCII range, independent of the locale; bytes of multi-byte characters pass unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '/' && (out.empty() || out.back() == '/')) continue;
    out.push_back(c);
  }
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// A malformed build setting falls back to the literal, so the result passes ArchiveKeyValid either
// way.
const char* ArchiveDefaultKey() { return ArchiveKeyValid(QV_DEFAULT_ARCHIVE_KEY) ? QV_DEFAULT_ARCHIVE_KEY : "QVT"; }

bool ArchiveKeyValid(const char* key) {
  if (!key) return false;
  // Stops at the first character that is not a capital, the terminator included, so a short string
  // is not read past its end.
  for (int i = 0; i < 3; ++i) {
    if (key[i] < 'A' || key[i] > 'Z') return false;
  }
  return key[3] == '\0';
}

// On false, out is left as it was; it is swapped in only once the image is complete.
bool ArchiveBuild(const std::vector<ArchiveMember>& members, const char* key, std::vector<uint8_t>& out) {
  if (!ArchiveKeyValid(key)) return false;
  // Points at the members' bytes instead of copying them.
  std::vector<std::pair<std::string, const std::vector<uint8_t>*>> sorted;
  sorted.reserve(members.size());
  for (const ArchiveMember& m : members) {
    std::string folded = ArchiveFoldName(m.name);
    if (folded.empty() || folded.size() > static_cast<size_t>(kArchiveMaxName)) return false;
    // ArchiveParseTable refuses names with an embedded zero, so none may be written.
    if (folded.find('\0') != std::string::npos) return false;
    sorted.emplace_back(folded, &m.bytes);
  }
  // ArchiveFindEntry searches by halving and ArchiveParseTable insists on this order. It also puts
  // equal names side by side for the check below, such as "A.png" and "a.png".
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 1; i < sorted.size(); ++i) {
    if (sorted[i].first == sorted[i - 1].first) return false;
  }
  // For "a.png" and "b.png" of 10 bytes each the table takes 2 * (14 + 5) = 38 bytes, the data
  // starts at 62 and the total is 82.
  uint64_t tableSize = 0;
  for (const auto& s : sorted) tableSize += kArchiveEntryFixedSize + s.first.size();
  uint64_t total = kArchiveHeaderSize + tableSize;
  for (const auto& s : sorted) total += s.second->size();
  // Offsets and sizes are stored in 32 bits; the sums are kept in 64 so that this test sees the
  // true total.
  if (total > 0xFFFFFFFFull || sorted.size() > 0xFFFFFFFFull) return false;

  std::vector<uint8_t> table;
  table.reserve(static_cast<size_t>(tableSize));
  uint64_t offset = kArchiveHeaderSize + tableSize;
  for (const auto& s : sorted) {
    Put32(table, static_cast<uint32_t>(offset));
    Put32(table, static_cast<uint32_t>(s.second->size()));
    Put32(table, ArchiveCrc32(s.second->data(), s.second->size()));
    table.push_back(static_cast<uint8_t>(s.first.size() & 0xFF));
    table.push_back(static_cast<uint8_t>(s.first.size() >> 8));
    table.insert(table.end(), s.first.begin(), s.first.end());
    offset += s.second->size();
  }
  std::vector<uint8_t> image;
  image.reserve(static_cast<size_t>(total));
  image.insert(image.end(), kMagic, kMagic + 4);
  Put32(image, kArchiveVersion);
  Put32(image, static_cast<uint32_t>(sorted.size()));
  Put32(image, static_cast<uint32_t>(tableSize));
  // Must be taken before the table is scrambled below, since the reader compares it after
  // descrambling.
  Put32(image, ArchiveCrc32(table.data(), table.size()));
  // The image holds exactly the 20 bytes this CRC covers at this point, so it has to be the last
  // header field written.
  Put32(image, ArchiveCrc32(image.data(), 20));
  ArchiveScramble(table.data(), table.size(), key, kArchiveHeaderSize);
  image.insert(image.end(), table.begin(), table.end());
  for (const auto& s : sorted) {
    // Equals the offset recorded in the table, so the reader derives the same keystream.
    size_t at = image.size();
    image.insert(image.end(), s.second->begin(), s.second->end());
    ArchiveScramble(image.data() + at, s.second->size(), key, static_cast<uint32_t>(at));
  }
  out.swap(image);
  return true;
}

bool ArchiveParseTable(const uint8_t* data, size_t available, uint64_t fileSize, const char* key,
                       std::vector<ArchiveEntry>& entries) {
  // Cleared first, so that a failed parse leaves no old entries behind.
  entries.clear();
  if (!data || !ArchiveKeyValid(key)) return false;
  if (available < static_cast<size_t>(kArchiveHeaderSize) || fileSize < static_cast<uint64_t>(kArchiveHeaderSize)) return false;
  if (available > fileSize) return false;
  if (std::memcmp(data, kMagic, 4) != 0) return false;
  if (Get32(data + 4) != kArchiveVersion) return false;
  // The header is not scrambled, so this passes with a wrong key as well; that shows at the
  // table's CRC.
  if (Get32(data + 20) != ArchiveCrc32(data, 20)) return false;
  uint64_t count = Get32(data + 8);
  uint64_t tableSize = Get32(data + 12);
  uint32_t tableCrc = Get32(data + 16);
  if (tableSize > fileSize - kArchiveHeaderSize) return false;
  if (tableSize > available - kArchiveHeaderSize) return false;
  // Bounds the count before memory is reserved for it: a 38-byte table can hold at most 38 / 14 =
  // 2 entries.
  if (count > tableSize / kArchiveEntryFixedSize) return false;
  // Copied because descrambling works in place and the input is const.
  std::vector<uint8_t> table(data + kArchiveHeaderSize, data + kArchiveHeaderSize + tableSize);
  ArchiveScramble(table.data(), table.size(), key, kArchiveHeaderSize);
  if (ArchiveCrc32(table.data(), table.size()) != tableCrc) return false;

  uint64_t dataStart = kArchiveHeaderSize + tableSize;
  std::vector<ArchiveEntry> parsed;
  parsed.reserve(static_cast<size_t>(count));
  size_t pos = 0;
  for (uint64_t i = 0; i < count; ++i) {
    // pos does not pass the table's size, so the subtraction cannot wrap.
    if (table.size() - pos < static_cast<size_t>(kArchiveEntryFixedSize)) return false;
    ArchiveEntry e;
    e.offset = Get32(&table[pos]);
    e.size = Get32(&table[pos + 4]);
    e.crc = Get32(&table[pos + 8]);
    size_t nameLength = static_cast<size_t>(table[pos + 12]) | (static_cast<size_t>(table[pos + 13]) << 8);
    pos += kArchiveEntryFixedSize;
    if (nameLength == 0 || nameLength > static_cast<size_t>(kArchiveMaxName)) return false;
    if (table.size() - pos < nameLength) return false;
    e.name.assign(reinterpret_cast<const char*>(&table[pos]), nameLength);
    pos += nameLength;
    // Lookups use folded names, so an entry stored in another form could not be found.
    if (e.name.find('\0') != std::string::npos || ArchiveFoldName(e.name) != e.name) return false;
    // Strictly ascending, which rules out duplicates as well as disorder.
    if (!parsed.empty() && !(parsed.back().name < e.name)) return false;
    if (e.offset < dataStart) return false;
    // Widened to 64 bits, since an offset near 4 GiB plus a size would wrap in 32 and pass.
    if (static_cast<uint64_t>(e.offset) + e.size > fileSize) return false;
    if (e.size > static_cast<uint32_t>(INT_MAX)) return false;
    parsed.push_back(std::move(e));
  }
  // Bytes left over mean that the count and the table size disagree.
  if (pos != table.size()) return false;
  entries.swap(parsed);
  return true;
}

// Expects a table in the order ArchiveParseTable enforces and a name from ArchiveFoldName.
int ArchiveFindEntry(const std::vector<ArchiveEntry>& entries, const std::string& folded) {
  auto it = std::lower_bound(entries.begin(), entries.end(), folded,
                             [](const ArchiveEntry& e, const std::string& n) { return e.name < n; });
  // The search gives the first name not less than the wanted one: "b" among "a" and "c" lands on
  // "c", so equality still has to be tested.
  if (it == entries.end() || it->name != folded) return -1;
  return static_cast<int>(it - entries.begin());
}

// The key must be the one the table was parsed with. On failure out keeps its contents.
bool ArchiveExtractFromMemory(const uint8_t* data, size_t size, const ArchiveEntry& entry, const char* key,
                              std::vector<uint8_t>& out) {
  if (!data || static_cast<uint64_t>(entry.offset) + entry.size > size) return false;
  std::vector<uint8_t> bytes(data + entry.offset, data + entry.offset + entry.size);
  ArchiveScramble(bytes.data(), bytes.size(), key, entry.offset);
  if (ArchiveCrc32(bytes.data(), bytes.size()) != entry.crc) return false;
  out.swap(bytes);
  return true;
}

bool PackFolder(const char* folder, const char* outPath, const char* key, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (!folder || !outPath) return fail("missing folder or output path");
  if (!ArchiveKeyValid(key)) return fail("the key must be three upper-case letters");
  std::error_code ec;
  fs::path root(folder);
  if (!fs::is_directory(root, ec)) return fail(std::string("not a folder: ") + folder);
  fs::path outAbs = fs::absolute(outPath, ec);
  std::vector<ArchiveMember> members;
  fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec);
  if (ec) return fail("cannot read " + root.string());
  for (const fs::directory_entry& de : it) {
    if (!de.is_regular_file(ec)) continue;
    // Compares file identity, not spelling, so another path to the same file is caught. If the
    // output does not exist yet, this is false and the file is packed.
    if (fs::equivalent(de.path(), outAbs, ec)) continue;   // never pack the archive into itself
    ArchiveMember m;
    // Relative with '/' separators: packing "image" names "image/sub/a.png" as "sub/a.png".
    m.name = fs::relative(de.path(), root, ec).generic_string();
    if (ec || m.name.empty()) return fail("cannot name " + de.path().string());
    if (!ReadWholePlain(de.path().c_str(), m.bytes)) return fail("cannot read " + de.path().string());
    members.push_back(std::move(m));
  }
  std::sort(members.begin(), members.end(), [](const ArchiveMember& a, const ArchiveMember& b) { return a.name < b.name; });
  std::vector<uint8_t> image;
  if (!ArchiveBuild(members, key, image)) return fail("cannot build the archive (duplicate or overlong names, or too large)");
  // ArchiveBuild allows up to 4 GiB, but the length is passed on as an int.
  if (image.size() > static_cast<size_t>(INT_MAX)) return fail("the archive is too large");
  if (WritePlainFile(outPath, image.data(), static_cast<int>(image.size())) != 0) {
    return fail(std::string("cannot write ") + outPath);
  }
  // The file just written may be one whose old table is cached.
  ArchiveForgetCache();
  return true;
}

void ArchiveForgetCache() { gCache.clear(); }

// ---------------------------------------------------------------- the reader

bool ReadAssetFile(const char* path, std::vector<uint8_t>& out) {
  if (!path || !*path) return false;
  // The archive wins over a plain file of the same path; the plain file serves when the archive or
  // a sound member is absent.
  if (ReadFromArchive(path, out)) return true;
  return ReadWholePlain(path, out);
}

int SetArchiveKey(const char* key) {
  PlatformSettings* s = GetPlatformSettings();
  bool valid = ArchiveKeyValid(key);
  // A refused key still changes the setting, to the default. Cached tables need no clearing
  // because each is matched by its key.
  std::snprintf(s->archiveKey, sizeof s->archiveKey, "%s", valid ? key : ArchiveDefaultKey());
  return valid ? 0 : -1;
}

int SetArchiveExtension(const char* ext) {
  if (!ext) return -1;
  // Accepts "dat" and ".dat" alike.
  if (*ext == '.') ++ext;
  size_t n = std::strlen(ext);
  PlatformSettings* s = GetPlatformSettings();
  // Needs room for the terminator; a longer extension is refused, not cut. Refusals leave the old
  // extension in place, unlike in SetArchiveKey.
  if (n == 0 || n >= sizeof s->archiveExt) return -1;
  // Letters, digits and '_' only, so the extension cannot bring a separator or a second dot into
  // the archive's name.
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(ext[i]);
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return -1;
  }
  std::snprintf(s->archiveExt, sizeof s->archiveExt, "%s", ext);
  return 0;
}

int ArchiveOpen(const char* path) {
  std::vector<uint8_t> bytes;
  if (!ReadAssetFile(path, bytes)) return 0;
  // Stops before the counter would overflow.
  if (gNextHandle == INT_MAX) return 0;
  int handle = gNextHandle++;
  OpenFile& f = gOpenFiles[handle];
  f.bytes.swap(bytes);
  f.pos = 0;
  return handle;
}

int ArchiveSize(int file) {
  OpenFile* f = FindOpen(file);
  if (!f) return -1;
  return static_cast<int>(f->bytes.size());
}

// Returns the count copied, which is short near the end: on a 10-byte file, reads of 6 give 6, 4
// and then 0.
int ArchiveRead(void* buffer, int bytes, int file) {
  OpenFile* f = FindOpen(file);
  if (!f || bytes < 0) return -1;
  size_t left = f->bytes.size() - f->pos;
  size_t n = std::min(left, static_cast<size_t>(bytes));
  // A null buffer is refused only when there is something to copy.
  if (n > 0 && !buffer) return -1;
  if (n > 0) std::memcpy(buffer, f->bytes.data() + f->pos, n);
  f->pos += n;
  return static_cast<int>(n);
}

int ArchiveClose(int file) {
  auto it = gOpenFiles.find(file);
  if (it == gOpenFiles.end()) return -1;
  gOpenFiles.erase(it);
  return 0;
}

// ---------------------------------------------------------------- streams

struct AssetStream {
  std::vector<uint8_t> bytes;   // an archive member, checked and descrambled
  FILE* file = nullptr;         // or a plain file read as it goes
  int64_t size = 0;
  // The stream's own position; AssetStreamSeek changes only this and leaves the FILE alone.
  int64_t pos = 0;
};

AssetStream* OpenAssetStream(const char* path) {
  if (!path || !*path) return nullptr;
  auto s = std::make_unique<AssetStream>();
  // An archive member is loaded whole, since its CRC can be checked only over all its bytes.
  if (ReadFromArchive(path, s->bytes) || MemoryFileRead(path, s->bytes)) {
    s->size = static_cast<int64_t>(s->bytes.size());
    // The caller owns the stream from here and must end it with AssetStreamClose.
    return s.release();
  }
  if (MemoryFilesOn()) return nullptr;
  char real[PATH_MAX];
  if (!ResolvePlainPath(path, real, sizeof real)) return nullptr;
  FILE* f = std::fopen(real, "rb");
  if (!f) return nullptr;
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  // Handed over only after the checks; AssetStream has no destructor to close the file, so the
  // failure path above closes it itself.
  s->file = f;
  // Fixed at opening: bytes added to the file later are not read.
  s->size = static_cast<int64_t>(st.st_size);
  return s.release();
}

int64_t AssetStreamRead(AssetStream* s, void* buf, int64_t bytes) {
  if (!s || bytes < 0 || (!buf && bytes > 0)) return -1;
  if (s->pos >= s->size) return 0;
  int64_t n = std::min(bytes, s->size - s->pos);
  if (n <= 0) return 0;
  if (!s->file) {
    std::memcpy(buf, s->bytes.data() + s->pos, static_cast<size_t>(n));
    s->pos += n;
    return n;
  }
  // Puts the file where pos says, as a seek may have moved pos since the last read.
  if (fseeko(s->file, static_cast<off_t>(s->pos), SEEK_SET) != 0) return -1;
  size_t got = std::fread(buf, 1, static_cast<size_t>(n), s->file);
  // Nothing read without an error means the file has become shorter, and is returned as 0.
  if (got == 0 && std::ferror(s->file)) return -1;
  s->pos += static_cast<int64_t>(got);
  return static_cast<int64_t>(got);
}

int AssetStreamSeek(AssetStream* s, int64_t offset, int whence) {
  if (!s) return -1;
  int64_t base = 0;
  if (whence == SEEK_SET) {
    base = 0;
  } else if (whence == SEEK_CUR) {
    base = s->pos;
  } else if (whence == SEEK_END) {
    base = s->size;
  } else {
    return -1;
  }
  // Only a positive offset can overflow, because base is not negative.
  if ((offset > 0 && base > INT64_MAX - offset)) return -1;
  int64_t to = base + offset;
  // The end itself is a valid position: with size 100, SEEK_END and -10 give 90, and 0 gives 100.
  // A refused seek leaves pos unchanged.
  if (to < 0 || to > s->size) return -1;
  s->pos = to;
  return 0;
}

int64_t AssetStreamTell(AssetStream* s) { return s ? s->pos : -1; }

void AssetStreamClose(AssetStream* s) {
  if (!s) return;
  // Null for a stream held in memory, whose bytes go with the delete.
  if (s->file) std::fclose(s->file);
  delete s;
}
