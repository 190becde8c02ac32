#pragma once
// Small Windows bitmaps written byte by byte, for the tile-sheet seeds: the encodings the loader
// has to parse (1, 4, 8, 24 and 32 bits a pixel, and 8-bit run-length compression), in sizes a
// fuzzer can mutate quickly.
#include <cstdint>
#include <functional>
#include <string>

namespace zuvex::fuzz {

class BmpWriter {
public:
    // Colour of pixel (x, y) as a palette index (1, 4, 8 bits) or as 0xRRGGBB (24, 32 bits).
    using Pixel = std::function<std::uint32_t(int x, int y)>;

    // An uncompressed bitmap, bottom-up rows padded to 4 bytes. bits is 1, 4, 8, 24 or 32; the
    // palette of the indexed depths is a grey ramp.
    static std::string plain(int width, int height, int bits, const Pixel& pixel);

    // The headers (and palette) of an uncompressed bitmap, without its pixels: a file that
    // claims a size it does not hold.
    static std::string headerOnly(int width, int height, int bits);

    // An 8-bit run-length compressed bitmap (each row as runs of equal indexes).
    static std::string rle8(int width, int height, const Pixel& pixel);
};

} // namespace zuvex::fuzz
