/*
 * Keeps painted sprites in a file so that later runs can load them instead of painting.
 * LoadOrPaintArt tries Read first and, if that refuses the file, paints and calls Write. The file
 * holds the magic, the version, the sprite count, the sprites and last a checksum of everything
 * before it. Write and Read must go through the fields in the same order and with the same types,
 * as values are stored as raw bytes.
 */
#include "content/ArtCache.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace sq {

namespace {

constexpr char kMagic[8] = {'s', 'q', 'a', 'r', 't', '0', '1', '\n'};

// FNV-1a over 64-bit words (damage shows, and 13 MB take a few ms), fed in pieces of any size.
struct Checksum {
    uint64_t h = 1469598103934665603ull;
    uint8_t pending[8];
    size_t held = 0;

    // Bytes that don't fill a word wait in pending, so the split into pieces doesn't change the
    // result. Adding 3 bytes and then 13 holds 3, tops them up with 5 to make a word, and takes
    // the last 8 directly.
    void Add(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        while (n > 0 && (held > 0 || n < 8)) {
            pending[held++] = *p++;
            --n;
            if (held == 8) Word(pending);
        }
        for (; n >= 8; p += 8, n -= 8) Word(p);
        while (n-- > 0) pending[held++] = *p++;
    }
    // Folds the held bytes into a copy, one at a time, leaving the running state as it was.
    uint64_t Value() const {
        uint64_t v = h;
        for (size_t i = 0; i < held; ++i) v = (v ^ pending[i]) * 1099511628211ull;
        return v;
    }

private:
    void Word(const uint8_t* p) {
        uint64_t w;
        // Copied because p may point at any byte, not only at one aligned for a uint64_t.
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 1099511628211ull;
        held = 0;
    }
};

struct Writer {
    std::ofstream out;
    Checksum sum;

    void Put(const void* data, size_t n) {
        sum.Add(data, n);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(n));
    }
    template <class T>
    void Put(T value) {
        Put(&value, sizeof value);
    }
    void PutString(const std::string& s) {
        Put(static_cast<uint32_t>(s.size()));
        Put(s.data(), s.size());
    }
};

// Reads the file piece by piece; once anything fails or runs past the end, ok stays false.
struct Reader {
    std::ifstream in;
    uint64_t left = 0;  // bytes not yet read
    Checksum sum;
    bool ok = true;

    // Checks left before reading, so a wrong length never reaches past the checksummed part.
    bool Take(void* out, size_t n) {
        if (!ok || left < n) return ok = false;
        in.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
        if (!in) return ok = false;
        left -= n;
        sum.Add(out, n);
        return true;
    }
    // The value means nothing after a failure, so callers must test ok before relying on it.
    template <class T>
    T Get() {
        T v{};
        Take(&v, sizeof v);
        return v;
    }
    std::string GetString() {
        uint32_t n = Get<uint32_t>();
        // A length greater than what is left makes an empty string instead of a huge allocation,
        // and the size comparison below then clears ok.
        std::string s(ok && n <= left ? n : 0, '\0');
        if (!Take(s.data(), s.size()) || s.size() != n) ok = false;
        return s;
    }
};

bool Write(const std::string& path, const std::vector<SpriteArt>& sprites,
           const std::string& version) {
    Writer w;
    w.out.open(path, std::ios::binary | std::ios::trunc);
    w.Put(kMagic, sizeof kMagic);
    w.PutString(version);
    w.Put(static_cast<uint32_t>(sprites.size()));
    for (const SpriteArt& s : sprites) {
        w.PutString(s.name);
        w.Put(static_cast<int32_t>(s.image.width));
        w.Put(static_cast<int32_t>(s.image.height));
        w.Put(s.pivot.x);
        w.Put(s.pivot.y);
        w.Put(s.pixelsPerUnit);
        w.Put(s.image.rgba.data(), s.image.rgba.size());
    }
    uint64_t sum = w.sum.Value();
    // Written straight to the stream, since the checksum must not count itself.
    w.out.write(reinterpret_cast<const char*>(&sum), sizeof sum);
    // Closing flushes the last bytes, so fail() covers those too, as well as a file that never
    // opened.
    w.out.close();
    return !w.out.fail();
}

bool Read(const std::string& path, const std::string& version, std::vector<SpriteArt>& sprites) {
    Reader r;
    // Opened at the end so that tellg gives the size; a file that can't be opened counts as -1 and
    // is refused.
    r.in.open(path, std::ios::binary | std::ios::ate);
    std::streamoff size = r.in ? static_cast<std::streamoff>(r.in.tellg()) : -1;
    if (size < static_cast<std::streamoff>(sizeof kMagic + sizeof(uint64_t))) return false;
    r.in.seekg(0);
    // The trailing checksum is left out, so Take can't consume it as data.
    r.left = static_cast<uint64_t>(size) - sizeof(uint64_t);
    char magic[sizeof kMagic];
    if (!r.Take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return false;
    if (r.GetString() != version || !r.ok) return false;
    uint32_t count = r.Get<uint32_t>();
    for (uint32_t i = 0; i < count && r.ok; ++i) {
        SpriteArt s;
        s.name = r.GetString();
        int32_t w = r.Get<int32_t>(), h = r.Get<int32_t>();
        s.pivot.x = r.Get<float>();
        s.pivot.y = r.Get<float>();
        s.pixelsPerUnit = r.Get<float>();
        // The size is checked against what is left before anything that large is made.
        if (!r.ok || w <= 0 || h <= 0 || r.left / 4 / uint64_t(w) < uint64_t(h)) return false;
        // The check divides rather than multiplies, so large sizes can't overflow: with 400 bytes
        // left and a width of 10, heights up to 10 pass.
        s.image = Image(w, h);
        r.Take(s.image.rgba.data(), s.image.rgba.size());
        sprites.push_back(std::move(s));
    }
    uint64_t stored = 0;
    r.in.read(reinterpret_cast<char*>(&stored), sizeof stored);
    // Bytes left over between the last sprite and the checksum also make the file invalid.
    return r.ok && r.left == 0 && r.in && stored == r.sum.Value();
}

}  // namespace

// Joins the art code's hash with the compiler's version text, so a change in either makes Read
// refuse the old file and the art is painted again.
const std::string& ArtCodeVersion() {
    static const std::string version = std::string(SQUISH_ART_HASH) + " " + __VERSION__;
    return version;
}

ArtLoad LoadOrPaintArt(const std::string& path, const std::string& version,
                       const std::function<std::vector<SpriteArt>()>& paint) {
    ArtLoad result;
    result.fromCache = Read(path, version, result.sprites);
    if (result.fromCache) return result;
    // Also replaces any sprites that Read had added before it failed.
    result.sprites = paint();
    // Written aside and renamed over, so a run that stops halfway leaves no half file.
    std::string temp = path + ".new";
    std::error_code ec;
    if (Write(temp, result.sprites, version)) std::filesystem::rename(temp, path, ec);
    // After a successful rename there is nothing left to remove; otherwise this clears the partial
    // file. Errors only land in ec, as the painted sprites are usable without a saved file.
    std::filesystem::remove(temp, ec);
    return result;
}

}  // namespace sq
