/*
 * Builds whole bitmap files as strings in memory, taking each pixel from a callback. Every public
 * method starts with header(), which leaves two size fields at zero, and ends with finish(), which
 * patches them at fixed offsets from the string's final length. So pixel bytes go in between, and
 * nothing may be appended after finish(). Rows are emitted from the last y to the first, as the
 * format stores them.
 */
#include "BmpWriter.h"

#include <vector>

namespace zuvex::fuzz {

namespace {

void put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// File header, info header and palette; the sizes are filled in once the pixels are known.
std::string header(int width, int height, int bits, std::uint32_t compression) {
    // Indexed depths get a full palette, so at 8 bits the pixels start at 14 + 40 + 4 * 256 =
    // 1078; 24 and 32 bits have none and start at 54.
    const std::uint32_t colours = bits <= 8 ? (1u << bits) : 0;
    std::string s = "BM";
    put32(s, 0); // file size, patched
    put32(s, 0);
    put32(s, 14 + 40 + 4 * colours);
    put32(s, 40);
    put32(s, static_cast<std::uint32_t>(width));
    put32(s, static_cast<std::uint32_t>(height));
    put16(s, 1);
    put16(s, static_cast<std::uint32_t>(bits));
    put32(s, compression);
    put32(s, 0); // image size, patched
    put32(s, 2835);
    put32(s, 2835);
    put32(s, colours);
    put32(s, 0);
    for (std::uint32_t i = 0; i < colours; ++i) {
        // Spreads the greys evenly from 0 to 255: 4 bits gives steps of 17. The test for one
        // colour avoids dividing by zero.
        const auto g = static_cast<char>(colours == 1 ? 0 : i * 255 / (colours - 1));
        s += g;
        s += g;
        s += g;
        s += '\0';
    }
    return s;
}

void finish(std::string& s) {
    const auto total = static_cast<std::uint32_t>(s.size());
    std::string size;
    put32(size, total);
    s.replace(2, 4, size);
    // The pixel data's size: from where the header says it starts (after the palette).
    std::uint32_t dataAt = 0;
    // Reads the little-endian offset from its highest byte down; the cast stops a negative char
    // from sign-extending over the other bytes.
    for (int i = 3; i >= 0; --i)
        dataAt = (dataAt << 8) | static_cast<std::uint8_t>(s[10 + static_cast<std::size_t>(i)]);
    std::string image;
    put32(image, total > dataAt ? total - dataAt : 0);
    s.replace(34, 4, image);
}

} // namespace

std::string BmpWriter::plain(int width, int height, int bits, const Pixel& pixel) {
    std::string s = header(width, height, bits, 0);
    for (int y = height - 1; y >= 0; --y) {
        std::string row;
        if (bits >= 24) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = pixel(x, y);
                row += static_cast<char>(c & 0xFF);
                row += static_cast<char>((c >> 8) & 0xFF);
                row += static_cast<char>((c >> 16) & 0xFF);
                if (bits == 32)
                    row += '\0';
            }
        } else {
            const int perByte = 8 / bits;
            for (int x = 0; x < width; x += perByte) {
                unsigned byte = 0;
                for (int k = 0; k < perByte; ++k) {
                    const std::uint32_t v = x + k < width ? pixel(x + k, y) : 0;
                    // The leftmost pixel takes the highest bits: at 4 bits, indexes 3 and 10 pack
                    // to 0x3A. Positions past the width are filled with 0 without calling pixel.
                    byte |= (v & ((1u << bits) - 1)) << (8 - bits * (k + 1));
                }
                row += static_cast<char>(byte);
            }
        }
        while (row.size() % 4 != 0)
            row += '\0';
        s += row;
    }
    finish(s);
    return s;
}

std::string BmpWriter::headerOnly(int width, int height, int bits) {
    std::string s = header(width, height, bits, 0);
    finish(s);
    return s;
}

std::string BmpWriter::rle8(int width, int height, const Pixel& pixel) {
    std::string s = header(width, height, 8, 1);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width;) {
            const std::uint32_t v = pixel(x, y) & 0xFF;
            int run = 1;
            // The count must fit one byte, so 300 equal pixels become runs of 255 and 45. It
            // starts at 1 because a count of 0 introduces an escape, such as the end markers
            // below.
            while (x + run < width && run < 255 && (pixel(x + run, y) & 0xFF) == v)
                ++run;
            s += static_cast<char>(run);
            s += static_cast<char>(v);
            x += run;
        }
        s += '\0';
        s += '\0'; // end of line
    }
    s += '\0';
    s += '\x01'; // end of bitmap
    finish(s);
    return s;
}

} // namespace zuvex::fuzz
