// Packs an asset folder into the game's archive format (platform/archive.h).
// Usage: qv_pack [--key KEY] <folder> <out.dat>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/archive.h"

int main(int argc, char** argv) {
  const char* key = ArchiveDefaultKey();
  const char* args[2] = {nullptr, nullptr};
  int n = 0;
  for (int i = 1; i < argc; ++i) {
    // A trailing --key with no value after it fails this test and counts as a plain argument.
    if (std::strcmp(argv[i], "--key") == 0 && i + 1 < argc) {
      key = argv[++i];
    } else if (n < 2) {
      args[n++] = argv[i];
    } else {
      // A third plain argument sets n to 3, which nothing later lowers, so the check below prints
      // the usage.
      n = 3;
    }
  }
  if (n != 2) {
    std::fprintf(stderr, "usage: qv_pack [--key KEY] <folder> <out.dat>\n");
    return 2;
  }
  if (!ArchiveKeyValid(key)) {
    std::fprintf(stderr, "qv_pack: the key must be three upper-case letters\n");
    return 2;
  }
  std::string error;
  // Exit status 1 means packing failed; bad arguments or a bad key give 2.
  if (!PackFolder(args[0], args[1], key, &error)) {
    std::fprintf(stderr, "qv_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
