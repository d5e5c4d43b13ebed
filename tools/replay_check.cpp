/*
 * Records runs of the game as trails of per-frame state hashes, keeps them in files, and names the
 * first frame in which two trails part. A replay read from its file is started through the game's
 * own menus by simulated button presses, then stepped one main-loop frame at a time with a hash
 * taken after each. The menu and playback helpers work on the game's globals, so one run at a time
 * can be in progress, and a game must have been started before a run is begun directly. Trails
 * pass through a compact binary form whose decoder rejects damaged input and leaves an empty
 * trail.
 */
#include "tools/replay_check.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "actors/services.h"
#include "core/config.h"
#include "core/main_loop.h"
#include "core/object.h"
#include "core/replay_files.h"
#include "core/run_control.h"
#include "core/scene.h"
#include "frontend/services.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// A hash file is this mark, then four words: version, frame count, flags and component count. The
// group hashes of every frame follow, and with the detail flag a list of changed components per
// frame. Encoder and decoder must change together, with a new version number.
constexpr char kMagic[4] = {'Q', 'V', 'S', 'H'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kFlagDetail = 1;

// Writes the low byte first whatever the host's byte order: 0x0102 becomes 02 01 00 00.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Reads little-endian words from a byte buffer; every read past the end fails.
struct Reader {
  // Only a reference, so the buffer has to outlive the reader.
  const std::vector<unsigned char>& bytes;
  size_t at = 0;
  bool Get32(uint32_t& v) {
    // Testing the position first keeps the unsigned subtraction from wrapping round. A failed read
    // moves nothing.
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    at += 4;
    return true;
  }
};

// An empty file counts as read and gives no bytes; a file that cannot be opened leaves the buffer
// as it was.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Indexed by group number, so the order must match that of StateHash's groups.
const char* kGroupNames[STATE_GROUP_COUNT] = {"objects", "player shots", "globals", "generator"};

// A menu screen of the stage-1 scene alone on the table, holding the input,
// as the title opens one (whatever ran before has been left, a recording or
// a playback included); its first frame (nothing held) frees its latches.
ObjectSlot* OpenMenuScreen(int type) {
  ClearObjectsExcept(-1);
  gReplayState = REPLAY_OFF;  // as on the title: a run before has been left
  gInputSlot = CreateObject(type, 0, 0, 0);
  ObjectSlot* screen = SlotAt(gInputSlot);
  if (screen == nullptr) return nullptr;
  if (type == OBJ_REPLAY_MENU) screen->state = 0;  // the list, which reads its headers first
  gRequestedScene = SCENE_STAGE01;
  HeadlessSetPadBits(0);
  RunMainLoopFrame();
  // The slot may have been given up or reused during the frame, so both its ownership of the input
  // and its type are tested again before the pointer is handed out.
  return SlotAt(gInputSlot) == screen && screen->typeCode == type ? screen : nullptr;
}

// One frame of the main loop with `bits` held on the pad, as a player
// presses a menu's button; the release wait the menu starts sees it let go.
void PressInMenu(int bits) {
  // The release wait runs inside the frame, before control comes back here, so the button has to
  // be let go from the poll observer. The previous observer is put back afterwards.
  void (*const observer)(int) = gWaitPollObserver;
  gWaitPollObserver = [](int) { HeadlessSetPadBits(0); };
  HeadlessSetPadBits(bits);
  RunMainLoopFrame();
  HeadlessSetPadBits(0);
  gWaitPollObserver = observer;
}

bool InputOwnerIs(int type) {
  const ObjectSlot* owner = SlotAt(gInputSlot);
  return owner != nullptr && owner->typeCode == type;
}

}  // namespace

// With detail on, each frame adds one row of component hashes, so row f starts at f *
// componentCount; the count must stay the same throughout a trail.
void AppendFrameHash(HashTrail& trail) {
  if (trail.detail) {
    trail.componentCount = StateComponentCount();
    const size_t at = trail.components.size();
    trail.components.resize(at + static_cast<size_t>(trail.componentCount));
    // The address is taken after the resize, which may have moved the storage.
    trail.frames.push_back(HashGameState(trail.components.data() + at));
  } else {
    trail.frames.push_back(HashGameState());
  }
}

std::vector<unsigned char> EncodeHashTrail(const HashTrail& trail) {
  std::vector<unsigned char> out(kMagic, kMagic + 4);
  const uint32_t frames = static_cast<uint32_t>(trail.frames.size());
  // Detail is written only when the rows fill the table exactly; otherwise the file falls back to
  // group hashes alone, with flags and count 0.
  const bool detail = trail.detail && trail.componentCount > 0 &&
                      trail.components.size() == static_cast<size_t>(trail.componentCount) * frames;
  Put32(out, kVersion);
  Put32(out, frames);
  Put32(out, detail ? kFlagDetail : 0);
  Put32(out, detail ? static_cast<uint32_t>(trail.componentCount) : 0);
  for (const StateHash& h : trail.frames) {
    for (uint32_t g : h.groups) Put32(out, g);
  }
  if (!detail) return out;
  const size_t n = static_cast<size_t>(trail.componentCount);
  // Each frame stores only the components that differ from the frame before, as a count and
  // (index, hash) pairs; the first frame lists all of them. With three components, rows 5 6 7 and
  // 5 9 7 take 28 bytes, then 12: a count of 1 and the pair 1, 9.
  for (uint32_t f = 0; f < frames; ++f) {
    const uint32_t* now = trail.components.data() + f * n;
    const uint32_t* before = f > 0 ? now - n : nullptr;
    std::vector<uint32_t> changed;
    for (size_t c = 0; c < n; ++c) {
      if (before == nullptr || before[c] != now[c]) changed.push_back(static_cast<uint32_t>(c));
    }
    Put32(out, static_cast<uint32_t>(changed.size()));
    for (uint32_t c : changed) {
      Put32(out, c);
      Put32(out, now[c]);
    }
  }
  return out;
}

namespace {

// May return false with the trail partly filled; DecodeHashTrail clears it then.
bool DecodeInto(const std::vector<unsigned char>& bytes, HashTrail& trail) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
  Reader r{bytes, 4};
  uint32_t version = 0, frames = 0, flags = 0, count = 0;
  if (!r.Get32(version) || !r.Get32(frames) || !r.Get32(flags) || !r.Get32(count)) return false;
  if (version != kVersion) return false;
  // Every frame needs 16 bytes: a count beyond the file is damage.
  if (frames > (bytes.size() - r.at) / 16) return false;
  trail.frames.resize(frames);
  for (StateHash& h : trail.frames) {
    for (uint32_t& g : h.groups) {
      if (!r.Get32(g)) return false;
    }
    h.total = 0;
  }
  const bool detail = (flags & kFlagDetail) != 0;
  if (detail) {
    // A zero count contradicts the flag, and the upper limit bounds the row size a damaged header
    // can ask for.
    if (count == 0 || count > 100000) return false;
    trail.detail = true;
    trail.componentCount = static_cast<int>(count);
    trail.components.assign(static_cast<size_t>(frames) * count, 0);
    for (uint32_t f = 0; f < frames; ++f) {
      uint32_t* now = trail.components.data() + static_cast<size_t>(f) * count;
      // Each row starts as a copy of the one before and the listed changes are laid over it,
      // undoing the encoder's differences. The first row starts from zeros.
      if (f > 0) std::memcpy(now, now - count, count * sizeof(uint32_t));
      uint32_t changed = 0;
      if (!r.Get32(changed) || changed > count) return false;
      for (uint32_t k = 0; k < changed; ++k) {
        uint32_t c = 0, v = 0;
        if (!r.Get32(c) || !r.Get32(v) || c >= count) return false;
        now[c] = v;
      }
    }
  }
  // Bytes left over mean that the counts and the contents disagree, so the file is refused.
  if (r.at != bytes.size()) return false;
  // The total is not stored: it follows from the groups as HashGameState makes it.
  for (StateHash& h : trail.frames) h.total = CombineStateGroups(h.groups);
  return true;
}

}  // namespace

bool DecodeHashTrail(const std::vector<unsigned char>& bytes, HashTrail& trail) {
  trail = HashTrail{};
  if (DecodeInto(bytes, trail)) return true;
  trail = HashTrail{};
  return false;
}

bool WriteHashFile(const std::string& path, const HashTrail& trail) {
  return WriteWholeFile(path, EncodeHashTrail(trail));
}

bool ReadHashFile(const std::string& path, HashTrail& trail) {
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, bytes)) {
    trail = HashTrail{};
    return false;
  }
  return DecodeHashTrail(bytes, trail);
}

// The table comes back with REPLAY_RECORD_COUNT entries even on failure, the length the playback
// functions require. Records are 12 bytes, three little-endian words; absent ones stay zero, and a
// broken tail or surplus records are ignored, so 30 bytes give two records.
bool ReadReplayFile(const std::string& path, std::vector<ReplayRun>& runs) {
  runs.assign(REPLAY_RECORD_COUNT, ReplayRun{0, 0, 0});
  std::vector<unsigned char> bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  const size_t records = std::min(bytes.size() / 12, static_cast<size_t>(REPLAY_RECORD_COUNT));
  for (size_t i = 0; i < records; ++i) {
    int32_t v[3];
    for (int k = 0; k < 3; ++k) {
      uint32_t u = 0;
      for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(bytes[i * 12 + k * 4 + b]) << (8 * b);
      v[k] = static_cast<int32_t>(u);
    }
    runs[i] = ReplayRun{v[0], v[1], v[2]};
  }
  return true;
}

// Writes the records before REPLAY_FIRST_RUN in any case, then the runs up to the first without
// frames. The caller's array must hold REPLAY_RECORD_COUNT entries unless such a run ends it
// sooner.
bool WriteReplayFile(const std::string& path, const ReplayRun* runs) {
  int last = REPLAY_FIRST_RUN - 1;
  for (int r = REPLAY_FIRST_RUN; r < REPLAY_RECORD_COUNT && runs[r].frames > 0; ++r) last = r;
  std::vector<unsigned char> out;
  for (int r = 0; r <= last; ++r) {
    Put32(out, static_cast<uint32_t>(runs[r].inputBits));
    Put32(out, static_cast<uint32_t>(runs[r].frames));
    Put32(out, static_cast<uint32_t>(runs[r].check));
  }
  return WriteWholeFile(path, out);
}

// Stops at the same run as WriteReplayFile. The sum is kept in 64 bits and capped at the largest
// int.
int ReplayFrameCount(const ReplayRun* runs) {
  int64_t frames = 0;
  for (int r = REPLAY_FIRST_RUN; r < REPLAY_RECORD_COUNT && runs[r].frames > 0; ++r) frames += runs[r].frames;
  return frames > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(frames);
}

std::string EnterScratchFolder(const std::string& dataDir) {
  std::error_code ec;
  // Made absolute because a relative link target would be looked up from the scratch folder, not
  // from the caller's.
  const fs::path data = fs::absolute(dataDir, ec);
  char pattern[] = "/tmp/qv_verify_XXXXXX";
  if (mkdtemp(pattern) == nullptr) return "";
  const fs::path folder = pattern;
  // Each name is linked as a folder, as a .dat file or as both, whichever exist; a link that fails
  // is passed over. Only the change of folder below decides success.
  for (const char* name : {"image", "sound", "music", "data", "demo", "LOGO"}) {
    for (const std::string& entry : {std::string(name), std::string(name) + ".dat"}) {
      if (fs::exists(data / entry, ec)) fs::create_symlink(data / entry, folder / entry, ec);
    }
  }
  fs::current_path(folder, ec);
  if (ec) {
    fs::remove_all(folder, ec);
    return "";
  }
  return folder.string();
}

void LeaveScratchFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  // The process steps out of the folder before it is deleted, and ends in the temporary folder,
  // not where it was before EnterScratchFolder. The removal deletes the links themselves and does
  // not follow them into the game data.
  fs::current_path(fs::temp_directory_path(ec), ec);
  fs::remove_all(folder, ec);
}

bool StartReplayPlayback(const std::vector<ReplayRun>& runs, int skipRaster) {
  // Checked before the platform is shut down, so a table that is too short leaves a running game
  // alone.
  if (runs.size() < static_cast<size_t>(REPLAY_RECORD_COUNT)) return false;
  EndPlatform();
  SetHostKind(HOST_HEADLESS);
  if (StartGame() != 0) return false;
  gSkipRaster = skipRaster;
  return BeginReplayPlayback(runs);
}

// Needs a started game. The runs are copied into gReplayRuns before they are judged, so a refusal
// still leaves them there.
bool BeginReplayPlayback(const std::vector<ReplayRun>& runs) {
  if (runs.size() < static_cast<size_t>(REPLAY_RECORD_COUNT)) return false;
  std::copy(runs.begin(), runs.begin() + REPLAY_RECORD_COUNT, gReplayRuns);
  if (!IsPlayableReplay(gReplayRuns)) return false;
  // Saved into slot 1 and played from the replay list: the playback starts
  // inside the list's update, as a player's starts.
  SaveOrLoadReplay(0, 0);
  ObjectSlot* list = OpenMenuScreen(OBJ_REPLAY_MENU);
  // The replay was saved under index 0, so the list must stand on its first row when the button is
  // pressed.
  if (list == nullptr || list->y != 0) return false;
  PressInMenu(BTN_2);
  return gReplayState == REPLAY_PLAYBACK_START && gReplayLoadResult == REPLAY_LOAD_DONE;
}

bool BeginRecordedRun(int stage) {
  if (stage < REPLAY_STAGE_MIN || stage > REPLAY_STAGE_MAX) return false;
  // A negative entry is raised to 0 before the menu opens, and stays so; other values are kept.
  if (gStageClears[stage - 1] < 0) gStageClears[stage - 1] = 0;
  ObjectSlot* select = OpenMenuScreen(OBJ_STAGE_SELECT_MENU);
  if (select == nullptr) return false;
  // Rows count from 0, so stage 3 is row 2.
  select->y = stage - 1;
  PressInMenu(BTN_1);
  return gReplayState == REPLAY_RECORD_START && gStageNumber == stage;
}

// Frame numbers in the log count from 1, and 0 in gameOverFrame means none was seen. Hashes are
// appended, so a trail passed in should be empty.
PlaybackLog RunPlayback(int frames, HashTrail* trail, bool detail) {
  PlaybackLog log;
  if (trail != nullptr) trail->detail = detail;
  for (int f = 0; f < frames; ++f) {
    // The first frame is exempt because a run just begun is still in its start state, not yet
    // playing. The test comes before a frame: a playback that stops in frame 60 of 100 logs 60
    // frames and an early end, but one that stops in the last requested frame is not marked.
    if (gRunning == 0 || (f > 0 && gReplayState != REPLAY_PLAYING)) {
      log.endedEarly = true;
      log.endedAtGameOver = log.gameOverFrame > 0 && gRunning != 0 && gReplayState == REPLAY_OFF &&
                            InputOwnerIs(OBJ_HIGH_SCORE_TABLE);
      break;
    }
    RunMainLoopFrame();
    ++log.frames;
    // The game over of a playback hands on to the score table in the frame
    // it is updated in, which may be the frame it was made in.
    if (log.gameOverFrame == 0 &&
        (InputOwnerIs(OBJ_GAME_OVER) || (gReplayState == REPLAY_OFF && InputOwnerIs(OBJ_HIGH_SCORE_TABLE)))) {
      log.gameOverFrame = log.frames;
    }
    // Lists every frame after which the mismatch flag is set, not just the first.
    if (gReplayCheckMismatch != 0) log.checkMismatchFrames.push_back(log.frames);
    if (trail != nullptr) AppendFrameHash(*trail);
  }
  return log;
}

// A negative count keeps nothing, and a shorter trail is left alone. Component rows are cut along
// with the frames to keep the table rectangular.
void KeepFirstFrames(HashTrail& trail, int n) {
  if (n < 0) n = 0;
  if (trail.frames.size() <= static_cast<size_t>(n)) return;
  trail.frames.resize(static_cast<size_t>(n));
  if (trail.detail) trail.components.resize(static_cast<size_t>(n) * static_cast<size_t>(trail.componentCount));
}

// Stops at the first differing frame, numbered from 1, so frame 0 means that the common part
// agrees. A difference in length is noted separately and does not set a frame.
TrailDifference CompareTrails(const HashTrail& expected, const HashTrail& actual) {
  TrailDifference d;
  d.lengthsDiffer = expected.frames.size() != actual.frames.size();
  const size_t common = std::min(expected.frames.size(), actual.frames.size());
  for (size_t f = 0; f < common; ++f) {
    const StateHash& a = expected.frames[f];
    const StateHash& b = actual.frames[f];
    bool differs = false;
    for (int g = 0; g < STATE_GROUP_COUNT; ++g) {
      d.groups[g] = a.groups[g] != b.groups[g] ? 1 : 0;
      differs = differs || d.groups[g] != 0;
    }
    if (!differs) continue;
    d.frame = static_cast<int>(f) + 1;
    // Component rows can be compared only when both trails have them at the same width; otherwise
    // the group flags are all that is reported.
    const bool detail = expected.detail && actual.detail && expected.componentCount == actual.componentCount &&
                        expected.componentCount > 0;
    if (detail) {
      const size_t n = static_cast<size_t>(expected.componentCount);
      for (size_t c = 0; c < n; ++c) {
        if (expected.components[f * n + c] != actual.components[f * n + c]) {
          d.components.push_back(static_cast<int>(c));
        }
      }
    }
    return d;
  }
  return d;
}

std::string DescribeDifference(const TrailDifference& d, const HashTrail& expected,
                               const HashTrail& actual) {
  std::string s;
  char line[160];
  if (d.frame == 0) {
    std::snprintf(line, sizeof line, "%zu frames agree", std::min(expected.frames.size(), actual.frames.size()));
    s += line;
  } else {
    std::snprintf(line, sizeof line, "first difference after frame %d:", d.frame);
    s += line;
    const char* sep = " ";
    for (int g = 0; g < STATE_GROUP_COUNT; ++g) {
      if (d.groups[g] == 0) continue;
      s += sep;
      s += kGroupNames[g];
      sep = ", ";
    }
    if (!d.components.empty()) {
      s += " (";
      // At most twelve names are listed: fifteen differing components give twelve names and an
      // ellipsis.
      for (size_t i = 0; i < d.components.size() && i < 12; ++i) {
        if (i > 0) s += ", ";
        s += StateComponentName(d.components[i]);
      }
      if (d.components.size() > 12) s += ", ...";
      s += ")";
    } else if (!(expected.detail && actual.detail)) {
      s += " (keep every component's hash on both sides, --detail, to name the slot or global)";
    }
  }
  if (d.lengthsDiffer) {
    std::snprintf(line, sizeof line, "; %zu frames expected, %zu played", expected.frames.size(),
                  actual.frames.size());
    s += line;
  }
  return s;
}

// The total comes first, then the groups in the order of kGroupNames. The text takes 16 + 4 * 9 =
// 52 characters, which fits the buffer with its terminator.
std::string FormatFrameHash(const StateHash& h) {
  char text[64];
  std::snprintf(text, sizeof text, "%016llx %08x %08x %08x %08x", static_cast<unsigned long long>(h.total),
                h.groups[0], h.groups[1], h.groups[2], h.groups[3]);
  return text;
}
