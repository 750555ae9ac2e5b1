#include "content/ArtCache.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace sq {

namespace {

constexpr char kMagic[8] = {'s', 'q', 'a', 'r', 't', '0', '1', '\n'};

// FNV-1a over 64-bit words, then the tail bytes: damage shows, and 13 MB take a few ms.
uint64_t Checksum(const uint8_t* data, size_t n) {
    uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ data[i]) * 1099511628211ull;
    return h;
}

void Put(std::vector<uint8_t>& out, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + n);
}
template <class T>
void Put(std::vector<uint8_t>& out, T value) {
    Put(out, &value, sizeof value);
}
void PutString(std::vector<uint8_t>& out, const std::string& s) {
    Put(out, static_cast<uint32_t>(s.size()));
    Put(out, s.data(), s.size());
}

// Reads from a byte range, failing once anything runs past its end.
struct Reader {
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;

    bool Take(void* out, size_t n) {
        if (!ok || static_cast<size_t>(end - p) < n) return ok = false;
        std::memcpy(out, p, n);
        p += n;
        return true;
    }
    template <class T>
    T Get() {
        T v{};
        Take(&v, sizeof v);
        return v;
    }
    std::string GetString() {
        uint32_t n = Get<uint32_t>();
        if (!ok || static_cast<size_t>(end - p) < n) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
};

std::vector<uint8_t> Encode(const std::vector<SpriteArt>& sprites, const std::string& version) {
    std::vector<uint8_t> out;
    Put(out, kMagic, sizeof kMagic);
    PutString(out, version);
    Put(out, static_cast<uint32_t>(sprites.size()));
    for (const SpriteArt& s : sprites) {
        PutString(out, s.name);
        Put(out, static_cast<int32_t>(s.image.width));
        Put(out, static_cast<int32_t>(s.image.height));
        Put(out, s.pivot.x);
        Put(out, s.pivot.y);
        Put(out, s.pixelsPerUnit);
        Put(out, s.image.rgba.data(), s.image.rgba.size());
    }
    Put(out, Checksum(out.data(), out.size()));
    return out;
}

bool Decode(const std::vector<uint8_t>& file, const std::string& version,
            std::vector<SpriteArt>& sprites) {
    if (file.size() < sizeof kMagic + sizeof(uint64_t)) return false;
    size_t body = file.size() - sizeof(uint64_t);
    uint64_t stored;
    std::memcpy(&stored, file.data() + body, sizeof stored);
    if (stored != Checksum(file.data(), body)) return false;
    Reader in{file.data(), file.data() + body};
    char magic[sizeof kMagic];
    if (!in.Take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return false;
    if (in.GetString() != version || !in.ok) return false;
    uint32_t count = in.Get<uint32_t>();
    for (uint32_t i = 0; i < count && in.ok; ++i) {
        SpriteArt s;
        s.name = in.GetString();
        int32_t w = in.Get<int32_t>(), h = in.Get<int32_t>();
        s.pivot.x = in.Get<float>();
        s.pivot.y = in.Get<float>();
        s.pixelsPerUnit = in.Get<float>();
        if (!in.ok || w <= 0 || h <= 0 || static_cast<size_t>(in.end - in.p) / 4 / w < size_t(h))
            return false;
        s.image = Image(w, h);
        in.Take(s.image.rgba.data(), s.image.rgba.size());
        sprites.push_back(std::move(s));
    }
    return in.ok && in.p == in.end;
}

}  // namespace

const std::string& ArtCodeVersion() {
    static const std::string version = std::string(SQUISH_ART_HASH) + " " + __VERSION__;
    return version;
}

ArtLoad LoadOrPaintArt(const std::string& path, const std::string& version,
                       const std::function<std::vector<SpriteArt>()>& paint) {
    ArtLoad result;
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        std::vector<uint8_t> file(size > 0 ? static_cast<size_t>(size) : 0);
        in.seekg(0);
        result.fromCache = size > 0 && in.read(reinterpret_cast<char*>(file.data()), size) &&
                           Decode(file, version, result.sprites);
    }
    if (result.fromCache) return result;
    result.sprites = paint();
    // Written aside and renamed over, so a run that stops halfway leaves no half file.
    std::vector<uint8_t> file = Encode(result.sprites, version);
    std::string temp = path + ".new";
    bool written = static_cast<bool>(std::ofstream(temp, std::ios::binary | std::ios::trunc)
                                         .write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size())));
    std::error_code ec;
    if (written) std::filesystem::rename(temp, path, ec);
    if (!written || ec) std::filesystem::remove(temp, ec);
    return result;
}

}  // namespace sq
