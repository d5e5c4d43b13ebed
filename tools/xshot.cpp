// Test tool: saves the X display's root window as a PNG and reports whether
// the picture shows anything (exit 0 when at least two colours appear,
// 3 when the picture is uniform, 1 on failure).
// Usage: qv_xshot out.png
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <vector>

#include "tools/png_write.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qv_xshot out.png\n");
    return 1;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "qv_xshot: no display\n");
    return 1;
  }
  Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) {
    XCloseDisplay(d);
    return 1;
  }
  std::vector<uint32_t> px(static_cast<size_t>(a.width) * a.height);
  bool varied = false;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      unsigned long p = XGetPixel(img, x, y);
      // The 24-bit TrueColor visual of the test server: 0xRRGGBB.
      uint32_t c = static_cast<uint32_t>(p & 0xFFFFFF);
      px[static_cast<size_t>(y) * a.width + x] = c;
      if (c != px[0]) varied = true;
    }
  }
  XDestroyImage(img);
  XCloseDisplay(d);
  if (!WritePng(argv[1], px.data(), a.width, a.height)) return 1;
  std::printf("%s: %dx%d, %s\n", argv[1], a.width, a.height, varied ? "not blank" : "blank");
  return varied ? 0 : 3;
}
