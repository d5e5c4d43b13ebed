// Build-time tool: picks the glyphs the game draws with its default font out
// of a GNU Unifont .hex file and writes them as a C++ table.
// Usage: qv_fontgen unifont.hex chars.txt out.inc
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

static void AddUtf8(const std::string& s, std::set<unsigned>& out) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    unsigned cp = 0;
    int n = 0;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; n = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; n = 3; }
    else if ((c >> 3) == 30) { cp = c & 0x07; n = 4; }
    else { ++i; continue; }
    if (i + n > s.size()) break;
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    if (cp >= 0x20) out.insert(cp);
    i += n;
  }
}

int main(int argc, char** argv) {
  if (argc != 4) { std::fprintf(stderr, "usage: qv_fontgen unifont.hex chars.txt out.inc\n"); return 2; }
  std::set<unsigned> wanted;
  for (unsigned c = 0x20; c < 0x7F; ++c) wanted.insert(c);
  if (FILE* f = std::fopen(argv[2], "rb")) {
    std::string all;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
    std::fclose(f);
    AddUtf8(all, wanted);
  }
  std::map<unsigned, std::string> glyphs;
  FILE* hex = std::fopen(argv[1], "rb");
  if (!hex) { std::fprintf(stderr, "qv_fontgen: cannot open %s\n", argv[1]); return 1; }
  char line[512];
  while (std::fgets(line, sizeof line, hex)) {
    char* colon = std::strchr(line, ':');
    if (!colon) continue;
    *colon = 0;
    unsigned cp = static_cast<unsigned>(std::strtoul(line, nullptr, 16));
    if (!wanted.count(cp)) continue;
    std::string bits = colon + 1;
    while (!bits.empty() && (bits.back() == '\n' || bits.back() == '\r')) bits.pop_back();
    if (bits.size() == 32 || bits.size() == 64) glyphs[cp] = bits;
  }
  std::fclose(hex);
  FILE* out = std::fopen(argv[3], "wb");
  if (!out) return 1;
  std::fprintf(out, "// Generated from GNU Unifont; do not edit.\n");
  std::fprintf(out, "static const DefaultFontGlyph kDefaultFontGlyphs[] = {\n");
  for (auto& [cp, bits] : glyphs) {
    int width = bits.size() == 64 ? 16 : 8;
    std::fprintf(out, "  {0x%04X, %d, {", cp, width);
    // 16 rows; each row as a 16-bit value, left pixel in the top bit.
    for (int row = 0; row < 16; ++row) {
      unsigned v = 0;
      if (width == 8) {
        v = static_cast<unsigned>(std::strtoul(bits.substr(row * 2, 2).c_str(), nullptr, 16)) << 8;
      } else {
        v = static_cast<unsigned>(std::strtoul(bits.substr(row * 4, 4).c_str(), nullptr, 16));
      }
      std::fprintf(out, "0x%04X%s", v, row < 15 ? "," : "");
    }
    std::fprintf(out, "}},\n");
  }
  std::fprintf(out, "};\n");
  std::fclose(out);
  return 0;
}
