#pragma once
// The preference store: ints, floats and strings by key in an SQLite file. Every set is committed
// before it returns, so a process killed right after keeps it, and synced to the disk a moment
// later off the caller's thread (StoreSync); inside a Batch, the batch's writes are committed
// together when it ends. No set ever waits for the file: while another program holds it, or the
// disk has no room for them, or the store could not be opened yet because another program held
// it at start, sets wait in memory (reads see them) and RetryWaiting saves them once it can.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sq {

class StoreSync;

class Prefs {
public:
    // Groups the sets and deletes of one operation into one transaction, committed when the
    // outermost batch ends: one commit for them all instead of one each. Batches nest, the inner
    // ones joining the outer. Reads inside see the writes made so far. When a write fails, the
    // batch's other writes are undone (and those after it not tried), so none or all are kept.
    class Batch {
    public:
        explicit Batch(Prefs& prefs) : prefs_(prefs) { prefs_.BeginBatch(); }
        ~Batch() { prefs_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Prefs& prefs_;
    };

    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Opens or creates the store. A corrupt file is logged, kept aside as "<path>.corrupt" (or
    // "<path>.corrupt.2" and so on, when older ones are there) and replaced by an empty store.
    // False, and logged, when what is set will not be saved: the file is read-only (it is still
    // read), or no store can be made at `path`. The object then keeps what is set in memory, so
    // the game goes on without saving. A store that another program holds all through the
    // start's wait is also false: RetryWaiting keeps trying to open it, and saves there what was
    // set meanwhile.
    bool Open(const std::string& path);
    // What still waits when the store is closed gets a moment's wait more, then is given up,
    // logged; false then, and also when anything was set on a store that is read-only or only in
    // memory.
    bool Close();

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    // A missing key, or one stored as another kind, gives `def`; the latter is logged once, and
    // kept in prefs_aside before a value of another kind replaces it. A value of the kind but held
    // in another form reads as the kind when it can without loss (text '500' or 500.0 as the int
    // 500); otherwise it is logged once, with what is stored, and read as near as the kind allows
    // (a too big integer as the biggest int) or, when it is no number at all, as `def`. Before
    // such a row is replaced or deleted, it is copied into the table prefs_aside.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    // Adds `delta` to the int stored under `key` (a missing one counts as 0, the sum stops at
    // the int's ends) in the store itself, within one write transaction: another program adding
    // to the same key loses nothing to this one. Returns the new value, theirs included. While
    // the store cannot be written, the sum waits in memory as an addition, made to what the file
    // holds when it is saved.
    int AddInt(const std::string& key, int delta);

    // Saves, in one commit, the writes that wait for a busy store, if it is free now; returns at
    // once if not. The engine calls it every frame.
    void RetryWaiting();

    // Saves what waits and folds the write-ahead log into the main file, so that it is all on the
    // disk before the app is suspended; called when the app goes to the background.
    void Flush();

    // True while sets wait in memory because the disk has no room for them, for the player to be
    // told that scores cannot be saved until space is freed.
    bool full() const { return full_; }

private:
    // Why a file cannot be used: it is damaged, another program holds it, or it cannot be
    // reached otherwise (unreadable folder, disk full).
    enum class Fault { None, Corrupt, Busy, NoRoom, Other };
    // Empty on success, otherwise why the file cannot be used, with `fault` set; waits up to
    // `waitMs` for another program that holds it.
    std::string Connect(const std::string& path, Fault& fault, int waitMs);
    enum class Opened { Yes, Busy, NoRoom, No };
    // Opens the file at `path`, waiting up to `waitMs` for another program that holds it; on No
    // the store is in memory, and on Busy and NoRoom not open yet.
    Opened OpenAt(const std::string& path, int waitMs);
    // Drops the connection and its statements; what waits in memory stays.
    void Disconnect();
    // Tries again to open a store that was busy at start.
    void RetryOpen(int waitMs);
    // Hands the syncing of the open file at `path` to a StoreSync, where threads are.
    void StartSync(const std::string& path);
    // One write: a value of a kind, or the key's removal when `kind` is null. An addition of
    // `delta` writes the sum `i` made now, and waits as the addition itself.
    struct Change {
        const char* kind = nullptr;
        int i = 0;
        float f = 0;
        std::string_view s;
        bool add = false;
        int delta = 0;
    };
    // A change kept in memory.
    struct Held {
        const char* kind = nullptr;  // null: deleted
        int i = 0;                   // for an addition, what is added
        float f = 0;
        std::string s;
        bool add = false;  // `i` is added to what the file holds when it is saved
    };
    using HeldMap = std::map<std::string, Held, std::less<>>;

    // Runs `stmt` (bound to `key`) to its first row; false when there is none.
    bool Find(sqlite3_stmt* stmt, const std::string& key) const;
    // Runs get_ to the key's row; false when there is none or it is of another kind than
    // def.kind, which is logged once, with def's value as what it reads as.
    bool FindKind(const std::string& key, const Change& def) const;
    void Write(const std::string& key, const Change& change);
    // Puts one change into the file; an SQLite result code.
    int Apply(std::string_view key, const Change& change);
    // Copies the key's row into prefs_aside when its value does not read as its kind unchanged,
    // or when it is of another kind than `kind` (null for a removal), which replaces it.
    int KeepAside(std::string_view key, const char* kind);
    // Keeps a change in memory, after those held already; reads see them.
    void Hold(const std::string& key, const Change& change);
    // Notes a write of the open batch that reached the file, so that it can wait again.
    void Keep(const std::string& key, const Change& change);
    // Makes `held` what it was (unless `fresh`) followed by `change`.
    static void Merge(Held& held, bool fresh, const Change& change);
    // The int in the file, or `def`.
    int StoredInt(const std::string& key, int def) const;
    // The open batch's writes that reached the file go back to memory, its transaction undone,
    // and the rest of it waits there too: all are saved with one commit once there is room.
    void HoldBatch();
    const Held* FindHeld(const std::string& key) const;
    bool Reported(const std::string& key) const;
    // Logs that `key`, on the row get_ stands on, does not read as `kind` unchanged: it `fits`
    // once changed, or is no value of the kind at all.
    void Report(const std::string& key, const char* kind, bool fits,
                const std::string& readAs) const;
    void BeginBatch();
    void EndBatch();
    // Steps a kept statement that returns no rows: SQLITE_OK, or the error with `why` set.
    int Run(sqlite3_stmt* stmt, std::string& why);
    // Says once, until the store is caught up, that it is busy, or that the disk is full.
    void NoteBusy();
    void NoteFull();

    sqlite3* db_ = nullptr;
    std::unique_ptr<StoreSync> sync_;  // none for a store in memory or read-only
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* row_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    HeldMap held_;  // writes not in the file yet
    // The open batch's writes in the file, until it commits; a few, its room made once.
    std::vector<std::pair<std::string, Held>> batch_;
    std::string path_;
    bool readOnly_ = false;
    bool inMemory_ = false;     // no file could be opened or made
    bool setInMemory_ = false;  // something was set that no file will keep
    bool opening_ = false;      // the file was busy at start and is not open yet
    bool holding_ = false;      // the open batch waits in held_
    bool busyNoted_ = false;
    bool full_ = false;
    int retryIn_ = 0;  // calls of RetryWaiting to let pass before the next try, when it is costly
    mutable std::set<std::string, std::less<>> reported_;  // keys whose odd value was logged
};

}  // namespace sq
