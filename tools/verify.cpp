// Replay verifier: plays a replay file on the headless host without the
// rasterizer and checks that every frame's game state is what it was when
// the replay was recorded.
//
//   qv_verify [options] <replay file>              the state hash of every frame
//   qv_verify [options] <replay file> <hash file>  the first frame that differs
//   qv_verify --compare <hash file> <hash file>    two trails against each other
//
// Options:
//   --data DIR     the game data (asset folders or archives); default: here
//   --write FILE   also write this playback's hash trail to FILE
//   --detail       keep every component's hash (slot, shot, global) in it
//   --frames N     play at most N frames
//   --quiet        no line per frame
//
// It plays the replay as the replay list does (saved into slot 1 of a
// scratch folder's list and played from there), and reports the frame,
// what differs (the group, and with detail on both sides the slots and
// globals), and the frames where the game's own check of the replay
// differed. A playback that the game ends at a game over (a playback offers
// no continue) is checked up to there. Exit status: 0 pass, 1 fail, 2 bad arguments or
// files that cannot be read or played.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tools/replay_check.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: qv_verify [--data DIR] [--write FILE] [--detail] [--frames N] [--quiet]\n"
               "                 <replay file> [<hash file>]\n"
               "       qv_verify --compare <hash file> <hash file>\n");
  return 2;
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  return path.empty() ? path : std::filesystem::absolute(path, ec).string();
}

int CompareFiles(const std::string& a, const std::string& b) {
  HashTrail ta, tb;
  if (!ReadHashFile(a, ta)) {
    std::fprintf(stderr, "qv_verify: %s is not a readable hash file\n", a.c_str());
    return 2;
  }
  if (!ReadHashFile(b, tb)) {
    std::fprintf(stderr, "qv_verify: %s is not a readable hash file\n", b.c_str());
    return 2;
  }
  const TrailDifference d = CompareTrails(ta, tb);
  const bool pass = d.frame == 0 && !d.lengthsDiffer;
  std::printf("%s: %s\n", pass ? "pass" : "FAIL", DescribeDifference(d, ta, tb).c_str());
  return pass ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = ".";
  std::string writePath;
  bool detail = false;
  bool quiet = false;
  long frameLimit = -1;
  std::vector<std::string> files;
  bool compare = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--data" && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (a == "--write" && i + 1 < argc) {
      writePath = argv[++i];
    } else if (a == "--frames" && i + 1 < argc) {
      frameLimit = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--detail") {
      detail = true;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--compare") {
      compare = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      files.push_back(a);
    }
  }
  if (compare) return files.size() == 2 ? CompareFiles(files[0], files[1]) : Usage();
  if (files.empty() || files.size() > 2) return Usage();

  const std::string replayPath = Absolute(files[0]);
  const std::string hashPath = files.size() > 1 ? Absolute(files[1]) : "";
  writePath = Absolute(writePath);
  std::vector<ReplayRun> runs;
  if (!ReadReplayFile(replayPath, runs)) {
    std::fprintf(stderr, "qv_verify: cannot read %s\n", replayPath.c_str());
    return 2;
  }
  HashTrail expected;
  if (!hashPath.empty() && !ReadHashFile(hashPath, expected)) {
    std::fprintf(stderr, "qv_verify: %s is not a readable hash file\n", hashPath.c_str());
    return 2;
  }
  int frames = ReplayFrameCount(runs.data());
  if (frameLimit >= 0 && frameLimit < frames) frames = static_cast<int>(frameLimit);

  const std::string scratch = EnterScratchFolder(dataDir);
  if (scratch.empty()) {
    std::fprintf(stderr, "qv_verify: cannot make a scratch folder\n");
    return 2;
  }
  if (!StartReplayPlayback(runs, 1)) {
    EndPlatform();
    LeaveScratchFolder(scratch);
    std::fprintf(stderr, "qv_verify: %s cannot be played back\n", replayPath.c_str());
    return 2;
  }
  HashTrail played;
  const PlaybackLog log = RunPlayback(frames, &played, detail);
  EndPlatform();
  LeaveScratchFolder(scratch);

  if (!quiet && hashPath.empty()) {
    for (size_t f = 0; f < played.frames.size(); ++f) {
      std::printf("%zu %s\n", f + 1, FormatFrameHash(played.frames[f]).c_str());
    }
  }
  if (!writePath.empty() && !WriteHashFile(writePath, played)) {
    std::fprintf(stderr, "qv_verify: cannot write %s\n", writePath.c_str());
    return 2;
  }
  bool pass = true;
  for (int f : log.checkMismatchFrames) {
    std::printf("check mismatch in frame %d\n", f);
    pass = false;
  }
  if (log.gameOverFrame > 0) {
    // Where the game itself ends a playback: it offers no continue, so the
    // game over stands where the recording may show the continue prompt,
    // and ends the playback in the next frame. The frames before the game
    // over are what is checked.
    std::printf("the game ended the playback at its game over in frame %d of %d\n", log.gameOverFrame, frames);
  }
  if (log.endedEarly && !log.endedAtGameOver) {
    std::printf("the playback ended after frame %d of %d\n", log.frames, frames);
    pass = false;
  }
  if (!hashPath.empty()) {
    // Compare what the hash file holds of the frames that were asked for
    // (those before the game over, when the game ended the playback there).
    if (frameLimit >= 0) KeepFirstFrames(expected, frames);
    if (log.gameOverFrame > 0) {
      KeepFirstFrames(expected, log.gameOverFrame - 1);
      KeepFirstFrames(played, log.gameOverFrame - 1);
    } else if (!log.endedEarly && expected.frames.size() + 1 == played.frames.size()) {
      // A trail taken while the run was recorded ends before the frame the
      // run was left in (F12, or a button that ends the run): that frame
      // ends on the title in the recording and in the run in a playback,
      // which leaves it in the next frame.
      std::printf("the last frame, the one the run was left in, is not in the hash file\n");
      KeepFirstFrames(played, static_cast<int>(expected.frames.size()));
    }
    const TrailDifference d = CompareTrails(expected, played);
    if (d.frame != 0 || d.lengthsDiffer) pass = false;
    std::printf("%s\n", DescribeDifference(d, expected, played).c_str());
  }
  std::printf("%s: %d frames played\n", pass ? "pass" : "FAIL", log.frames);
  return pass ? 0 : 1;
}
