/*
 * Turns painted sprites into one run of bytes and back, and paints them when the bytes are
 * refused. The layout is the magic, the version, the sprite count, then each sprite's name, width,
 * height, pivot, pixels per unit and pixels, with the checksum last. EncodeArt and Decode must
 * walk these fields in the same order and in the same pieces, since both feed each piece to a
 * Checksum as they go. LoadOrPaintArt ties reading to the fallback.
 */
#include "content/ArtFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/BitCast.h"
#include "core/Log.h"

namespace sq {

namespace {

constexpr std::string_view kMagic = "sqart02\n";
constexpr size_t kChecksumBytes = 8;

// Built by shifts, so the host's byte order does not matter: bytes 01 02 give 0x0201. n may be at
// most 8.
uint64_t LittleEndian(const uint8_t* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(p[i]) << (8 * i);
    return v;
}

// FNV-1a over little-endian 64-bit words (damage shows, and 15 MB take a few ms), fed the pieces
// the file is written in: a piece's last few bytes go in one by one.
struct Checksum {
    uint64_t h = 1469598103934665603ull;

    // Where pieces end changes the result: 12 bytes in one piece are one word and four single
    // bytes, but as two pieces of 6 they are twelve single bytes. An empty piece leaves h as it
    // was.
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (; n >= 8; p += 8, n -= 8) h = (h ^ LittleEndian(p, 8)) * 1099511628211ull;
        for (; n > 0; ++p, --n) h = (h ^ *p) * 1099511628211ull;
    }
};

struct Encoder {
    std::string bytes;
    Checksum sum;

    void Piece(const void* data, size_t n) {
        bytes.append(static_cast<const char*>(data), n);
        sum.Add(data, n);
    }
    void U32(uint32_t v) {
        const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Piece(b, sizeof b);
    }
    void F32(float v) { U32(BitCast<uint32_t>(v)); }
    void String(std::string_view s) {
        U32(uint32_t(s.size()));
        Piece(s.data(), s.size());
    }
};

// Reads the file piece by piece, straight into the sprites; once anything fails or runs past the
// end, ok stays false.
struct Decoder {
    std::FILE* file;
    uint64_t left;  // bytes before the checksum not yet read
    Checksum sum;
    bool ok = true;

    // A failure sticks: later calls read nothing, so callers may read several fields and test ok
    // once.
    bool Piece(void* out, size_t n) {
        if (!ok || left < n || std::fread(out, 1, n, file) != n) return ok = false;
        left -= n;
        sum.Add(out, n);
        return true;
    }
    uint32_t U32() {
        uint8_t b[4];
        return Piece(b, sizeof b) ? uint32_t(LittleEndian(b, sizeof b)) : 0;
    }
    float F32() { return BitCast<float>(U32()); }
    std::string String() {
        uint32_t n = U32();
        // The length is checked before allocating, so a damaged one cannot ask for gigabytes; the
        // string then stays empty and the size test below clears ok.
        std::string s(ok && n <= left ? n : 0, '\0');
        if (!Piece(s.data(), s.size()) || s.size() != n) ok = false;
        return s;
    }
};

// Dividing what is left avoids overflow in w * h * 4: with 100 bytes left and w = 5, h may be at
// most 100 / 4 / 5 = 5.
bool DecodeSprite(Decoder& d, SpriteArt& s) {
    s.name = d.String();
    uint32_t w = d.U32(), h = d.U32();
    s.pivot.x = d.F32();
    s.pivot.y = d.F32();
    s.pixelsPerUnit = d.F32();
    // The size is checked against what is left before anything that large is made.
    if (!d.ok || w == 0 || h == 0 || w > INT32_MAX || h > d.left / 4 / w) return false;
    s.image = Image(int(w), int(h));
    return d.Piece(s.image.rgba.data(), s.image.rgba.size());
}

// Empty when the file holds that version intact, and `sprites` then holds them; else why not.
std::string Decode(std::FILE* file, const std::string& version, std::vector<SpriteArt>& sprites) {
    if (std::fseek(file, 0, SEEK_END) != 0) return "not an art file";
    long size = std::ftell(file);
    std::rewind(file);
    if (size < long(kMagic.size() + kChecksumBytes)) return "not an art file";
    Decoder d{file, uint64_t(size) - kChecksumBytes, {}};
    std::string magic(kMagic.size(), '\0');
    if (!d.Piece(magic.data(), magic.size()) || magic != kMagic) return "not an art file";
    if (d.String() != version) return "painted by other art code";
    std::vector<SpriteArt> read;
    // A failed count reads as 0 and skips the loop, which the ok test below catches. Nothing is
    // reserved from n, as it is not yet verified.
    for (uint32_t i = 0, n = d.U32(); i < n; ++i) {
        SpriteArt s;
        if (!DecodeSprite(d, s)) return "damaged or cut short";
        read.push_back(std::move(s));
    }
    // Read past Piece, because the checksum counts neither in left nor in its own sum. Bytes left
    // over before it also refuse the file.
    uint8_t stored[kChecksumBytes];
    if (!d.ok || d.left != 0 || std::fread(stored, 1, sizeof stored, file) != sizeof stored ||
        LittleEndian(stored, sizeof stored) != d.sum.h)
        return "damaged or cut short";
    // Handed over only after the checksum matched, so a refused file leaves the caller's list
    // untouched.
    sprites = std::move(read);
    return "";
}

}  // namespace

const std::string& ArtCodeVersion() {
    static const std::string version = SQUISH_ART_HASH;
    return version;
}

std::string EncodeArt(const std::vector<SpriteArt>& sprites, const std::string& version) {
    Encoder e;
    e.Piece(kMagic.data(), kMagic.size());
    e.String(version);
    e.U32(uint32_t(sprites.size()));
    for (const SpriteArt& s : sprites) {
        e.String(s.name);
        e.U32(uint32_t(s.image.width));
        e.U32(uint32_t(s.image.height));
        e.F32(s.pivot.x);
        e.F32(s.pivot.y);
        e.F32(s.pixelsPerUnit);
        e.Piece(s.image.rgba.data(), s.image.rgba.size());
    }
    // Appended directly, lowest byte first, since going through Piece would change the sum being
    // written.
    for (size_t i = 0; i < kChecksumBytes; ++i) e.bytes.push_back(char(e.sum.h >> (8 * i)));
    return std::move(e.bytes);
}

ArtLoad LoadOrPaintArt(const std::string& path, const std::string& version,
                       const std::function<std::vector<SpriteArt>()>& paint) {
    ArtLoad result;
    std::string why;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        why = Decode(file, version, result.sprites);
        std::fclose(file);
        if (!why.empty()) why = path + " is " + why;
    } else {
        why = "cannot read " + path + ": " + std::strerror(errno);
    }
    result.fromFile = why.empty();
    if (result.fromFile) return result;
    Log::Line("art: " + why + "; painting it instead");
    result.sprites = paint();
    return result;
}

}  // namespace sq
