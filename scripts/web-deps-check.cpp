// Proves the WebAssembly libraries in build/web/deps link and work: scripts/web-deps builds this
// with em++ against the prefix and runs it under node, failing on any line below.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks add to this count instead of stopping the run, so one run reports every broken library;
// main turns a count above zero into exit status 1.
int failures = 0;

// SDL's last error text is printed whichever library was tested, so it explains a failure only
// when the check went through SDL.
void check(bool ok, const char* what) {
    if (ok) {
        std::printf("ok: %s\n", what);
        return;
    }
    std::printf("FAILED: %s (SDL says: %s)\n", what, SDL_GetError());
    ++failures;
}

// node has no Web Audio: a silent stand-in lets SDL's browser audio driver open a device there.
// clang-format off
EM_JS(void, fakeWebAudio, (), {
  globalThis.navigator = globalThis.navigator || {};
  globalThis.document = globalThis.document ||
    {getElementById: function() { return null; }, addEventListener: function() {}};
  globalThis.AudioContext = function() {
    // The same rate that checkMixer asks Mix_OpenAudio for.
    this.sampleRate = 44100;
    this.destination = {};
    // The node's connect does nothing and no audio callback is ever fired from here, so the device
    // opens but plays nothing.
    this.createScriptProcessor = function() { return {connect() {}, disconnect() {}}; };
    this.close = function() {};
  };
});
// clang-format on

bool hasDriver(int count, const char* (*name)(int), const char* wanted) {
    // A count of zero or less skips the loop and reports the driver as absent.
    for (int i = 0; i < count; ++i)
        if (std::strcmp(name(i), wanted) == 0) return true;
    return false;
}

void checkSdl() {
    // These lists name the drivers compiled into SDL, so they can be read before any SDL_Init.
    check(hasDriver(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver, "emscripten") &&
              hasDriver(SDL_GetNumAudioDrivers(), SDL_GetAudioDriver, "emscripten"),
          "SDL has the browser's video and audio drivers");
    // RGBA32 names a byte order, not a packed integer layout, so byte 2 of the first pixel is
    // blue: filling with 1, 2, 3, 4 must leave 3 there.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    check(s != nullptr && SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 1, 2, 3, 4)) == 0 &&
              static_cast<Uint8*>(s->pixels)[2] == 3,
          "SDL fills a surface");
    SDL_FreeSurface(s);
}

// Rendered text has some opaque pixels: FreeType read the font and rasterised glyphs.
void checkTtf() {
    // A failed TTF_Init leaves font null, which leaves text null and opaque at 0, so each failure
    // ends in the check below and not in a crash.
    TTF_Font* font = TTF_Init() == 0 ? TTF_OpenFont("/font.ttf", 24) : nullptr;
    SDL_Surface* text =
        font ? TTF_RenderUTF8_Blended(font, "Ab", SDL_Color{255, 255, 255, 255}) : nullptr;
    int opaque = 0;
    if (text) {
        SDL_LockSurface(text);
        for (int y = 0; y < text->h; ++y) {
            // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4
            // pixels of 32 bits, not by the width.
            const auto* row = static_cast<const Uint32*>(text->pixels) + y * text->pitch / 4;
            // Any non-zero alpha counts, so the soft edges of the glyphs are included.
            for (int x = 0; x < text->w; ++x) opaque += (row[x] & text->format->Amask) != 0;
        }
        SDL_UnlockSurface(text);
    }
    check(opaque > 20, "SDL_ttf renders text through FreeType");
    SDL_FreeSurface(text);
    // The font has to be closed before TTF_Quit shuts the library down.
    if (font) TTF_CloseFont(font);
    TTF_Quit();
}

// A one-second 8 kHz mono 16-bit WAV made here, loaded by the mixer and converted to its format.
void checkMixer() {
    const int rate = 8000, samples = rate;
    // 44 header bytes plus 8000 samples of 2 bytes make 16044; the samples stay zero, which is
    // silence.
    std::vector<Uint8> wav(44 + samples * 2, 0);
    // memcpy avoids unaligned writes and keeps the host's byte order, which on WebAssembly is the
    // little-endian order WAV requires.
    auto put32 = [&](int at, Uint32 v) { std::memcpy(&wav[at], &v, 4); };
    auto put16 = [&](int at, Uint16 v) { std::memcpy(&wav[at], &v, 2); };
    std::memcpy(&wav[0], "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 16044 - 8 = 16036.
    put32(4, static_cast<Uint32>(wav.size() - 8));
    std::memcpy(&wav[8], "WAVEfmt ", 8);
    // A 16-byte format block follows: format 1 is plain PCM, then one channel, the sample rate,
    // 16000 bytes a second, 2 bytes per sample frame and 16 bits per sample.
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wav[36], "data", 4);
    put32(40, samples * 2);
    // This has to run before the audio subsystem starts, because SDL's driver looks for
    // AudioContext when it initialises.
    fakeWebAudio();
    Mix_Chunk* chunk = nullptr;
    // The device is opened before loading, since the mixer converts a chunk to the format of the
    // open device.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0)
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    // Resampled to 44.1 kHz stereo 16-bit: about 5.5 times as many samples, 4 bytes each.
    check(chunk != nullptr && chunk->alen > static_cast<Uint32>(samples * 5 * 4),
          "SDL_mixer loads and converts a WAV");
    // Chunks are freed while the mixer is still open.
    if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void checkBox2d() {
    b2World world(b2Vec2(0.0f, -10.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1.0f);
    // Sixty steps make one second, in which a body falls about 5 units at gravity 10; the limit of
    // -4 leaves room for the integrator's error.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f, 8, 3);
    check(body->GetPosition().y < -4.0f, "Box2D drops a body under gravity");
}

// The game's store runs in write-ahead-log mode; the web build must keep it.
void checkSqlite() {
    // A database file is used because an in-memory one cannot enter WAL mode.
    sqlite3* db = nullptr;
    sqlite3_open("/tmp/check.db", &db);
    sqlite3_stmt* st = nullptr;
    std::string mode;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // Finalizing a null statement does nothing, so this also holds when preparing failed.
    sqlite3_finalize(st);
    check(mode == "wal", "SQLite runs in WAL mode");
    int value = 0;
    // SQLite computes the sum itself, so 42 shows that the expression, the insert and the read all
    // worked.
    if (sqlite3_exec(db, "CREATE TABLE t(v); INSERT INTO t VALUES (41 + 1);", nullptr, nullptr,
                     nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT v FROM t", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int(st, 0);
    // sqlite3_close refuses to close a connection that still has open statements.
    sqlite3_finalize(st);
    sqlite3_close(db);
    check(value == 42, "SQLite stores and reads back a row");
}

void checkZlib() {
    const char text[] = "squeeze squeeze squeeze squeeze squeeze squeeze";
    // compressBound gives the worst-case size, so compress cannot run out of room.
    std::vector<Bytef> packed(compressBound(sizeof text));
    // Both size variables go in as the buffer's capacity and come back as the length written.
    uLongf packedSize = packed.size();
    char back[sizeof text] = {};
    uLongf backSize = sizeof back;
    // The repeated word makes the 48 bytes, terminator included, shrink, so the size test shows
    // real compression and not mere storage.
    check(compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text), sizeof text) ==
                  Z_OK &&
              packedSize < sizeof text &&
              uncompress(reinterpret_cast<Bytef*>(back), &backSize, packed.data(), packedSize) ==
                  Z_OK &&
              std::memcmp(back, text, sizeof text) == 0,
          "zlib round-trips a buffer");
}

}  // namespace

int main(int, char**) {
    checkSdl();
    checkTtf();
    checkMixer();
    checkBox2d();
    checkSqlite();
    checkZlib();
    return failures == 0 ? 0 : 1;
}
