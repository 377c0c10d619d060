// Renders the icon's SVG to a PNG of one size, at build time:
//   threadline-icon <icon.svg> <out.png> <pixels>
// Exit code 1 with the file and the reason when the SVG uses what the renderer cannot draw.
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "packaging/icon/SvgIcon.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: threadline-icon <icon.svg> <out.png> <pixels>\n";
    return 2;
  }
  int pixels = 0;
  const char* size = argv[3];
  const auto [end, ec] = std::from_chars(size, size + std::strlen(size), pixels);
  if (ec != std::errc() || *end != 0 || pixels < 1 || pixels > 4096) {
    std::cerr << "threadline-icon: \"" << size << "\" is not a size from 1 to 4096 pixels\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "threadline-icon: " << argv[1] << ": cannot be read\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const auto parsed = icon::ParseSvg(text.str(), argv[1]);
  if (!parsed.drawing) {
    std::cerr << "threadline-icon: " << parsed.error << "\n";
    return 1;
  }
  const auto rgba = icon::Render(*parsed.drawing, pixels);
  if (!stbi_write_png(argv[2], pixels, pixels, 4, rgba.data(), pixels * 4)) {
    std::cerr << "threadline-icon: " << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
