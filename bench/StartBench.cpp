// Starts the real program for one headless frame of "Main" and times it from start to exit, as
// an upper bound on the time to the first frame: with a fresh data folder each time, and with one
// kept from the run before. Both read the art the build painted beside the program.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double RunOnce(const std::string& dataDir) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(SQUISH_BINARY, SQUISH_BINARY, "--headless", "--frames", "1", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the game failed (status %d)\n", status);
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Times {
    double mean = 0;
    double worst = 0;
};

// Ten runs; a fresh one removes the data folder before each.
Times Runs(const std::filesystem::path& dir, bool fresh) {
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i) {
        if (fresh) std::filesystem::remove_all(dir);
        ms.push_back(RunOnce(dir.string()));
    }
    Times t;
    for (double m : ms) t.mean += m / ms.size();
    t.worst = *std::max_element(ms.begin(), ms.end());
    return t;
}

}  // namespace

int main() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-startbench-" + std::to_string(::getpid()));
    Times fresh = Runs(dir, true);
    Times warm = Runs(dir, false);
    std::filesystem::remove_all(dir);
    std::printf("start to exit, --headless --frames 1, Main at 1080x1920, mean of 10\n");
    std::printf("  fresh data folder  %6.1f ms, worst %6.1f ms\n", fresh.mean, fresh.worst);
    std::printf("  kept data folder   %6.1f ms, worst %6.1f ms\n", warm.mean, warm.worst);
    return 0;
}
