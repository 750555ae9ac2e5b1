#include "core/StoreSync.h"

#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "core/Log.h"

namespace sq {

namespace {

// Opening may meet another program recovering the log; at start a wait is fine.
constexpr int kOpenWaitMs = 2000;
// How soon a checkpoint that others kept from folding in the whole log is tried again.
constexpr auto kRetry = std::chrono::milliseconds(20);
// SQLite's own default, for the store's connection once the syncer stops.
constexpr int kAutoCheckpointPages = 1000;
// How long the log may grow before it starts over; a point adds two pages to it. SQLite cuts a
// longer log file back to this when it starts over.
constexpr int kLogLimitBytes = 256 * 1024;
constexpr int kFrameHeaderBytes = 24;

// A connection of the syncer's own to the store, in WAL mode and with syncs on; empty `why` on
// success.
sqlite3* Connect(const std::string& path, std::string& why) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kOpenWaitMs);
        // The read opens the log: a checkpoint on a connection that has read nothing would not
        // know the file is in WAL mode, and do nothing.
        rc = sqlite3_exec(db,
                          ("PRAGMA synchronous=FULL; PRAGMA journal_size_limit=" +
                           std::to_string(kLogLimitBytes) + "; SELECT 1 FROM sqlite_master LIMIT 1")
                              .c_str(),
                          nullptr, nullptr, nullptr);
        // A checkpoint that meets another program gives way at once; the next one catches up.
        sqlite3_busy_timeout(db, 0);
    }
    if (rc == SQLITE_OK) return db;
    why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

std::unique_ptr<StoreSync> StoreSync::Start(sqlite3* store, const std::string& path) {
    std::string why;
    sqlite3* own = Connect(path, why);
    sqlite3* pin = own ? Connect(path, why) : nullptr;
    sqlite3_stmt* pinned = nullptr;
    sqlite3_stmt* pageSize = nullptr;
    if (pin && sqlite3_prepare_v2(pin, "SELECT count(*) FROM sqlite_master", -1, &pinned,
                                  nullptr) != SQLITE_OK)
        why = sqlite3_errmsg(pin);
    int frameBytes = kFrameHeaderBytes;
    if (pinned &&
        sqlite3_prepare_v2(pin, "PRAGMA page_size", -1, &pageSize, nullptr) == SQLITE_OK &&
        sqlite3_step(pageSize) == SQLITE_ROW)
        frameBytes += sqlite3_column_int(pageSize, 0);
    sqlite3_finalize(pageSize);
    if (!pinned) {
        Log::Line("prefs: the store cannot be synced in the background (" + why +
                  "); each save syncs it");
        sqlite3_close(pin);
        sqlite3_close(own);
        return nullptr;
    }
    // Whichever connection starts the log over cuts its file back: the store's own may be first.
    sqlite3_exec(
        store,
        ("PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=" + std::to_string(kLogLimitBytes))
            .c_str(),
        nullptr, nullptr, nullptr);
    std::unique_ptr<StoreSync> sync(new StoreSync(store, own, pin, pinned, frameBytes));
    // A connection has one such hook: SQLite's automatic checkpoint is one, and this replaces it.
    sqlite3_wal_hook(store, &StoreSync::Committed, sync.get());
    return sync;
}

StoreSync::StoreSync(sqlite3* store, sqlite3* own, sqlite3* pin, sqlite3_stmt* pinned,
                     int frameBytes)
    : store_(store), db_(own), pin_(pin), pinned_(pinned), frameBytes_(frameBytes) {
    StartLog();
    Pin();
    thread_ = std::thread(&StoreSync::Run, this);
    // A batch thread woken by a commit waits for its turn instead of taking the frame's.
    sched_param batch{};
    pthread_setschedparam(thread_.native_handle(), SCHED_BATCH, &batch);
}

StoreSync::~StoreSync() {
    sqlite3_wal_autocheckpoint(store_, kAutoCheckpointPages);  // drops the hook
    sqlite3_exec(store_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    sqlite3_finalize(pinned_);
    sqlite3_close(pin_);
    sqlite3_close(db_);
}

// On the committing thread, inside its sqlite3_step: no more than a flag and a wake.
int StoreSync::Committed(void* self, sqlite3*, const char*, int frames) {
    auto* sync = static_cast<StoreSync*>(self);
    {
        std::lock_guard lock(sync->mutex_);
        sync->woken_ = true;
        sync->logged_ = frames;
    }
    sync->wake_.notify_one();
    return SQLITE_OK;
}

void StoreSync::Run() {
    bool behind = false;
    for (;;) {
        int logged;
        bool stopping;

        {
            std::unique_lock lock(mutex_);
            const auto due = [this] { return woken_ || stopping_; };
            if (behind)
                wake_.wait_for(lock, kRetry, due);
            else
                wake_.wait(lock, due);
            woken_ = false;
            logged = logged_;
            stopping = stopping_;
        }
        {
            std::lock_guard lock(connection_);
            // Only while the log holds frames not yet copied does the pin take a slot of its own
            // (on a log all copied it would read the file alone and hold none), so the pin held
            // stays when the last checkpoint already copied what woke the syncer.
            if (logged > folded_) Pin();
            behind = !Checkpoint();
            const bool tooLong = static_cast<long long>(inLog_) * frameBytes_ > kLogLimitBytes;
            // A start over that something was in the way of is tried again soon, as a checkpoint
            // is, not only at the next commit.
            if (!behind && !stopping && tooLong) behind = !Restart();
        }
        if (stopping) return;
    }
}

void StoreSync::StartLog() {
    // A row put in and taken out again leaves the prefs as they were and logs only pages that
    // sets write anyway. Should a game key be the same, the insert is refused and nothing done.
    if (sqlite3_exec(db_,
                     "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('prefs sync: log start', '', 0);"
                     "DELETE FROM prefs WHERE key = 'prefs sync: log start'; COMMIT",
                     nullptr, nullptr, nullptr) != SQLITE_OK &&
        !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void StoreSync::Pin() {
    sqlite3_reset(pinned_);
    sqlite3_step(pinned_);
}

bool StoreSync::Checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &inLog_, &folded_);
    // A reader of another program on an older state keeps the newer part of the log out (and
    // SQLite calls that a success); another program's checkpoint makes this one busy.
    return rc == SQLITE_OK && folded_ == inLog_;
}

bool StoreSync::Restart() {
    restarting_ = true;
    sqlite3_reset(pinned_);
    // Gives way at once to a reader in the log (the store's own, or another program's pin).
    const bool restarted = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART,
                                                     nullptr, nullptr) == SQLITE_OK;
    if (restarted) {
        folded_ = 0;
        StartLog();
    }
    Pin();
    restarting_ = false;
    return restarted;
}

int StoreSync::Fold(std::string& why) {
    std::lock_guard lock(connection_);
    sqlite3_reset(pinned_);  // emptying the log waits for no reader to be in it
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) folded_ = 0;  // the log starts again at its first frame
    if (rc != SQLITE_OK) why = sqlite3_errmsg(db_);
    return rc;
}

}  // namespace sq
