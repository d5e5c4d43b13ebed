/*
 * Finds out which game data folders are absent and keeps telling the player about it.
 * CheckGameData fills a bit mask, the path it looked in and a frame timer, then sends one full
 * report through ReportError. DrawMissingDataNotice reads those three on later frames, so the
 * check has to run first. Both texts take the folder names from MissingNames, which turns the mask
 * back into words in table order.
 */
#include "core/data_check.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

const char* const kDataFolders[DATA_FOLDER_COUNT] = {"image", "LOGO", "sound", "music", "data", "demo"};

int gMissingDataFolders = 0;
int gMissingDataNoticeTimer = 0;

namespace {

constexpr int kImageFolder = 0;
constexpr int kNoticeFrames = 600;     // ten seconds
constexpr int kNoticeColumns = 38;     // 8-pixel glyphs inside the 320-pixel screen
constexpr int kLineHeight = 16;

char gLookedIn[1024] = "";

// The missing folders' names, separated by sep.
std::string MissingNames(const char* sep) {
  std::string names;
  for (int i = 0; i < DATA_FOLDER_COUNT; ++i) {
    if ((gMissingDataFolders & (1 << i)) == 0) continue;
    if (!names.empty()) names += sep;
    names += kDataFolders[i];
  }
  return names;
}

// Splits text into lines of at most kNoticeColumns characters, breaking at
// spaces where it can (a long path breaks anywhere).
void Wrap(const std::string& text, std::vector<std::string>& lines) {
  size_t at = 0;
  while (at < text.size()) {
    size_t n = text.size() - at;
    if (n > kNoticeColumns) {
      n = kNoticeColumns;
      // The search starts one past the line's last character, so a space right after 38 characters
      // still gives a full line. Requiring the space to lie beyond the start keeps n above 0, so
      // the loop always advances.
      size_t space = text.rfind(' ', at + n);
      if (space != std::string::npos && space > at) n = space - at;
    }
    lines.push_back(text.substr(at, n));
    at += n;
    while (at < text.size() && text[at] == ' ') ++at;
  }
}

}  // namespace

int CheckGameData() {
  gMissingDataFolders = 0;
  gMissingDataNoticeTimer = 0;
  for (int i = 0; i < DATA_FOLDER_COUNT; ++i) {
    if (CheckDataFolder(kDataFolders[i]) == 0) gMissingDataFolders |= 1 << i;
  }
  if (gMissingDataFolders == 0) return 0;
  if (GetWorkingFolder(gLookedIn, sizeof gLookedIn) != 0) std::snprintf(gLookedIn, sizeof gLookedIn, ".");
  // Without the image folder the timer is -1, which the countdown leaves alone, so the notice
  // stays up.
  gMissingDataNoticeTimer = (gMissingDataFolders & (1 << kImageFolder)) ? -1 : kNoticeFrames;

  const std::string names = MissingNames(", ");
  const std::string report =
      "Quorvant: game data missing in " + std::string(gLookedIn) + ": " + names + ".\n" +
      "  The game reads each of image, LOGO, sound, music, data and demo from a folder of that\n"
      "  name or an archive NAME.dat in the folder it is started in; it runs on without them.\n"
      "  For the placeholder set, run `qv_make_assets FOLDER` (built with the game) and start\n"
      "  the game in FOLDER, or run tools/run.sh from the source tree, which does both.";
  ReportError(report.c_str());
  int missing = 0;
  for (int i = 0; i < DATA_FOLDER_COUNT; ++i) missing += (gMissingDataFolders >> i) & 1;
  return missing;
}

int DrawMissingDataNotice() {
  if (gMissingDataNoticeTimer == 0) return 0;
  // Counting down before drawing means a timer of 1 still shows the notice this frame, then ends
  // it.
  if (gMissingDataNoticeTimer > 0) gMissingDataNoticeTimer -= 1;
  std::vector<std::string> lines;
  lines.push_back("GAME DATA MISSING");
  // Blank lines are pushed directly because Wrap adds no line for empty text.
  lines.push_back("");
  Wrap("Looked in:", lines);
  Wrap(gLookedIn, lines);
  Wrap("Missing: " + MissingNames(" "), lines);
  lines.push_back("");
  Wrap("For the placeholder set run", lines);
  Wrap("  qv_make_assets FOLDER", lines);
  Wrap("and start the game in FOLDER,", lines);
  Wrap("or run tools/run.sh.", lines);
  const int height = static_cast<int>(lines.size()) * kLineHeight + 8;
  DrawRect(0, 0, 320, height, MakeColor(1, 0, 0), 1);
  const uint32_t red = MakeColor(255, 100, 100);
  const uint32_t white = MakeColor(255, 255, 255);
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawDefaultText(4, 4 + static_cast<int>(i) * kLineHeight, i == 0 ? red : white, lines[i].c_str());
  }
  return 0;
}
