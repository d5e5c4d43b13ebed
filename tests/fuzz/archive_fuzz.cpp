// Fuzzes the archive reader: the input is taken as a whole archive, parsed
// from memory and read member by member, then installed as "image.dat" in a
// scratch folder and read through the archive-aware reader.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace {

// The reader looks in the working folder; the fuzzer's own paths are
// relative to the folder it started in, so every run goes there and back.
const char* ScratchFolder() {
  static char folder[] = "/tmp/qv_archive_fuzz_XXXXXX";
  static bool ready = false;
  if (!ready) {
    if (!mkdtemp(folder)) return nullptr;
    ready = true;
  }
  return folder;
}

void ReadThroughTheReader(const uint8_t* data, size_t size, const std::vector<ArchiveEntry>& entries);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ArchiveEntry> entries;
  if (ArchiveParseTable(data, size, size, "QVT", entries)) {
    for (const ArchiveEntry& e : entries) {
      std::vector<uint8_t> out;
      if (ArchiveExtractFromMemory(data, size, e, "QVT", out) && out.size() != e.size) __builtin_trap();
    }
  }
  const char* folder = ScratchFolder();
  if (!folder) return 0;
  int back = open(".", O_RDONLY | O_DIRECTORY);
  if (back < 0) return 0;
  if (chdir(folder) == 0) ReadThroughTheReader(data, size, entries);
  if (fchdir(back) != 0) __builtin_trap();
  close(back);
  return 0;
}

namespace {

void ReadThroughTheReader(const uint8_t* data, size_t size, const std::vector<ArchiveEntry>& entries) {
  FILE* f = std::fopen("image.dat", "wb");
  if (!f) return;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  ArchiveForgetCache();
  SetArchiveKey("QVT");
  std::vector<std::string> names = {"image\\a.bmp", "image\\sub\\b.wav"};
  for (const ArchiveEntry& e : entries) names.push_back("image\\" + e.name);
  for (const std::string& n : names) {
    std::vector<uint8_t> out;
    ReadAssetFile(n.c_str(), out);
    int h = ArchiveOpen(n.c_str());
    if (h > 0) {
      uint8_t buf[64];
      int total = 0;
      int got = 0;
      while ((got = ArchiveRead(buf, sizeof buf, h)) > 0) total += got;
      if (got < 0 || total != ArchiveSize(h)) __builtin_trap();
      ArchiveClose(h);
    }
    if (AssetStream* s = OpenAssetStream(n.c_str())) {
      uint8_t buf[64];
      AssetStreamSeek(s, 1, SEEK_SET);
      while (AssetStreamRead(s, buf, sizeof buf) > 0) {
      }
      AssetStreamClose(s);
    }
  }
}

}  // namespace
