#include "content/ArtFile.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Files.h"
#include "core/Log.h"

namespace sq {

namespace {

constexpr std::string_view kMagic = "sqart02\n";
constexpr size_t kChecksumBytes = 8;

uint64_t LittleEndian(const char* p, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t(uint8_t(p[i])) << (8 * i);
    return v;
}

// FNV-1a over little-endian 64-bit words: damage shows, and 15 MB take a few ms.
uint64_t Checksum(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) h = (h ^ LittleEndian(&bytes[i], 8)) * 1099511628211ull;
    for (; i < bytes.size(); ++i) h = (h ^ uint8_t(bytes[i])) * 1099511628211ull;
    return h;
}

struct Encoder {
    std::string bytes;

    void Number(uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) bytes.push_back(char(v >> (8 * i)));
    }
    void U32(uint32_t v) { Number(v, 4); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void String(std::string_view s) {
        U32(uint32_t(s.size()));
        bytes.append(s);
    }
};

// Once anything runs past the end, ok stays false and every later read gives nothing.
struct Decoder {
    std::string_view left;
    bool ok = true;

    std::string_view Take(size_t n) {
        if (!ok || left.size() < n) {
            ok = false;
            return {};
        }
        std::string_view taken = left.substr(0, n);
        left.remove_prefix(n);
        return taken;
    }
    uint32_t U32() {
        std::string_view b = Take(4);
        return ok ? uint32_t(LittleEndian(b.data(), 4)) : 0;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    std::string_view String() { return Take(U32()); }
};

bool DecodeSprite(Decoder& d, SpriteArt& s) {
    s.name = d.String();
    uint32_t w = d.U32(), h = d.U32();
    s.pivot.x = d.F32();
    s.pivot.y = d.F32();
    s.pixelsPerUnit = d.F32();
    // The size is checked against what is left before anything that large is made.
    if (!d.ok || w == 0 || h == 0 || w > INT32_MAX || h > d.left.size() / 4 / w) return false;
    s.image = Image(int(w), int(h));
    std::memcpy(s.image.rgba.data(), d.Take(s.image.rgba.size()).data(), s.image.rgba.size());
    return true;
}

}  // namespace

const std::string& ArtCodeVersion() {
    static const std::string version = SQUISH_ART_HASH;
    return version;
}

std::string EncodeArt(const std::vector<SpriteArt>& sprites, const std::string& version) {
    Encoder e;
    e.bytes.append(kMagic);
    e.String(version);
    e.U32(uint32_t(sprites.size()));
    for (const SpriteArt& s : sprites) {
        e.String(s.name);
        e.U32(uint32_t(s.image.width));
        e.U32(uint32_t(s.image.height));
        e.F32(s.pivot.x);
        e.F32(s.pivot.y);
        e.F32(s.pixelsPerUnit);
        e.bytes.append(reinterpret_cast<const char*>(s.image.rgba.data()), s.image.rgba.size());
    }
    e.Number(Checksum(e.bytes), kChecksumBytes);
    return std::move(e.bytes);
}

std::string DecodeArt(std::string_view bytes, const std::string& version,
                      std::vector<SpriteArt>& sprites) {
    if (bytes.size() < kMagic.size() + kChecksumBytes || !bytes.starts_with(kMagic))
        return "not an art file";
    Decoder d{bytes.substr(kMagic.size(), bytes.size() - kMagic.size() - kChecksumBytes)};
    if (d.String() != version) return "painted by other art code";
    std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    if (Checksum(body) != LittleEndian(&bytes[body.size()], kChecksumBytes))
        return "damaged or cut short";
    std::vector<SpriteArt> read(d.U32());
    for (SpriteArt& s : read)
        if (!DecodeSprite(d, s)) return "damaged or cut short";
    if (!d.left.empty()) return "damaged or cut short";
    sprites = std::move(read);
    return "";
}

ArtLoad LoadOrPaintArt(const std::string& path, const std::string& version,
                       const std::function<std::vector<SpriteArt>()>& paint) {
    ArtLoad result;
    ReadResult read = Files::ReadAll(path);
    std::string why = read.ok ? DecodeArt(read.bytes, version, result.sprites) : read.error;
    result.fromFile = why.empty();
    if (result.fromFile) return result;
    Log::Line("art: " + (read.ok ? path + " is " + why : why) + "; painting it instead");
    result.sprites = paint();
    return result;
}

}  // namespace sq
