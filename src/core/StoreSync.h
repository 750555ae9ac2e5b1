#pragma once
// Makes the preference store's commits safe from a power cut without the frame waiting for the
// disk. The store commits with synchronous=NORMAL: a commit is written into the log and is in the
// OS's hands, which a killed process cannot undo, but not yet on the disk. After every commit this
// syncer, on a thread and connections of its own, checkpoints the log: SQLite syncs the log,
// copies it into the file and syncs the file, a few milliseconds later and off the frame.
//
// SQLite also syncs when a commit starts the log anew (its header has to be on the disk before
// the frames written over the old ones), which it does on a commit that finds the log all copied
// into the file. So the syncer starts the log itself, when it starts, and keeps a read open on it
// (the pin) that stops the store's commits from starting it over. Once the log has grown past a
// limit and all of it is in the file, the syncer lets go of the pin and starts the log over
// itself, in the room it had, so the store's files stay within a bound.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;
struct sqlite3_stmt;

namespace sq {

class StoreSync {
public:
    // Syncs the store at `path`, open on the connection `store`, whose commits then wake the
    // syncer, and whose automatic checkpoints (which would sync on the committing thread) stop.
    // Null, and logged, when the syncer cannot open the file; the store then syncs each commit.
    static std::unique_ptr<StoreSync> Start(sqlite3* store, const std::string& path);
    // Checkpoints once more, then stops; the store's connection syncs its commits again.
    ~StoreSync();
    StoreSync(const StoreSync&) = delete;
    StoreSync& operator=(const StoreSync&) = delete;

    // Folds the whole log into the file and empties it, now; busy when another program is in the
    // way. An SQLite result code, with `why` set on failure.
    int Fold(std::string& why);
    // True while the syncer starts the log over, when it holds the store for a moment itself.
    bool restarting() const { return restarting_; }

private:
    StoreSync(sqlite3* store, sqlite3* own, sqlite3* pin, sqlite3_stmt* pinned, int frameBytes);
    static int Committed(void* self, sqlite3* db, const char* name, int frames);
    void Run();
    // A commit of the syncer's own that changes nothing but starts the log when it is empty or all
    // copied, so that the sync that comes with it is made here. Skipped when another program
    // holds the store.
    void StartLog();
    // Moves the pin's read to the newest commit. Taken while part of the log is not yet copied,
    // it holds one of the log's reader slots, which a commit needs all free to start the log anew.
    void Pin();
    // A passive checkpoint: it never waits, so it folds in what others let it. True when the whole
    // log is in the file.
    bool Checkpoint();
    // Starts the log over from its first frame, once no reader is in it: StartLog after a
    // restarting checkpoint, then the pin again. False when something was in the way.
    bool Restart();

    sqlite3* store_;
    sqlite3* db_;
    sqlite3* pin_;
    sqlite3_stmt* pinned_;   // stepped to its row and left there: the open read
    std::mutex connection_;  // db_ and the pin are used by the thread and by Fold
    std::mutex mutex_;       // guards woken_ and stopping_
    std::condition_variable wake_;
    bool woken_ = true;  // the log StartLog began is checkpointed at once
    bool stopping_ = false;
    std::atomic<bool> restarting_ = false;
    int frameBytes_;  // one frame of the log: a page and its header
    int inLog_ = 0;   // frames in the log at the last checkpoint (under connection_)
    int logged_ = 0;  // frames in the log after the last commit of the store's
    int folded_ = 0;  // of them, copied into the file by the last checkpoint (under connection_)
    std::thread thread_;
};

}  // namespace sq
