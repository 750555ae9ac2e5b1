#pragma once
// For tests that run the game program beside its preference store: start it without waiting, and
// look into the store as another program would while it runs or after it was killed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/Prefs.h"

namespace sq {

// Starts the game program with `args`, its output thrown away; the caller waits for it.
// `inChild` runs in the new process just before the program does (signals, descriptors).
inline pid_t StartGame(const std::vector<std::string>& args,
                       const std::function<void()>& inChild = nullptr) {
    std::vector<char*> argv;
    const std::string binary = SQUISH_BINARY;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (inChild) inChild();
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// What another program finds in the store: whether it is whole, and int values by key.
struct StoreProbe {
    sqlite3* db = nullptr;

    explicit StoreProbe(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
        sqlite3_busy_timeout(db, 2000);
        // Leaves the files as the game left them: no folding the log into the file on close.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    ~StoreProbe() { sqlite3_close(db); }
    StoreProbe(const StoreProbe&) = delete;
    StoreProbe& operator=(const StoreProbe&) = delete;

    // The first column of the first row, or `none` when there is none or the query fails; `arg`
    // is bound to ?1.
    std::string One(const std::string& sql, const std::string& none,
                    const std::string& arg = "") const {
        sqlite3_stmt* stmt = nullptr;
        std::string value = none;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
            if (sqlite3_bind_parameter_count(stmt) > 0)
                sqlite3_bind_text(stmt, 1, arg.c_str(), -1, SQLITE_STATIC);
            if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return value;
    }
    std::string Integrity() const { return One("PRAGMA integrity_check", "cannot check"); }
    // A key's int value; 0 when it has none, -1 when the store cannot be read.
    int Int(const std::string& key) const {
        const std::string tables = One("SELECT count(*) FROM sqlite_master", "");
        if (tables.empty()) return -1;
        return std::stoi(One("SELECT value FROM prefs WHERE key = ?1", "0", key));
    }
};

// Makes the data folder `data` with a store that holds `ints`, by default those of a player past
// the first-run choice in one-finger mode; returns the store's path.
inline std::string SeedStore(const std::filesystem::path& data,
                             std::initializer_list<std::pair<const char*, int>> ints = {
                                 {"TouchTypeSelected", 1}, {"OneFingerMode", 1}}) {
    std::filesystem::create_directories(data);
    std::string store = (data / "prefs.db").string();
    Prefs prefs;
    EXPECT_TRUE(prefs.Open(store)) << store;
    for (const auto& [key, value] : ints) prefs.SetInt(key, value);
    return store;
}

// An int of the store at `store` as the game reads it, `none` when it holds none.
inline int StoredInt(const std::string& store, const std::string& key, int none) {
    Prefs prefs;
    EXPECT_TRUE(prefs.Open(store)) << store;
    return prefs.GetInt(key, none);
}

}  // namespace sq
