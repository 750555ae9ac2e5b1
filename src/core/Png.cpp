#include "core/Png.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace sq {

namespace {

void PutU32(uint8_t* out, uint32_t v) {
    out[0] = uint8_t(v >> 24);
    out[1] = uint8_t(v >> 16);
    out[2] = uint8_t(v >> 8);
    out[3] = uint8_t(v);
}

// Length, type, data and the CRC of type and data.
bool WriteChunk(FILE* f, const char type[5], const uint8_t* data, size_t size) {
    uint8_t head[8], tail[4];
    PutU32(head, static_cast<uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    PutU32(tail, static_cast<uint32_t>(crc));
    return std::fwrite(head, 1, 8, f) == 8 &&
           (size == 0 || std::fwrite(data, 1, size, f) == size) && std::fwrite(tail, 1, 4, f) == 4;
}

}  // namespace

// Written here rather than by SDL_image, whose encoder squeezes hard and takes several hundred
// milliseconds over a phone-sized frame. Each row is stored as its difference from the pixel to
// the left (the "sub" filter), which the fastest deflate level packs well enough; rows are packed
// as they are filtered, so a frame needs no second copy in memory.
bool SavePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0) return false;
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!f) return false;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    uint8_t header[13];
    PutU32(header, static_cast<uint32_t>(image.width));
    PutU32(header + 4, static_cast<uint32_t>(image.height));
    const uint8_t format[5] = {8, 6, 0, 0, 0};  // 8 bits, RGBA, deflate, filtered, not laced
    std::memcpy(header + 8, format, 5);
    bool ok = std::fwrite(kSignature, 1, 8, f.get()) == 8 &&
              WriteChunk(f.get(), "IHDR", header, sizeof header);

    z_stream z{};
    if (!ok || deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
    const size_t rowBytes = size_t(image.width) * 4;
    std::vector<uint8_t> row(rowBytes + 1), packed(1 << 18);
    for (int y = 0; ok && y <= image.height; ++y) {
        bool last = y == image.height;
        if (!last) {
            const uint8_t* in = image.At(0, y);
            row[0] = 1;  // sub
            for (size_t i = 0; i < 4; ++i) row[1 + i] = in[i];
            for (size_t i = 4; i < rowBytes; ++i) row[1 + i] = uint8_t(in[i] - in[i - 4]);
            z.next_in = row.data();
            z.avail_in = static_cast<uInt>(row.size());
        }
        int status;
        do {
            z.next_out = packed.data();
            z.avail_out = static_cast<uInt>(packed.size());
            status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            size_t n = packed.size() - z.avail_out;
            if (status == Z_STREAM_ERROR ||
                (n > 0 && !WriteChunk(f.get(), "IDAT", packed.data(), n)))
                ok = false;
        } while (ok && (z.avail_in > 0 || (last && status != Z_STREAM_END)));
    }
    deflateEnd(&z);
    ok = ok && WriteChunk(f.get(), "IEND", nullptr, 0);
    return std::fclose(f.release()) == 0 && ok;
}

}  // namespace sq
