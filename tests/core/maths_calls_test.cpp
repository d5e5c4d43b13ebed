// No maths-library function whose last bits may differ between machines is
// linked into the game: its state is made only of correctly rounded
// operations (the four operations, square root, fused multiply-add) and
// exact ones (floor, frexp, ldexp, fmod).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

// The undefined symbols of a library, one name per entry.
std::set<std::string> UndefinedSymbols(const std::string& library, bool* ok) {
  std::set<std::string> names;
  std::string command = "nm --undefined-only --no-sort " + library + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  *ok = false;
  if (!pipe) return names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::istringstream in(line);
    std::string kind, name;
    if (in >> kind >> name && kind == "U") {
      names.insert(name.substr(0, name.find('@')));
    }
  }
  *ok = pclose(pipe) == 0;
  return names;
}

TEST(MathsCallsTest, GameLibraryCallsNoInexactMathsFunction) {
  bool ok = false;
  std::set<std::string> names = UndefinedSymbols(std::string(QV_BUILD_DIR) + "/libqv_game.so", &ok);
  ASSERT_TRUE(ok) << "nm could not read the game library";
  ASSERT_TRUE(names.count("memcpy") || names.count("memset")) << "the symbol list looks empty";
  static const char* const kInexact[] = {
      "sin",   "cos",   "tan",   "asin",  "acos",   "atan",   "atan2",  "sincos", "sinh",   "cosh",
      "tanh",  "asinh", "acosh", "atanh", "exp",    "exp2",   "exp10",  "expm1",  "log",    "log2",
      "log10", "log1p", "logb",  "pow",   "cbrt",   "hypot",  "erf",    "erfc",   "lgamma", "tgamma",
      "j0",    "j1",    "jn",    "y0",    "y1",     "yn",     "pow10",
  };
  for (const char* base : kInexact) {
    for (const char* suffix : {"", "f", "l", "f32", "f64", "f32x", "f64x", "f128"}) {
      const std::string name = std::string(base) + suffix;
      EXPECT_EQ(names.count(name), 0u) << name << " is called by the game";
      EXPECT_EQ(names.count("__" + name + "_finite"), 0u) << name << " is called by the game";
    }
  }
}

}  // namespace
