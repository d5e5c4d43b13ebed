// The asset archive: one file packs a whole asset folder ("image.dat" holds
// what would be under image\). Shared by the reader (archive.cpp) and the
// packer (tools/pack.cpp).
//
// Layout, all integers little-endian:
//
//   offset  size  field
//   0       4     magic "QVAR"
//   4       4     version (1)
//   8       4     entry count
//   12      4     table size in bytes
//   16      4     CRC-32 of the plain (unscrambled) table
//   20      4     CRC-32 of bytes 0..19
//   24      ...   the table, scrambled (see below)
//   ...     ...   the members' bytes, each scrambled, in table order
//
// A table entry is
//   4  offset of the member from the start of the file
//   4  size of the member in bytes
//   4  CRC-32 of the member's plain bytes
//   2  length of the name (1..kArchiveMaxName)
//   n  the name: relative to the folder, '/' separators, ASCII letters in
//      lower case; entries are sorted by name (byte order) and unique.
//
// Scrambling (not security: it only keeps the files from being read as they
// are): byte i of a region that starts at file offset o is XORed with the
// keystream of (key, o), a xorshift32 generator seeded from the FNV-1a hash
// of the three-letter key mixed with o; each 32-bit step gives four bytes,
// lowest first. The table is one region (o = 24), every member another.
//
// A damaged archive or one opened with the wrong key reads as missing
// files, never as garbage: the header CRC, the table CRC, every entry's
// bounds (inside the file, after the table, no overlap with the header or
// table), the name order and every member's CRC are checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kArchiveVersion = 1;
constexpr int kArchiveHeaderSize = 24;
constexpr int kArchiveMaxName = 255;
constexpr int kArchiveEntryFixedSize = 14;

struct ArchiveEntry {
  std::string name;      // folded: lower case, '/' separators
  uint32_t offset = 0;
  uint32_t size = 0;
  uint32_t crc = 0;
};

struct ArchiveMember {
  std::string name;            // as on disk or as given; folded when packed
  std::vector<uint8_t> bytes;
};

uint32_t ArchiveCrc32(const uint8_t* data, size_t size);
// XORs data (which sits at file offset `offset`) with the keystream of key.
void ArchiveScramble(uint8_t* data, size_t size, const char* key, uint32_t offset);
// Folds a member name: '\' -> '/', A-Z -> a-z, leading and doubled
// separators dropped.
std::string ArchiveFoldName(const std::string& name);
// True when key is three upper-case letters.
bool ArchiveKeyValid(const char* key);
// The build's key (the QV_ARCHIVE_KEY setting), used for an invalid key.
const char* ArchiveDefaultKey();

// Builds a whole archive image from members (names are folded and sorted).
// False when two members fold to the same name, a name is empty or too long,
// or the archive would pass 4 GiB.
bool ArchiveBuild(const std::vector<ArchiveMember>& members, const char* key, std::vector<uint8_t>& out);
// Parses the header and table of an archive image of fileSize bytes, given
// its first bytes (at least the header and table; `data` may hold the whole
// file). False for a damaged table or the wrong key.
bool ArchiveParseTable(const uint8_t* data, size_t available, uint64_t fileSize, const char* key,
                       std::vector<ArchiveEntry>& entries);
// Finds a folded name in a parsed table; -1 when absent.
int ArchiveFindEntry(const std::vector<ArchiveEntry>& entries, const std::string& folded);
// Descrambles one member from a whole archive image in memory and checks its
// CRC. False when it is damaged.
bool ArchiveExtractFromMemory(const uint8_t* data, size_t size, const ArchiveEntry& entry, const char* key,
                              std::vector<uint8_t>& out);
// Packs every regular file under folder (names relative to it, sorted) into
// the archive file outPath. False on any failure (the old file stays).
bool PackFolder(const char* folder, const char* outPath, const char* key, std::string* error);

// The archive-aware reader's cache of parsed tables (tests drop it after
// rewriting an archive in place within the same second).
void ArchiveForgetCache();
