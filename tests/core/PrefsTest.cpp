#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <thread>

#include "core/Log.h"
#include "core/Prefs.h"
#include "core/Quote.h"

namespace sq {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "prefs.db").string();
        Log::Clear();
    }
    void TearDown() override { fs::remove_all(dir); }

    enum class Grouping { None, Ended, Open };
    // Sets values in a child process that is killed the moment the last set returns, or, grouped,
    // when their batch has ended or while it is still open.
    void SetThenKill(int value, Grouping grouping = Grouping::None) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Prefs prefs;
            if (!prefs.Open(path)) _exit(1);
            std::optional<Prefs::Batch> batch;
            if (grouping != Grouping::None) batch.emplace(prefs);
            prefs.SetString("name", "kept");
            prefs.SetInt("score", value);
            if (grouping == Grouping::Ended) batch.reset();
            raise(SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    fs::path dir;
    std::string path;
};

TEST_F(PrefsTest, EachKindReadsBackAndOtherKindsGiveTheDefault) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    prefs.SetInt("i", -42);
    prefs.SetFloat("f", 0.7f);
    prefs.SetString("s", "12");

    EXPECT_EQ(prefs.GetInt("i", 5), -42);
    EXPECT_EQ(prefs.GetFloat("f", 5), 0.7f);
    EXPECT_EQ(prefs.GetString("s", "d"), "12");

    EXPECT_EQ(prefs.GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetInt("f", 3), 3);
    EXPECT_EQ(prefs.GetInt("s", 7), 7);
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    EXPECT_EQ(prefs.GetString("missing"), "");

    // A set of another kind replaces the value and its kind.
    prefs.SetString("i", "now text");
    EXPECT_EQ(prefs.GetInt("i", 8), 8);
    EXPECT_EQ(prefs.GetString("i"), "now text");
}

TEST_F(PrefsTest, FloatsReadBackBitForBit) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    for (float f : {0.7f, 0.1f, 3.0f, -2.5f, 1e-30f, FLT_MIN / 4, FLT_MAX,
                    std::numeric_limits<float>::infinity()}) {
        prefs.SetFloat("f", f);
        EXPECT_EQ(prefs.GetFloat("f", 123), f);
    }
}

TEST_F(PrefsTest, HasAndDelete) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_FALSE(prefs.HasKey("THair"));
    prefs.SetInt("THair", 1);
    EXPECT_TRUE(prefs.HasKey("THair"));
    prefs.DeleteKey("THair");
    EXPECT_FALSE(prefs.HasKey("THair"));
    EXPECT_EQ(prefs.GetInt("THair", -1), -1);
    prefs.DeleteKey("never there");
}

TEST_F(PrefsTest, ValuesSurviveReopenAndFlushEmptiesTheLog) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("AdCount", 3);
        prefs.SetFloat("vol", 0.7f);
        prefs.SetString("AdCheck", "2024-1-5");
        prefs.Flush();
        EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("AdCount"), 3);
    EXPECT_EQ(prefs.GetFloat("vol"), 0.7f);
    EXPECT_EQ(prefs.GetString("AdCheck"), "2024-1-5");
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefsTest, ASetSurvivesTheProcessBeingKilledRightAfter) {
    SetThenKill(77);
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("score"), 77);
    EXPECT_EQ(prefs.GetString("name"), "kept");
}

// A batch is saved whole when it ends, and not at all before.
TEST_F(PrefsTest, ABatchSurvivesTheProcessBeingKilledOnceItEnded) {
    SetThenKill(78, Grouping::Ended);
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        EXPECT_EQ(prefs.GetInt("score"), 78);
        EXPECT_EQ(prefs.GetString("name"), "kept");
    }
    SetThenKill(79, Grouping::Open);
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("score"), 78);
}

// What another reader of the file sees of the key: its value, or "" when it has none yet. With
// `fileAlone`, what the file holds by itself, its log left out.
std::string OnDisk(const std::string& path, const char* key, bool fileAlone = false) {
    sqlite3* db = nullptr;
    const std::string name = fileAlone ? "file:" + path + "?immutable=1" : path;
    sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
    std::string value;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

std::string InFileAlone(const std::string& path, const char* key) {
    return OnDisk(path, key, true);
}

// Whether `done` comes true while the syncer works. The guard only ends a hang: a loaded machine
// may take its time, and how soon is PrefsBench's to measure.
bool Soon(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return done();
}

// A commit only writes into the log; the syncer copies it into the file itself (syncing both) a
// moment later, however the store came to be open, gives way to Flush and lets go on Close.
TEST_F(PrefsTest, ASetReachesTheFileItselfSoonAfterItIsMade) {
    const struct {
        const char* name;
        std::function<bool(Prefs&)> open;
    } cases[] = {
        {"opened", [&](Prefs& p) { return p.Open(path); }},
        {"opened again",
         [&](Prefs& p) {
             p.Open(path);
             p.SetInt("before", 1);
             return p.Open(path);
         }},
        {"started empty after the file was set aside as corrupt",
         [&](Prefs& p) {
             WriteFile(path, std::string(3000, '\x5a'));
             return p.Open(path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Prefs prefs;
        ASSERT_TRUE(c.open(prefs));
        prefs.SetInt("ScoreTotal", 41);
        {
            Prefs::Batch point(prefs);
            prefs.SetInt("ScoreTotal", 42);
            prefs.SetInt("LevelScore2", 7);
        }
        EXPECT_TRUE(Soon([&] { return InFileAlone(path, "ScoreTotal") == "42"; }));
        EXPECT_EQ(InFileAlone(path, "LevelScore2"), "7");
        prefs.Flush();  // with the syncer's read held on the log
        EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
        EXPECT_FALSE(Log::Contains("cannot fold"));
        prefs.Close();
        EXPECT_FALSE(fs::exists(path + "-wal")) << "a connection to the store was left open";
    }
}

// Another program reading, as the sqlite3 shell does inside BEGIN, keeps the syncer from copying
// what was committed after its read began: no set waits for that, and once the reader ends the
// file catches up with no further commit to prompt it, and with nothing logged.
TEST_F(PrefsTest, ACheckpointKeptOutStopsNoSetAndCatchesUpOnceFree) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    prefs.SetInt("ScoreTotal", 1);
    ASSERT_TRUE(Soon([&] { return InFileAlone(path, "ScoreTotal") == "1"; }));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM prefs", nullptr, nullptr, nullptr),
              SQLITE_OK);
    Log::Clear();

    {
        Prefs::Batch point(prefs);
        prefs.SetInt("ScoreTotal", 2);
        prefs.SetInt("LevelScore2", 2);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the syncer tries, and again
    EXPECT_EQ(OnDisk(path, "ScoreTotal"), "2");
    EXPECT_EQ(InFileAlone(path, "ScoreTotal"), "1") << "the reader did not keep the copy out";

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(Soon([&] { return InFileAlone(path, "ScoreTotal") == "2"; }));
    EXPECT_EQ(InFileAlone(path, "LevelScore2"), "2");
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
    sqlite3_close(other);
}

TEST_F(PrefsTest, BatchesNestAndCommitOnceWhenTheOutermostEnds) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("LevelScore1", 1);
        prefs.SetInt("AdCount", 1);
        {
            Prefs::Batch point(prefs);
            prefs.SetInt("AdCount", 2);
            {
                Prefs::Batch scores(prefs);
                prefs.SetInt("LevelScore1", 2);
                prefs.SetInt("ScoreTotal", 2);
                prefs.DeleteKey("TPimple");
                EXPECT_EQ(prefs.GetInt("AdCount"), 2);  // reads see the batch's writes
            }
            EXPECT_EQ(OnDisk(path, "LevelScore1"), "1");  // the inner end commits nothing
            EXPECT_EQ(OnDisk(path, "ScoreTotal"), "");
            EXPECT_EQ(prefs.GetInt("ScoreTotal"), 2);
        }
        EXPECT_EQ(OnDisk(path, "AdCount"), "2");
        // Writes after the batch are committed one by one again.
        prefs.SetInt("AdCount", 3);
        EXPECT_EQ(OnDisk(path, "AdCount"), "3");
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("LevelScore1"), 2);
    EXPECT_EQ(prefs.GetInt("ScoreTotal"), 2);
    EXPECT_EQ(prefs.GetInt("AdCount"), 3);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PrefsTest, AFailedWriteUndoesItsBatchAndIsLogged) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("AdCount", 1);
    }
    // The store refuses one key, as a full disk would refuse a write.
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Bad' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    {
        Prefs::Batch batch(prefs);
        prefs.SetInt("AdCount", 2);
        prefs.SetInt("Bad", 1);
        prefs.SetInt("ScoreTotal", 5);
    }
    EXPECT_TRUE(Log::Contains("prefs: cannot save 'Bad' (refused)"));
    EXPECT_TRUE(Log::Contains("prefs: cannot save 'ScoreTotal' (a write grouped with it failed)"));
    EXPECT_TRUE(Log::Contains("undone"));
    EXPECT_EQ(prefs.GetInt("AdCount"), 1);
    EXPECT_FALSE(prefs.HasKey("ScoreTotal"));

    // The next batch starts clean.
    {
        Prefs::Batch batch(prefs);
        prefs.SetInt("AdCount", 3);
    }
    EXPECT_EQ(OnDisk(path, "AdCount"), "3");
}

// Runs SQL on the store as another program would.
void Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// A value as "typeof(value) quote(value)", the form KeptAside gives.
std::string Described(const std::string& literal) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT typeof(" + literal + ") || ' ' || quote(" + literal + ")";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    std::string described;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        described = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return described;
}

// A fresh store at `path` whose one row is written by hand: `stored` is an SQL literal. The log
// starts empty after it.
void StoreWithRow(const std::string& path, const std::string& key, const std::string& kind,
                  const std::string& stored) {
    const fs::path dir = fs::path(path).parent_path();
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
    }
    Exec(path, "INSERT INTO prefs VALUES('" + key + "', '" + kind + "', " + stored + ")");
    Log::Clear();
}

// The kept copies of a key, as "kind typeof(value) quote(value);" each.
std::string KeptAside(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string rows;
    if (sqlite3_prepare_v2(db,
                           "SELECT kind || ' ' || typeof(value) || ' ' || quote(value) "
                           "FROM prefs_aside WHERE key = ?1",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, key, -1, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) + std::string(";");
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Another program, an older version or a hand edit may store a value of the right kind in
// another form. What reads without loss is read so and left alone; the rest is logged once,
// read as near as the kind allows (never smaller for a too big score), and kept aside whole
// before the first write replaces it.
TEST_F(PrefsTest, AValueStoredInAnotherFormReadsAsNearAsItsKindAllows) {
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    const struct {
        const char* stored;  // an SQL literal
        const char* kind;
        double read;         // with the default -7
        const char* logged;  // when it does not read unchanged: logged and kept aside
    } cases[] = {
        {"'500'", "int", 500, nullptr},
        {"500.0", "int", 500, nullptr},
        {"'1e3'", "int", 1000, nullptr},
        {"x'353030'", "int", 500, nullptr},  // the bytes of "500"
        {"9223372036854775807", "int", intMax, "holds 9223372036854775807, which does not fit"},
        {"4294967297", "int", intMax, "holds 4294967297, which does not fit an int"},
        {"-4294967297", "int", intMin, "holds -4294967297,"},
        {"'99999999999999999999'", "int", intMax, "holds '99999999999999999999',"},
        {"1e300", "int", intMax, "holds 1.0e+300, which does not fit an int; read as 2147483647"},
        {"500.5", "int", 500, "holds 500.5,"},
        {"x'01f4'", "int", -7, "holds x'01f4', which is not an int; read as the default -7"},
        {"'lots\n'", "int", -7, "holds 'lots\\x0a',"},
        {"''", "int", -7, "holds '',"},
        {"'0.5'", "float", 0.5, nullptr},
        {"3", "float", 3, nullptr},
        {"1e300", "float", FLT_MAX, "holds 1.0e+300, which does not fit a float"},
        {"'loud'", "float", -7, "holds 'loud', which is not a float"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored + std::string(" as ") + c.kind);
        StoreWithRow(path, "ScoreTotal", c.kind, c.stored);
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        const auto read = [&] {
            return c.kind == std::string("int") ? prefs.GetInt("ScoreTotal", -7)
                                                : prefs.GetFloat("ScoreTotal", -7);
        };
        EXPECT_EQ(read(), static_cast<float>(c.read));
        EXPECT_EQ(read(), static_cast<float>(c.read));
        if (c.logged) {
            ASSERT_EQ(Log::Lines().size(), 1u);  // once, however often it is read
            EXPECT_TRUE(Log::Contains(std::string("prefs: 'ScoreTotal' ") + c.logged))
                << Log::Lines()[0];
        } else {
            EXPECT_TRUE(Log::Lines().empty()) << Log::Lines()[0];
        }

        const auto write = [&](int value) {
            if (c.kind == std::string("int"))
                prefs.SetInt("ScoreTotal", value);
            else
                prefs.SetFloat("ScoreTotal", static_cast<float>(value));
        };
        write(12);
        write(13);
        // Once, and exactly as it was stored.
        EXPECT_EQ(KeptAside(path, "ScoreTotal"),
                  c.logged ? std::string(c.kind) + " " + Described(c.stored) + ";" : "");
        EXPECT_EQ(read(), 13);
        EXPECT_EQ(Log::Lines().size(), c.logged ? 1u : 0u);
    }
}

// A row of another kind than the game reads (an older version's, a hand edit) reads as the
// default; that is logged once, and the row is kept aside whole before the game's first write
// of its own kind replaces it.
TEST_F(PrefsTest, AValueOfAnotherKindIsLoggedAndKeptAsideBeforeItIsReplaced) {
    const struct {
        const char* key;
        const char* kind;
        const char* stored;  // an SQL literal
        const char* logged;
    } cases[] = {
        {"Sound", "int", "1",
         "'Sound' holds 1 as an int, not as a float; read as the default 0.699999988"},
        {"Sound", "string", "'0.7'", "'Sound' holds '0.7' as a text, not as a float;"},
        {"ScoreTotal", "float", "12.5",
         "'ScoreTotal' holds 12.5 as a float, not as an int; read as the default 0,"},
        {"ScoreTotal", "string", "'12'", "'ScoreTotal' holds '12' as a text, not as an int;"},
        {"ScoreTotal", "bool", "1", "'ScoreTotal' holds 1 as the kind 'bool', not as an int;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + std::string(" as ") + c.kind);
        StoreWithRow(path, c.key, c.kind, c.stored);
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        const bool sound = c.key == std::string("Sound");
        for (int n = 0; n < 2; ++n) {
            if (sound)
                EXPECT_EQ(prefs.GetFloat(c.key, 0.7f), 0.7f);
            else
                EXPECT_EQ(prefs.GetInt(c.key), 0);
        }
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_TRUE(Log::Contains(std::string("prefs: ") + c.logged)) << Log::Lines()[0];

        // As the game writes them: the volume set, a point added to the total.
        for (int n = 0; n < 2; ++n) {
            if (sound)
                prefs.SetFloat(c.key, 0);
            else
                prefs.AddInt(c.key, 1);
        }
        EXPECT_EQ(KeptAside(path, c.key), std::string(c.kind) + " " + Described(c.stored) + ";");
        if (sound)
            EXPECT_EQ(prefs.GetFloat(c.key, 0.7f), 0);
        else
            EXPECT_EQ(prefs.GetInt(c.key), 2);
    }
}

// A store the game may read but not write: it says so once at start, reads what is there, and
// what it sets reads back for the rest of the run. The store runs in a child that cannot write
// the file (root writes any file, so there the child gives up its rights first).
TEST_F(PrefsTest, AReadOnlyStoreIsReportedOnceAndTheGamePlaysOn) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        prefs.SetInt("ScoreTotal", 5);
        prefs.SetInt("TPimple", 1);
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir, fs::perms::all);  // the store's index may still be made beside it
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(out[0]);
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        Log::Clear();
        std::string said;
        {
            Prefs prefs;
            said += prefs.Open(path) ? "saves;" : "does not save;";
            said += std::to_string(prefs.GetInt("ScoreTotal")) + ";";
            {
                Prefs::Batch point(prefs);
                prefs.SetInt("ScoreTotal", 6);
                prefs.SetInt("LevelScore2", 1);
            }
            prefs.DeleteKey("TPimple");
            said += std::to_string(prefs.GetInt("ScoreTotal")) + " " +
                    std::to_string(prefs.GetInt("LevelScore2")) + " " +
                    std::to_string(prefs.HasKey("TPimple")) + ";";
            said += prefs.Close() ? "kept;" : "not kept;";
        }
        for (const auto& line : Log::Lines()) said += line + "\n";
        _exit(write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 4);
    }
    close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    close(out[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string lines = said.substr(said.find("prefs:"));
    EXPECT_EQ(said.substr(0, said.size() - lines.size()), "does not save;5;6 1 0;not kept;");
    EXPECT_EQ(lines, "prefs: " + Quote(path) +
                         " is read-only: what it holds is read, but nothing set from now on will "
                         "be saved (it is kept in memory until the game ends)\n");
    EXPECT_EQ(OnDisk(path, "ScoreTotal"), "5");
}

// Another program holding the store (as `BEGIN EXCLUSIVE` in the sqlite3 shell does) must not
// stop the frame: writes wait in memory, reads see them, and the first retry after the store is
// free saves them all in one commit.
TEST_F(PrefsTest, ABusyStoreNeverStopsAWriteAndLosesNothing) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    prefs.SetInt("ScoreTotal", 1);
    prefs.SetInt("TPimple", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::Clear();

    {
        Prefs::Batch point(prefs);
        prefs.SetInt("ScoreTotal", 2);
        prefs.SetInt("LevelScore2", 2);
    }
    prefs.SetFloat("Sound", 0.5f);
    prefs.DeleteKey("TPimple");
    {
        Prefs::Batch point(prefs);
        prefs.SetInt("ScoreTotal", 3);
    }
    for (int frame = 0; frame < 10; ++frame) prefs.RetryWaiting();

    EXPECT_EQ(prefs.GetInt("ScoreTotal"), 3);
    EXPECT_EQ(prefs.GetInt("LevelScore2"), 2);
    EXPECT_EQ(prefs.GetFloat("Sound"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("TPimple"));
    EXPECT_EQ(OnDisk(path, "ScoreTotal"), "1");
    EXPECT_EQ(OnDisk(path, "TPimple"), "1");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_EQ(Log::Lines()[0],
              "prefs: the store is busy (another program holds it); what is set waits in memory "
              "and is saved as soon as the store is free");

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.RetryWaiting();
    EXPECT_EQ(OnDisk(path, "ScoreTotal"), "3");
    EXPECT_EQ(OnDisk(path, "LevelScore2"), "2");
    EXPECT_EQ(OnDisk(path, "Sound"), "0.5");
    EXPECT_EQ(OnDisk(path, "TPimple"), "");
    ASSERT_EQ(Log::Lines().size(), 2u);
    EXPECT_EQ(Log::Lines()[1], "prefs: the store is free again; what waited (4 keys) is saved");

    // Caught up, writes go straight to the file again; a second busy spell is told again.
    prefs.SetInt("AdCount", 4);
    EXPECT_EQ(OnDisk(path, "AdCount"), "4");
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.SetInt("AdCount", 5);
    EXPECT_EQ(Log::Lines().size(), 3u);
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    prefs.SetInt("AdCount", 6);  // a write retries what waits before it
    EXPECT_EQ(OnDisk(path, "AdCount"), "6");
    EXPECT_EQ(Log::Lines().size(), 4u);
}

// What still waits when the game closes the store is given a moment more, then given up loudly.
TEST_F(PrefsTest, ClosingSavesWhatWaitsOnceTheStoreIsFreeOrSaysItIsLost) {
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "freed soon" : "held on");
        fs::remove_all(path);
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        prefs.SetInt("ScoreTotal", 9);
        Log::Clear();
        std::thread release;
        if (freed)
            release = std::thread([other] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
            });
        prefs.Close();
        if (release.joinable()) release.join();
        sqlite3_close(other);
        EXPECT_EQ(OnDisk(path, "ScoreTotal"), freed ? "9" : "");
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_TRUE(Log::Contains(freed ? "the store is free again; what waited (1 key) is saved"
                                        : "the store stayed busy; what waited (1 key) is lost"))
            << Log::Lines()[0];
    }
}

TEST_F(PrefsTest, KeysAndValuesAreDataNotSql) {
    const std::string texts[] = {
        "it's", "\"quoted\"", "x'); DROP TABLE prefs; --",    "%_*",
        "",     "ключ ✓",     std::string("nul\0inside", 10),
    };
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(path));
        for (const auto& t : texts) prefs.SetString(t, t + "!");
    }
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    for (const auto& t : texts) EXPECT_EQ(prefs.GetString(t), t + "!") << t;
    EXPECT_FALSE(prefs.HasKey("it"));
}

// Each way of ruining the file: the store starts empty, keeps the damaged bytes aside, with its
// log and journal and under a name of their own, and works.
TEST_F(PrefsTest, ACorruptFileIsKeptAsideAndAnEmptyStoreTakesOver) {
    const auto garbage = [](const std::string& p) {
        WriteFile(p, std::string(3000, '\x5a') + "not a database");
    };
    const auto wrongSchema = [](const std::string& p) {
        sqlite3* db = nullptr;
        sqlite3_open(p.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, number INTEGER)", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    };
    const auto damagedPage = [](const std::string& p) {
        {
            Prefs prefs;
            prefs.Open(p);
            for (int i = 0; i < 200; ++i) prefs.SetInt("score" + std::to_string(i), i);
        }
        std::string bytes = ReadFile(p);
        ASSERT_GT(bytes.size(), 8192u);
        bytes.replace(4096, 64, 64, '\xff');  // the header of the table's root page
        WriteFile(p, bytes);
    };
    // A killed process leaves its log next to the file. Here the log holds only the table page
    // (the values were there before and changed in place), so the damaged first page is read from
    // the file and the log, holding the newest values, has to go aside with it untouched.
    const auto garbageWithLog = [&](const std::string& p) {
        {
            Prefs prefs;
            prefs.Open(p);
            prefs.SetString("name", "gone");
            prefs.SetInt("score", 1);
        }
        SetThenKill(5);
        ASSERT_GT(fs::file_size(p + "-wal"), 0u);
        garbage(p);
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> ruin;
    } cases[] = {
        {"garbage", garbage},
        {"wrong schema", wrongSchema},
        {"damaged page", damagedPage},
        {"garbage with a stale log", garbageWithLog},
        {"garbage with a rollback journal",
         [&](const std::string& p) {
             garbage(p);
             WriteFile(p + "-journal", "the journal of a write cut short");
         }},
    };
    const auto files = [&] {
        std::set<std::string> names;
        for (const auto& f : fs::directory_iterator(dir)) names.insert(f.path().filename());
        return names;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // An older damaged store, kept aside on an earlier run with its log, and a stray index
        // into that log left by whoever looked into it.
        WriteFile(path + ".corrupt", "an older corrupt file");
        WriteFile(path + ".corrupt-wal", "its log");
        WriteFile(path + ".corrupt-shm", "its index");
        c.ruin(path);
        const std::string ruined = ReadFile(path);
        std::set<std::string> expected = {"prefs.db", "prefs.db.corrupt", "prefs.db.corrupt-wal",
                                          "prefs.db.corrupt-shm", "prefs.db.corrupt.2"};
        const std::string ruinedLog = ReadFile(path + "-wal");
        if (!ruinedLog.empty()) expected.insert("prefs.db.corrupt.2-wal");
        Log::Clear();

        {
            Prefs prefs;
            EXPECT_TRUE(prefs.Open(path));
            ASSERT_EQ(Log::Lines().size(), 1u);
            EXPECT_TRUE(Log::Contains("prefs.db' is corrupt (")) << Log::Lines()[0];
            EXPECT_TRUE(Log::Contains("kept aside as prefs.db.corrupt.2, starting empty"))
                << Log::Lines()[0];
            EXPECT_TRUE(ReadFile(path + ".corrupt.2") == ruined);  // bytes: too long to print
            EXPECT_TRUE(ReadFile(path + ".corrupt.2-wal") == ruinedLog);
            EXPECT_TRUE(ReadFile(path + ".corrupt") == "an older corrupt file");
            EXPECT_EQ(ReadFile(path + ".corrupt-wal"), "its log");
            EXPECT_FALSE(prefs.HasKey("score"));
            EXPECT_FALSE(prefs.HasKey("score7"));
            EXPECT_FALSE(prefs.HasKey("name"));
            prefs.SetInt("fresh", 1);
        }
        EXPECT_EQ(files(), expected);
        {
            Prefs prefs;
            EXPECT_TRUE(prefs.Open(path));
            EXPECT_EQ(prefs.GetInt("fresh"), 1);
            EXPECT_EQ(Log::Lines().size(), 1u);
        }

        // Damaged once more: a third copy, the others untouched.
        garbage(path);
        Prefs prefs;
        EXPECT_TRUE(prefs.Open(path));
        EXPECT_TRUE(Log::Contains("kept aside as prefs.db.corrupt.3, starting empty"));
        EXPECT_TRUE(ReadFile(path + ".corrupt.2") == ruined);
        EXPECT_TRUE(ReadFile(path + ".corrupt") == "an older corrupt file");
    }
}

TEST_F(PrefsTest, AStoreThatCannotBeMadeStillWorksInMemory) {
    Prefs prefs;
    EXPECT_FALSE(prefs.Open((dir / "no such folder" / "prefs.db").string()));
    EXPECT_TRUE(Log::Contains("cannot be opened"));
    EXPECT_TRUE(Log::Contains("in memory"));
    prefs.SetInt("AdCount", 2);
    EXPECT_EQ(prefs.GetInt("AdCount"), 2);
    EXPECT_FALSE(prefs.Close()) << "what was set is not saved";
}

}  // namespace
}  // namespace sq
