// Cost of the boot's data step, which is file work only: the user data file read and decoded, or
// written whole (with its sync to the disk). The bar's animation is what the player waits for;
// these stay far under a frame.
// The file lives under TMPDIR (or /tmp); point TMPDIR at the disk you want to measure.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "boot/UserData.h"
#include "core/Files.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "data-step-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~Folder() { fs::remove_all(dir); }
    std::string File() const { return (dir / "user.dat").string(); }
    fs::path dir;
};

void LoadUserData(benchmark::State& state) {
    Folder folder;
    sq::Files::WriteAtomic(folder.File(), sq::UserData(false, 3, 4).Encode());
    std::string why;
    for (auto _ : state) {
        sq::ReadResult read = sq::Files::ReadAll(folder.File(), 64 * 1024);
        benchmark::DoNotOptimize(sq::UserData::Decode(read.bytes, why));
    }
}
BENCHMARK(LoadUserData);

void CreateUserData(benchmark::State& state) {
    Folder folder;
    const std::string bytes = sq::UserData().Encode();
    for (auto _ : state) benchmark::DoNotOptimize(sq::Files::WriteAtomic(folder.File(), bytes));
}
BENCHMARK(CreateUserData)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
