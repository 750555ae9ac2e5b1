#include "core/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "core/CharConv.h"
#include "core/Files.h"
#include "core/Log.h"
#include "core/Quote.h"
#include "core/StoreSync.h"

namespace sq {

namespace {

namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__
// A browser's file system has no shared memory for WAL's index. A rollback journal is gone again
// when a commit ends, so each copy of the folder to IndexedDB holds the whole store alone.
constexpr const char* kJournal = "PRAGMA journal_mode=DELETE;";
#else
// A set has to survive the process being killed and also a power cut or an OS crash, which
// phones see. WAL with synchronous=FULL gives both by syncing the log in every commit, but
// that sync lands on the frame that scores and costs up to milliseconds on a busy disk. So
// FULL is only where there is no syncer: with one (StartSync), the store commits with NORMAL,
// a plain write into the log that a killed process cannot undo, and the syncer's checkpoint
// makes it safe from power loss a few milliseconds later, off the frame.
constexpr const char* kJournal = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
#endif

constexpr char kInt[] = "int";
constexpr char kFloat[] = "float";
constexpr char kString[] = "string";

constexpr int kStartWaitMs = 2000;
// How many calls of RetryWaiting (frames) pass between tries that cost a file's opening, or
// writes that a full disk turns away.
constexpr int kOpenRetryCalls = 15;
constexpr int kFullRetryCalls = 30;
// The keys one batch writes: a point's scores and ad count, and room to spare.
constexpr size_t kBatchRoom = 16;

// A sum that stops at the int's ends, as a score does.
int Sum(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

// Errors that say the disk cannot take the write now (full, or failing), which a later try may
// not meet.
bool NoRoom(int rc) {
    return (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR;
}

bool Busy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// Leaves a kept statement ready for its next use however the caller returns.
struct Reuse {
    sqlite3_stmt* stmt;
    ~Reuse() {
        if (!stmt) return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a query and joins its rows into one line, columns split by spaces and rows ended by ';'.
// Returns SQLITE_DONE when every row was read.
int Collect(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            if (i) out += ' ';
            out += text ? text : "";
        }
        out += ';';
    }
    sqlite3_finalize(stmt);
    std::replace(out.begin(), out.end(), '\n', ' ');  // the log takes one line
    return rc;
}

// How a stored value reads as a kind: unchanged, changed to fit (clamped to the kind's range, or
// its fraction dropped), or not at all.
enum class Fit { Exact, Changed, None };

// A stored number whatever holds it: an integer, a real, or text (or blob bytes) spelling one
// whole.
struct Number {
    bool whole;
    long long i;
    double d;
};

std::optional<Number> ReadNumber(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER:
            return Number{true, sqlite3_column_int64(stmt, col), 0};
        case SQLITE_FLOAT:
            return Number{false, 0, sqlite3_column_double(stmt, col)};
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, col));
            if (!text) return std::nullopt;
            const char* end = text + sqlite3_column_bytes(stmt, col);
            Number n{true, 0, 0};
            const auto whole = std::from_chars(text, end, n.i);
            if (whole.ec == std::errc() && whole.ptr == end) return n;
            n.whole = false;
            const auto real = FromChars(text, end, n.d);
            if (real.ec == std::errc() && real.ptr == end) return n;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Out of range clamps rather than wraps: a score too big to hold stays the biggest there is.
Fit IntOf(const Number& n, int& out) {
    if (n.whole) {
        out = static_cast<int>(std::clamp<long long>(n.i, INT_MIN, INT_MAX));
        return out == n.i ? Fit::Exact : Fit::Changed;
    }
    if (std::isnan(n.d)) return Fit::None;
    out = static_cast<int>(std::clamp<double>(n.d, INT_MIN, INT_MAX));
    return out == n.d ? Fit::Exact : Fit::Changed;
}

// Rounding to the nearest float is what reading a float means; only the range can be lost.
Fit FloatOf(const Number& n, float& out) {
    const double d = n.whole ? static_cast<double>(n.i) : n.d;
    if (std::isnan(d)) return Fit::None;
    if (std::isinf(d) || std::abs(d) <= FLT_MAX) {
        out = static_cast<float>(d);
        return Fit::Exact;
    }
    out = d > 0 ? FLT_MAX : -FLT_MAX;
    return Fit::Changed;
}

std::string FloatText(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", f);
    return text;
}

// How the log names a kind, the store's own or whatever else a row says.
std::string KindName(std::string_view kind) {
    if (kind == kInt) return "an int";
    if (kind == kFloat) return "a float";
    if (kind == kString) return "a text";
    return "the kind " + Quote(kind);
}
std::string Keys(size_t count) {
    return std::to_string(count) + (count == 1 ? " key" : " keys");
}

// Whether a row (kind, value) reads as its own kind unchanged.
bool ReadsAsItsKind(sqlite3_stmt* row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::string_view kind = text ? text : "";
    if (kind == kString) return true;
    const std::optional<Number> n = ReadNumber(row, 1);
    int i;
    float f;
    if (kind == kInt) return n && IntOf(*n, i) == Fit::Exact;
    if (kind == kFloat) return n && FloatOf(*n, f) == Fit::Exact;
    return false;
}

// A stored value as one log line can show it: text quoted, cut short and with control bytes
// escaped, a blob in hex, a number as it is.
std::string Shown(sqlite3_stmt* stmt, int col) {
    const int type = sqlite3_column_type(stmt, col);  // before the reads below convert it
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, col));
    const int size = sqlite3_column_bytes(stmt, col);
    std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return std::string(text);
    if (type != SQLITE_BLOB) return Quote(text);
    const char* hex = "0123456789abcdef";
    std::string out = "x'";
    for (size_t k = 0; k < text.size() && k < kQuoteMax; ++k) {
        const unsigned char c = bytes[k];
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + (text.size() > kQuoteMax ? "'..." : "'");
}

// The side files SQLite keeps next to a store.
constexpr const char* kSides[] = {"-wal", "-shm", "-journal"};

// The first of "<path>.corrupt", "<path>.corrupt.2", ... that no file, nor a side file, takes yet:
// every damaged store is kept, and none is mixed up with another's log.
std::string FreeAsideName(const std::string& path) {
    for (int n = 1;; ++n) {
        std::string kept = path + ".corrupt";
        if (n > 1) kept.append(".").append(std::to_string(n));
        std::error_code ec;
        bool taken = fs::exists(kept, ec);
        for (const char* side : kSides) taken = taken || fs::exists(kept + side, ec);
        if (!taken) return kept;
    }
}

// Moves a damaged store out of the way, to `kept`, with its write-ahead log, which may hold the
// newest values; kept side by side they open together for anyone recovering them. An empty log
// (opening made it) and the log's index (rebuilt from the log) hold nothing and go. A rollback
// journal is never left: opening rolls it back into the file, or drops it when it is no journal.
// Empty on success, else why not.
std::string SetAside(const std::string& path, std::string& kept) {
    kept = FreeAsideName(path);
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec) return ec.message();
    const std::string log = path + "-wal";
    if (fs::exists(log, ec) && fs::file_size(log, ec) > 0)
        fs::rename(log, kept + "-wal", ec);
    else
        fs::remove(log, ec);
    if (ec) return "its log: " + ec.message();
    fs::remove(path + "-shm", ec);
    return ec ? "its log index: " + ec.message() : "";
}

}  // namespace

Prefs::Prefs() = default;  // here, where StoreSync is complete

Prefs::~Prefs() {
    Close();
}

bool Prefs::Open(const std::string& path) {
    Close();
    path_ = path;
    const Opened opened = OpenAt(path, kStartWaitMs);
    if (opened == Opened::Busy || opened == Opened::NoRoom) {
        opening_ = true;
        full_ = opened == Opened::NoRoom;
        Log::Line("prefs: " + Quote(path) +
                  (full_ ? " cannot be opened: the disk has no room"
                         : " is busy (another program holds it)") +
                  "; what is set waits in memory, and the store is opened and it is saved there "
                  "as soon as it can be");
    }
    return opened == Opened::Yes;
}

Prefs::Opened Prefs::OpenAt(const std::string& path, int waitMs) {
    Fault fault = Fault::None;
    const std::string why = Connect(path, fault, waitMs);
    if (why.empty() && sqlite3_db_readonly(db_, "main") == 1) {
        // Said once, here: every later set would fail alike. The game plays on, its sets kept in
        // memory so that what it reads back agrees with what it set.
        readOnly_ = true;
        Log::Line("prefs: " + Quote(path) +
                  " is read-only: what it holds is read, but nothing set from now on will be "
                  "saved (it is kept in memory until the game ends)");
        return Opened::No;
    }
    if (why.empty()) {
        StartSync(path);
        batch_.reserve(kBatchRoom);
        return Opened::Yes;
    }
    Disconnect();
    if (fault == Fault::Busy) return Opened::Busy;
    if (fault == Fault::NoRoom) return Opened::NoRoom;
    std::string line = "prefs: " + Quote(path);
    if (fault == Fault::Corrupt) {
        line += " is corrupt (" + why + ")";
        std::string kept;
        const std::string asideError = SetAside(path, kept);
        if (asideError.empty()) {
            line += "; kept aside as " + fs::path(kept).filename().string();
            const std::string freshError = Connect(path, fault, waitMs);
            if (freshError.empty()) {
                Log::Line(line + ", starting empty");
                StartSync(path);
                return Opened::Yes;
            }
            Disconnect();
            line += ", but a new store cannot be made (" + freshError + ")";
        } else {
            line += " and cannot be kept aside (" + asideError + ")";
        }
    } else {
        line += " cannot be opened (" + why + ")";
    }
    Log::Line(line + "; preferences are kept in memory only and will not be saved");
    Connect(":memory:", fault, 0);
    inMemory_ = true;
    return Opened::No;
}

void Prefs::RetryOpen(int waitMs) {
    const Opened opened = OpenAt(path_, waitMs);
    if (opened == Opened::Busy || opened == Opened::NoRoom) {
        retryIn_ = kOpenRetryCalls;
        return;
    }
    opening_ = false;
    full_ = false;  // saving what waits tells again if there is still no room for it
    if (opened == Opened::Yes)
        Log::Line("prefs: " + Quote(path_) +
                  " is free now and open; what was set meanwhile is saved there");
}

std::string Prefs::Connect(const std::string& path, Fault& fault, int waitMs) {
    fault = Fault::None;
    auto failed = [&](int rc) {
        const bool corrupt = (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
        fault = corrupt      ? Fault::Corrupt
                : Busy(rc)   ? Fault::Busy
                : NoRoom(rc) ? Fault::NoRoom
                             : Fault::Other;
        return std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    };
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return failed(rc);
    // Another copy of the game may hold the file for a moment; at start, waiting beats calling it
    // corrupt. Once open, writes never wait (see Write).
    sqlite3_busy_timeout(db_, waitMs);

    // Checked before anything writes, so a file set aside keeps exactly the bytes it had: that
    // includes the checkpoint a closing connection would run, folding a stale log into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string verdict;
    rc = Collect(db_, "PRAGMA integrity_check(1)", verdict);
    if (rc != SQLITE_DONE) return failed(rc);
    if (verdict != "ok;") {
        fault = Fault::Corrupt;
        return "integrity check: " + verdict;
    }
    std::string shape;
    rc = Collect(db_, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')", shape);
    if (rc != SQLITE_DONE) return failed(rc);
    if (!shape.empty() && shape != "key TEXT 0 1;kind TEXT 1 0;value  1 0;") {
        fault = Fault::Corrupt;
        return "table prefs has other columns: " + shape;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    rc = sqlite3_exec(db_,
                      (std::string(kJournal) +
                       "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, "
                       "value NOT NULL)")
                          .c_str(),
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(rc);

    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } kept[] = {
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&row_, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&get_, "SELECT value, kind FROM prefs WHERE key = ?1"},
        {&set_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        // Takes the write lock now, so that a busy store shows before any write is made.
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& k : kept) {
        rc = sqlite3_prepare_v3(db_, k.sql, -1, SQLITE_PREPARE_PERSISTENT, k.stmt, nullptr);
        if (rc != SQLITE_OK) return failed(rc);
    }
    sqlite3_busy_timeout(db_, 0);
    return "";
}

void Prefs::StartSync([[maybe_unused]] const std::string& path) {
#ifndef __EMSCRIPTEN__  // no threads there
    sync_ = StoreSync::Start(db_, path);
#endif
}

bool Prefs::Close() {
    if ((db_ || opening_) && !held_.empty() && !readOnly_) {
        // The last chance for them; a wait is fine now.
        retryIn_ = 0;
        if (opening_) RetryOpen(kStartWaitMs);
        if (db_) sqlite3_busy_timeout(db_, kStartWaitMs);
        RetryWaiting();
    }
    // A store read-only or in memory said so when it opened: it only tells it in the result.
    const bool kept = held_.empty() && !setInMemory_;
    if (!held_.empty() && !readOnly_)
        Log::Line(std::string("prefs: ") +
                  (full_ ? "the disk stayed full" : "the store stayed busy") + "; what waited (" +
                  Keys(held_.size()) + ") is lost");
    Disconnect();
    reported_.clear();
    held_.clear();
    batch_.clear();
    readOnly_ = false;
    inMemory_ = false;
    setInMemory_ = false;
    opening_ = false;
    holding_ = false;
    busyNoted_ = false;
    full_ = false;
    retryIn_ = 0;
    return kept;
}

void Prefs::Disconnect() {
    sync_.reset();  // after the last commit: its checkpoint syncs that one too
    for (sqlite3_stmt** stmt :
         {&has_, &row_, &get_, &set_, &delete_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

bool Prefs::Find(sqlite3_stmt* stmt, const std::string& key) const {
    if (!stmt) return false;
    BindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        Log::Line("prefs: cannot read '" + key + "' (" + sqlite3_errmsg(db_) + ")");
    return rc == SQLITE_ROW;
}

bool Prefs::FindKind(const std::string& key, const Change& def) const {
    if (!Find(get_, key)) return false;
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(get_, 1));
    if (kind && def.kind == std::string_view(kind)) return true;
    if (!Reported(key)) {
        reported_.insert(key);
        const std::string readAs = def.kind == kInt     ? std::to_string(def.i)
                                   : def.kind == kFloat ? FloatText(def.f)
                                                        : Quote(def.s);
        Log::Line("prefs: '" + key + "' holds " + Shown(get_, 0) + " as " +
                  KindName(kind ? kind : "") + ", not as " + KindName(def.kind) +
                  "; read as the default " + readAs + ", and kept in prefs_aside before it is " +
                  "replaced");
    }
    return false;
}

int Prefs::KeepAside(std::string_view key, const char* kind) {
    Reuse reuse{row_};
    BindText(row_, 1, key);
    int rc = sqlite3_step(row_);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    if (rc != SQLITE_ROW) return rc;
    const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(row_, 0));
    // A row of another kind than the one written is the game's no more: kept, as an odd value is.
    const bool kept =
        (kind && (!stored || std::string_view(stored) != kind)) || !ReadsAsItsKind(row_);
    sqlite3_reset(row_);
    if (!kept) return SQLITE_OK;
    // Made only when first needed, so a store that never held an odd value keeps its one table.
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs_aside(key TEXT NOT NULL, kind, value, "
                      "keptAt TEXT NOT NULL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* copy = nullptr;
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs_aside SELECT key, kind, value, datetime('now') "
                            "FROM prefs WHERE key = ?1",
                            -1, &copy, nullptr);
    if (rc == SQLITE_OK) {
        BindText(copy, 1, key);
        rc = sqlite3_step(copy);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(copy);
    return rc;
}

int Prefs::Apply(std::string_view key, const Change& change) {
    int rc = KeepAside(key, change.kind);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* stmt = change.kind ? set_ : delete_;
    Reuse reuse{stmt};
    BindText(stmt, 1, key);
    if (change.kind == kInt) sqlite3_bind_int(stmt, 3, change.i);
    // A float widens to a double exactly, so REAL gives back the very same float.
    if (change.kind == kFloat) sqlite3_bind_double(stmt, 3, change.f);
    if (change.kind == kString) BindText(stmt, 3, change.s);
    if (change.kind) sqlite3_bind_text(stmt, 2, change.kind, -1, SQLITE_STATIC);
    rc = sqlite3_step(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void Prefs::Write(const std::string& key, const Change& change) {
    if (!db_ && !opening_) return;
    setInMemory_ = setInMemory_ || inMemory_ || readOnly_;
    if (readOnly_ || opening_ || holding_ || !held_.empty()) {
        // Behind the writes already waiting, so that none overtakes an older one.
        Hold(key, change);
        if (!batchDepth_) RetryWaiting();
        return;
    }
    if (batchFailed_) {
        // SQLite may have ended the transaction on the error: tried now, it would be kept alone.
        Log::Line("prefs: cannot save '" + key + "' (a write grouped with it failed)");
        return;
    }
    const int rc = Apply(key, change);
    if (rc == SQLITE_OK) {
        if (sqlite3_get_autocommit(db_))
            Files::WriteThrough();
        else
            Keep(key, change);  // the batch's end commits, or holds them all again
        return;
    }
    // The disk has no room. The write waits in memory, with the rest of its batch, until a later
    // frame finds room: a point is kept whole or waits whole.
    if (NoRoom(rc)) {
        NoteFull();
        if (batchDepth_) HoldBatch();
        Hold(key, change);
        retryIn_ = kFullRetryCalls;
        return;
    }
    // Another program holds the store. Waiting for it would stop the frame, so the write waits in
    // memory instead, until a later frame finds the store free. (Inside a batch the lock was taken
    // at its start, so this is a write on its own.)
    if (!batchDepth_ && Busy(rc)) {
        NoteBusy();
        Hold(key, change);
        return;
    }
    Log::Line("prefs: cannot save '" + key + "' (" + sqlite3_errmsg(db_) + ")");
    batchFailed_ = batchDepth_ > 0;
}

void Prefs::Hold(const std::string& key, const Change& change) {
    const auto [it, fresh] = held_.try_emplace(key);
    Merge(it->second, fresh, change);
}

void Prefs::Keep(const std::string& key, const Change& change) {
    for (auto& [kept, held] : batch_)
        if (kept == key) return Merge(held, false, change);
    Merge(batch_.emplace_back(key, Held{}).second, true, change);
}

void Prefs::Merge(Held& held, bool fresh, const Change& change) {
    if (!change.add) {
        held = {change.kind, change.i, change.f, std::string(change.s), false};
    } else if (fresh) {
        held = {kInt, change.delta, 0, {}, true};
    } else if (held.kind == kInt) {
        held.i = Sum(held.i, change.delta);  // an addition to a set value is that value, grown
    } else {
        held = {kInt, change.delta, 0, {}, false};  // over nothing of the kind, which counts as 0
    }
}

void Prefs::HoldBatch() {
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) Run(rollback_, ignored);
    // Nothing else waited: a batch that finds writes waiting waits whole from its start.
    for (auto& [key, held] : batch_) held_[key] = std::move(held);
    batch_.clear();
    holding_ = batchDepth_ > 0;
}

const Prefs::Held* Prefs::FindHeld(const std::string& key) const {
    if (held_.empty()) return nullptr;
    const auto it = held_.find(key);
    return it == held_.end() ? nullptr : &it->second;
}

bool Prefs::Reported(const std::string& key) const {
    return reported_.find(key) != reported_.end();
}

void Prefs::Report(const std::string& key, const char* kind, bool fits,
                   const std::string& readAs) const {
    reported_.insert(key);
    Log::Line("prefs: '" + key + "' holds " + Shown(get_, 0) + ", which " +
              (fits ? "does not fit " : "is not ") + KindName(kind) + "; read as " + readAs +
              ", and kept in prefs_aside before it is replaced");
}

int Prefs::Run(sqlite3_stmt* stmt, std::string& why) {
    Reuse reuse{stmt};
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return SQLITE_OK;
    why = sqlite3_errmsg(db_);
    return rc;
}

void Prefs::NoteBusy() {
    // The syncer's own moment is no other program's; the wait is a frame or two.
    if (sync_ && sync_->restarting()) return;
    if (std::exchange(busyNoted_, true)) return;
    Log::Line(
        "prefs: the store is busy (another program holds it); what is set waits in memory and is "
        "saved as soon as the store is free");
}

void Prefs::NoteFull() {
    if (std::exchange(full_, true)) return;
    Log::Line(std::string("prefs: cannot save (") + (db_ ? sqlite3_errmsg(db_) : "") +
              "): the disk has no room; what is set waits in memory and is saved as soon as "
              "there is");
}

void Prefs::BeginBatch() {
    if (batchDepth_++ > 0 || !begin_ || readOnly_) return;
    if (!held_.empty()) {
        holding_ = true;
        return;
    }
    std::string why;
    const int rc = Run(begin_, why);
    if (rc == SQLITE_OK) return;
    if (Busy(rc)) {
        NoteBusy();
        holding_ = true;  // the whole batch waits, to be saved with one commit later
        return;
    }
    Log::Line("prefs: cannot group writes (" + why + "); each is saved on its own");
}

void Prefs::EndBatch() {
    if (--batchDepth_ > 0 || !db_) return;
    if (std::exchange(holding_, false)) {
        batch_.clear();
        RetryWaiting();
        return;
    }
    const bool failed = std::exchange(batchFailed_, false);
    // Not open when BEGIN failed (the writes were saved one by one) or SQLite ended it on an error.
    const bool open = !sqlite3_get_autocommit(db_);
    std::string why;
    if (!failed) {
        const int rc = open ? Run(commit_, why) : SQLITE_OK;
        if (rc == SQLITE_OK) {
            batch_.clear();
            if (open) Files::WriteThrough();
            return;
        }
        if (NoRoom(rc)) {
            NoteFull();
            HoldBatch();
            retryIn_ = kFullRetryCalls;
            return;
        }
        Log::Line("prefs: cannot save the grouped writes (" + why + "); none is kept");
    } else {
        Log::Line("prefs: the writes grouped with the failed one are undone");
    }
    batch_.clear();
    if (!sqlite3_get_autocommit(db_) && Run(rollback_, why) != SQLITE_OK)
        Log::Line("prefs: cannot undo them (" + why + ")");
}

bool Prefs::HasKey(const std::string& key) const {
    if (const Held* held = FindHeld(key)) return held->kind;
    Reuse reuse{has_};
    return Find(has_, key);
}

void Prefs::DeleteKey(const std::string& key) {
    Write(key, {});
}

int Prefs::GetInt(const std::string& key, int def) const {
    const Held* held = FindHeld(key);
    if (!held) return StoredInt(key, def);
    if (held->add) return Sum(StoredInt(key, 0), held->i);
    return held->kind == kInt ? held->i : def;
}

int Prefs::StoredInt(const std::string& key, int def) const {
    Reuse reuse{get_};
    if (!FindKind(key, {kInt, def, 0, {}})) return def;
    const std::optional<Number> n = ReadNumber(get_, 0);
    int value = def;
    const Fit fit = n ? IntOf(*n, value) : Fit::None;
    if (fit == Fit::None) value = def;
    if (fit != Fit::Exact && !Reported(key))
        Report(key, kInt, fit == Fit::Changed,
               (fit == Fit::None ? "the default " : "") + std::to_string(value));
    return value;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    if (const Held* held = FindHeld(key)) return held->kind == kFloat ? held->f : def;
    Reuse reuse{get_};
    if (!FindKind(key, {kFloat, 0, def, {}})) return def;
    const std::optional<Number> n = ReadNumber(get_, 0);
    float value = def;
    const Fit fit = n ? FloatOf(*n, value) : Fit::None;
    if (fit == Fit::None) value = def;
    if (fit != Fit::Exact && !Reported(key))
        Report(key, kFloat, fit == Fit::Changed,
               (fit == Fit::None ? "the default " : "") + FloatText(value));
    return value;
}

// Every stored value has a text form (a blob's bytes are its text), so a string always reads.
std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    if (const Held* held = FindHeld(key)) return held->kind == kString ? held->s : def;
    Reuse reuse{get_};
    if (!FindKind(key, {kString, 0, 0, def})) return def;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    return std::string(text, sqlite3_column_bytes(get_, 0));
}

void Prefs::SetInt(const std::string& key, int value) {
    Write(key, {kInt, value, 0, {}});
}

void Prefs::SetFloat(const std::string& key, float value) {
    Write(key, {kFloat, 0, value, {}});
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Write(key, {kString, 0, 0, value});
}

int Prefs::AddInt(const std::string& key, int delta) {
    Batch batch(*this);  // takes the write lock before the read: no other program's sum between
    const int sum = Sum(GetInt(key), delta);
    Write(key, {kInt, sum, 0, {}, true, delta});
    return sum;
}

void Prefs::RetryWaiting() {
    if (batchDepth_ || (!db_ && !opening_)) return;
    if (retryIn_ > 0) {
        --retryIn_;
        return;
    }
    if (opening_) RetryOpen(0);
    if (held_.empty() || readOnly_ || !db_) return;
    std::string why;
    // The log's room is given back to the disk first: what waits may then fit.
    if (full_ && sync_) sync_->Fold(why);
    int rc = Run(begin_, why);
    if (Busy(rc)) return;
    // One commit for all that waited, so a point's writes are still kept all or none.
    for (auto it = held_.begin(); rc == SQLITE_OK && it != held_.end(); ++it) {
        const Held& held = it->second;
        const int value = held.add ? Sum(StoredInt(it->first, 0), held.i) : held.i;
        rc = Apply(it->first, {held.kind, value, held.f, held.s});
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
    }
    if (rc == SQLITE_OK) rc = Run(commit_, why);
    if (rc == SQLITE_OK) {
        Files::WriteThrough();
        Log::Line(std::string("prefs: ") +
                  (full_ ? "there is room again" : "the store is free again") + "; what waited (" +
                  Keys(held_.size()) + ") is saved");
    } else {
        std::string ignored;
        if (!sqlite3_get_autocommit(db_)) Run(rollback_, ignored);
        if (Busy(rc)) return;
        if (NoRoom(rc)) {
            NoteFull();
            retryIn_ = kFullRetryCalls;
            return;
        }
        Log::Line("prefs: cannot save what waited (" + Keys(held_.size()) + ": " + why +
                  "); it is lost");
    }
    held_.clear();
    busyNoted_ = false;
    full_ = false;
}

void Prefs::Flush() {
    if (!db_) return;
    RetryWaiting();
    // The syncer's connection folds, as the store's own checkpoint would be turned away while
    // the syncer runs one. Without a syncer every commit is synced already.
    std::string why;
    if (sync_ && sync_->Fold(why) != SQLITE_OK)
        Log::Line("prefs: cannot fold the log into the store (" + why + ")");
}

}  // namespace sq
