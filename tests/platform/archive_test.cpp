// The archive-aware reader and the archive format: round trips through the
// packer, wrong keys and damaged archives read as missing files, and the
// plain-file fallback.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void WriteRaw(const std::string& path, const Bytes& bytes) {
  // A name without a folder has an empty parent path; the current directory stands in for it, so
  // the same helper writes both "image.dat" and "src/Sub/Deep.WAV".
  fs::create_directories(fs::path(path).parent_path().empty() ? fs::path(".") : fs::path(path).parent_path());
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Pattern(size_t n, uint8_t seed) {
  Bytes b(n);
  // i * 7 alone repeats every 256 bytes, so i >> 8 shifts each block by one. With seed 1, byte 0
  // is 1 and byte 256 is 2, and a read that is off by a whole block shows up.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
  return b;
}

uint32_t Get32(const Bytes& b, size_t at) {
  // Little-endian. The top byte is widened to unsigned first, so that shifting it by 24 cannot
  // reach the sign bit of an int.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

void Set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The checksum at 20 covers header bytes 0 to 19, so this has to run after the last change to any
// header field.
void FixHeaderCrc(Bytes& b) { Set32(b, 20, ArchiveCrc32(b.data(), 20)); }

// Rewrites the plain table through edit and puts every checksum right
// again, so that only the reader's bounds checks can catch the damage.
template <typename Edit>
void EditTable(Bytes& image, const char* key, Edit edit) {
  // The table starts right behind the 24-byte header and is scrambled on disk, while its checksum
  // at 16 is taken over the plain bytes. The table checksum is stored before the header's, which
  // covers it. Running ArchiveScramble again with the same key and position restores the stored
  // form. edit must keep the table's length: the size field at 12 is not rewritten, and the copy
  // goes back over the same bytes.
  uint32_t tableSize = Get32(image, 12);
  Bytes table(image.begin() + 24, image.begin() + 24 + tableSize);
  ArchiveScramble(table.data(), table.size(), key, 24);
  edit(table);
  Set32(image, 16, ArchiveCrc32(table.data(), table.size()));
  FixHeaderCrc(image);
  ArchiveScramble(table.data(), table.size(), key, 24);
  std::copy(table.begin(), table.end(), image.begin() + 24);
}

// Mixed-case names, a subfolder, a member of more than 64 KiB and one of zero bytes. The damage
// test also walks this list to ask for each member by name.
const std::vector<ArchiveMember>& SampleMembers() {
  static const std::vector<ArchiveMember> members = {
      {"QV_title.bmp", Pattern(3000, 1)},
      {"sub\\Deep.WAV", Pattern(70001, 2)},
      {"empty.bin", Bytes()},
      {"small.txt", Text("hello")},
  };
  return members;
}

Bytes SampleImage(const char* key = "QVT") {
  Bytes image;
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a function
  // that returns one.
  EXPECT_TRUE(ArchiveBuild(SampleMembers(), key, image));
  return image;
}

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Key, extension and cache outlive a single test, so each test starts from known values and
    // TearDown puts the defaults back.
    SetArchiveKey("QVT");
    SetArchiveExtension("dat");
    ArchiveForgetCache();
  }
  void TearDown() override {
    SetArchiveKey(ArchiveDefaultKey());
    SetArchiveExtension("dat");
    ArchiveForgetCache();
  }
  void InstallArchive(const Bytes& image, const std::string& name = "image.dat") {
    WriteRaw(name, image);
    // Tests install different images under one name; without this, the next read could be answered
    // from the previous image.
    ArchiveForgetCache();
  }
  ScratchDir dir_;
};

TEST_F(ArchiveTest, PackedFolderReadsBackThroughEveryReader) {
  WriteRaw("src/QV_title.bmp", Pattern(3000, 1));
  WriteRaw("src/Sub/Deep.WAV", Pattern(70001, 2));
  WriteRaw("src/small.txt", Text("hello"));
  WriteRaw("src/empty.bin", Bytes());
  std::string error;
  ASSERT_TRUE(PackFolder("src", "image.dat", "QVT", &error)) << error;
  // Packing is deterministic.
  ASSERT_TRUE(PackFolder("src", "again.dat", "QVT", &error)) << error;
  EXPECT_EQ(fs::file_size("image.dat"), fs::file_size("again.dat"));
  fs::remove_all("src");   // no plain copies left: everything comes from the archive

  Bytes out;
  // The first path component picks the archive, here image.dat, and the rest names the member.
  // Neither letter case nor the direction of the slashes matters.
  ASSERT_TRUE(ReadAssetFile("image\\qv_TITLE.BMP", out));
  EXPECT_EQ(out, Pattern(3000, 1));
  ASSERT_TRUE(ReadAssetFile("IMAGE\\SUB\\deep.wav", out));
  EXPECT_EQ(out, Pattern(70001, 2));
  ASSERT_TRUE(ReadAssetFile("image/empty.bin", out));
  // An empty member is a successful read of zero bytes, unlike a missing one, which returns false.
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ReadAssetFile("image\\nothere.bmp", out));

  // Handles: sizes, short reads at the end, bad handles, no reuse.
  int h = ArchiveOpen("image\\small.txt");
  ASSERT_GT(h, 0);
  EXPECT_EQ(ArchiveSize(h), 5);
  // Zero-filled, so the five bytes read below end up as a terminated string.
  char buf[16] = {0};
  EXPECT_EQ(ArchiveRead(buf, 3, h), 3);
  EXPECT_EQ(ArchiveRead(buf + 3, 100, h), 2);   // only what is left
  EXPECT_STREQ(buf, "hello");
  // At the end of the member a read gives 0; only after the close does the same handle give -1.
  EXPECT_EQ(ArchiveRead(buf, 4, h), 0);
  EXPECT_EQ(ArchiveClose(h), 0);
  EXPECT_EQ(ArchiveClose(h), -1);
  EXPECT_EQ(ArchiveSize(h), -1);
  EXPECT_EQ(ArchiveRead(buf, 1, h), -1);
  int h2 = ArchiveOpen("image\\small.txt");
  EXPECT_GT(h2, h);
  ArchiveClose(h2);
  // A failed open gives 0, which is why valid handles are checked to be greater than 0.
  EXPECT_EQ(ArchiveOpen("image\\missing.txt"), 0);
  EXPECT_EQ(ArchiveOpen("nofolder\\x.txt"), 0);

  // The stream reader seeks and reads inside a member.
  AssetStream* s = OpenAssetStream("image\\sub\\deep.wav");
  ASSERT_NE(s, nullptr);
  // The member has 70001 bytes, so one byte before the end is position 70000, and the read of four
  // below gets a single byte.
  EXPECT_EQ(AssetStreamSeek(s, -1, SEEK_END), 0);
  EXPECT_EQ(AssetStreamTell(s), 70000);
  uint8_t last[4];
  EXPECT_EQ(AssetStreamRead(s, last, 4), 1);
  EXPECT_EQ(last[0], Pattern(70001, 2)[70000]);
  // Seeks past the end or before the start are refused.
  EXPECT_EQ(AssetStreamSeek(s, 1, SEEK_END), -1);
  EXPECT_EQ(AssetStreamSeek(s, -1, SEEK_SET), -1);
  EXPECT_EQ(AssetStreamSeek(s, 10, SEEK_SET), 0);
  EXPECT_EQ(AssetStreamRead(s, last, 2), 2);
  // Reading two bytes from position 10 puts byte 11 in last[1].
  EXPECT_EQ(last[1], Pattern(70001, 2)[11]);
  AssetStreamClose(s);
  EXPECT_EQ(OpenAssetStream("image\\missing"), nullptr);
}

TEST_F(ArchiveTest, WrongKeyReadsAsMissing) {
  InstallArchive(SampleImage("QVT"));
  Bytes out;
  EXPECT_TRUE(ReadAssetFile("image\\small.txt", out));
  // "ABC" is a well-formed key and is accepted; it just does not fit this archive. The cache is
  // not cleared here, so the change has to take effect on an archive that has already been read.
  EXPECT_EQ(SetArchiveKey("ABC"), 0);
  EXPECT_FALSE(ReadAssetFile("image\\small.txt", out));
  EXPECT_EQ(ArchiveOpen("image\\small.txt"), 0);
  EXPECT_EQ(OpenAssetStream("image\\small.txt"), nullptr);
  // An invalid key falls back to the build's key.
  for (const char* bad : {"abc", "QV", "QVTX", "Q1T", ""}) {
    EXPECT_EQ(SetArchiveKey(bad), -1) << bad;
    // The key set before is not kept: after the first bad one, "ABC" has given way to the default.
    EXPECT_STREQ(GetPlatformSettings()->archiveKey, ArchiveDefaultKey()) << bad;
  }
  EXPECT_EQ(SetArchiveKey(nullptr), -1);
}

TEST_F(ArchiveTest, DamagedArchivesReadAsMissingFiles) {
  const Bytes good = SampleImage();
  const uint32_t tableSize = Get32(good, 12);
  {
    // The edits below keep every checksum right: an edit that changes
    // nothing must leave a sound archive.
    Bytes same = good;
    EditTable(same, "QVT", [](Bytes&) {});
    std::vector<ArchiveEntry> entries;
    ASSERT_TRUE(ArchiveParseTable(same.data(), same.size(), same.size(), "QVT", entries));
    ASSERT_EQ(entries.size(), SampleMembers().size());
  }
  // what only labels the failure messages.
  struct Case {
    const char* what;
    Bytes image;
  };
  std::vector<Case> cases;
  cases.push_back({"empty file", Bytes()});
  cases.push_back({"header cut short", Bytes(good.begin(), good.begin() + 10)});
  // The header is whole, but only half of the table it announces is there.
  cases.push_back({"table cut short", Bytes(good.begin(), good.begin() + 24 + tableSize / 2)});
  {
    Bytes b = good;
    b.resize(b.size() - 1);   // the last member now runs past the end
    cases.push_back({"truncated in the last member", b});
  }
  {
    Bytes b = good;
    b[0] = 'X';
    cases.push_back({"wrong magic", b});
  }
  {
    Bytes b = good;
    Set32(b, 4, 2);
    // With the checksum renewed, only the version check is left to refuse the image. The header
    // cases below do the same.
    FixHeaderCrc(b);
    cases.push_back({"unknown version", b});
  }
  {
    Bytes b = good;
    Set32(b, 8, 0xFFFFFFFFu);
    FixHeaderCrc(b);
    cases.push_back({"huge entry count", b});
  }
  {
    Bytes b = good;
    // In 32 bits, 24 + 0xFFFFFFF0 wraps to 8 and would seem to fit in the file.
    Set32(b, 12, 0xFFFFFFF0u);
    FixHeaderCrc(b);
    cases.push_back({"huge table size", b});
  }
  {
    Bytes b = good;
    // The table holds four entries, so a fifth would be read from beyond its end.
    Set32(b, 8, 5);
    FixHeaderCrc(b);
    cases.push_back({"count larger than the table", b});
  }
  {
    Bytes b = good;
    // Byte 30 is byte 6 of the table. No checksum is renewed, so this case rests on the table's
    // checksum.
    b[30] ^= 0x01;
    cases.push_back({"flipped byte in the table", b});
  }
  {
    Bytes b = good;
    // The entry count goes from 4 to 5 while the header checksum stays stale.
    b[8] ^= 0x01;
    cases.push_back({"flipped byte in the header", b});
  }
  {
    Bytes b = good;
    // Bytes 4 to 7 of an entry are its size. A member as long as the whole file cannot fit behind
    // the header.
    EditTable(b, "QVT", [&](Bytes& t) { Set32(t, 4, static_cast<uint32_t>(good.size())); });
    cases.push_back({"entry size past the end", b});
  }
  {
    Bytes b = good;
    EditTable(b, "QVT", [&](Bytes& t) { Set32(t, 0, 0xFFFFFFF0u); });
    cases.push_back({"entry offset past the end", b});
  }
  {
    Bytes b = good;
    // Offsets count from the start of the file, so 4 points into the 24-byte header.
    EditTable(b, "QVT", [&](Bytes& t) { Set32(t, 0, 4); });
    cases.push_back({"entry inside the header", b});
  }
  {
    Bytes b = good;
    // Bytes 12 and 13 hold the name's length, here 65535, and the name itself starts at 14.
    EditTable(b, "QVT", [&](Bytes& t) { t[12] = 0xFF; t[13] = 0xFF; });
    cases.push_back({"name length past the table", b});
  }
  {
    Bytes b = good;
    EditTable(b, "QVT", [&](Bytes& t) { t[14] = 'Z'; });   // upper case is never stored
    cases.push_back({"unfolded name", b});
  }
  for (const Case& c : cases) {
    InstallArchive(c.image);
    // Every member must be gone, even those whose own entry and data are intact: one bad entry
    // voids the whole archive.
    for (const ArchiveMember& m : SampleMembers()) {
      Bytes out;
      std::string path = "image\\" + m.name;
      EXPECT_FALSE(ReadAssetFile(path.c_str(), out)) << c.what << ": " << m.name;
      EXPECT_EQ(ArchiveOpen(path.c_str()), 0) << c.what << ": " << m.name;
    }
    std::vector<ArchiveEntry> entries;
    // Asking the parser directly shows that the image itself is refused, and that the reads above
    // did not fail for some other reason.
    EXPECT_FALSE(ArchiveParseTable(c.image.data(), c.image.size(), c.image.size(), "QVT", entries)) << c.what;
  }
}

TEST_F(ArchiveTest, AFlippedByteInAMemberLosesOnlyThatMember) {
  Bytes b = SampleImage();
  std::vector<ArchiveEntry> entries;
  ASSERT_TRUE(ArchiveParseTable(b.data(), b.size(), b.size(), "QVT", entries));
  // The lookup is given the folded, lower-case form in which names are stored.
  int index = ArchiveFindEntry(entries, "qv_title.bmp");
  ASSERT_GE(index, 0);
  // Byte 100 lies well inside the 3000-byte member. The table is untouched, so the archive still
  // opens and the damage shows only when this member is read.
  b[entries[static_cast<size_t>(index)].offset + 100] ^= 0x40;
  InstallArchive(b);
  Bytes out;
  EXPECT_FALSE(ReadAssetFile("image\\QV_title.bmp", out));
  EXPECT_EQ(OpenAssetStream("image\\QV_title.bmp"), nullptr);
  ASSERT_TRUE(ReadAssetFile("image\\small.txt", out));
  EXPECT_EQ(out, Text("hello"));
}

TEST_F(ArchiveTest, PlainFilesStandInWhereTheArchiveHasNothing) {
  WriteRaw("image/plain.bmp", Text("plain"));
  // Shares its name with an archive member but not its content, so the reads below can tell which
  // of the two was used.
  WriteRaw("image/small.txt", Text("plain copy"));
  Bytes out;
  // No archive at all: the plain file.
  ASSERT_TRUE(ReadAssetFile("IMAGE\\PLAIN.BMP", out));
  EXPECT_EQ(out, Text("plain"));
  int h = ArchiveOpen("image\\plain.bmp");
  ASSERT_GT(h, 0);
  EXPECT_EQ(ArchiveSize(h), 5);
  ArchiveClose(h);

  // With the archive: its members win, the rest still comes from the folder.
  InstallArchive(SampleImage(), "Image.DAT");
  // The archive was installed as "Image.DAT", so its own file name is matched without regard to
  // case as well.
  ASSERT_TRUE(ReadAssetFile("image\\small.txt", out));
  EXPECT_EQ(out, Text("hello"));
  ASSERT_TRUE(ReadAssetFile("image\\plain.bmp", out));
  EXPECT_EQ(out, Text("plain"));
  AssetStream* s = OpenAssetStream("image\\plain.bmp");
  ASSERT_NE(s, nullptr);
  char buf[8] = {0};
  EXPECT_EQ(AssetStreamRead(s, buf, 8), 5);
  EXPECT_STREQ(buf, "plain");
  AssetStreamClose(s);
  // Files without a folder are always plain.
  WriteRaw("top.dat", Text("top"));
  ASSERT_TRUE(ReadAssetFile("top.dat", out));
  EXPECT_EQ(out, Text("top"));
}

TEST_F(ArchiveTest, TheExtensionChoosesTheArchive) {
  InstallArchive(SampleImage(), "image.pak");
  Bytes out;
  // The extension is still "dat", so image.pak is not looked at.
  EXPECT_FALSE(ReadAssetFile("image\\small.txt", out));
  EXPECT_EQ(SetArchiveExtension("pak"), 0);
  EXPECT_TRUE(ReadAssetFile("image\\small.txt", out));
  for (const char* bad : {"", "a/b", "toolongext"}) EXPECT_EQ(SetArchiveExtension(bad), -1);
  EXPECT_EQ(SetArchiveExtension(nullptr), -1);
  // A refused extension leaves the last accepted one in place, unlike a refused key, which brings
  // back the default.
  EXPECT_STREQ(GetPlatformSettings()->archiveExt, "pak");
}

TEST_F(ArchiveTest, BuildRefusesNamesThatCannotBeStored) {
  Bytes out;
  EXPECT_FALSE(ArchiveBuild({{"a.txt", Text("1")}, {"A.TXT", Text("2")}}, "QVT", out));   // same folded name
  EXPECT_FALSE(ArchiveBuild({{"", Text("1")}}, "QVT", out));
  EXPECT_FALSE(ArchiveBuild({{std::string(300, 'a'), Text("1")}}, "QVT", out));
  // Lower-case letters make the key invalid, so the build fails although the member is fine.
  EXPECT_FALSE(ArchiveBuild({{"a", Text("1")}}, "bad", out));
  ASSERT_TRUE(ArchiveBuild({}, "QVT", out));   // an empty archive is fine
  std::vector<ArchiveEntry> entries;
  EXPECT_TRUE(ArchiveParseTable(out.data(), out.size(), out.size(), "QVT", entries));
  EXPECT_TRUE(entries.empty());
  std::string error;
  EXPECT_FALSE(PackFolder("no_such_folder", "x.dat", "QVT", &error));
  // A failed pack leaves no output file behind.
  EXPECT_FALSE(fs::exists("x.dat"));
}

}  // namespace
