// qv_make_assets <outdir>: writes the placeholder asset tree (image/, LOGO/,
// sound/, music/, data/, demo/) into outdir, then records its demo replays
// with the game, so the attract demo plays them as they were recorded. The
// output is the same bytes on every run of the same build.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/assetgen.h"
#include "tools/demo_recorder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qv_make_assets <outdir>\n");
    return 2;
  }
  std::string root = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  if (!std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "qv_make_assets: cannot create %s\n", root.c_str());
    return 1;
  }
  int failures = 0;
  failures += assetgen::GenerateImages(root);
  failures += assetgen::GenerateSounds(root);
  failures += assetgen::GenerateData(root);
  failures += assetgen::GenerateMusic(root);
  if (failures != 0) {
    std::fprintf(stderr, "qv_make_assets: %d files could not be written\n", failures);
    return 1;
  }
  // The demos written above name their stages; the game plays them now.
  if (RecordDemoReplays(root, stdout) != 0) {
    std::fprintf(stderr, "qv_make_assets: the demo replays could not be recorded\n");
    return 1;
  }
  return 0;
}
