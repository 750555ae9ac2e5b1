// Starts the real program for one headless frame of "Main" and times it from start to exit, as
// an upper bound on the time to the first frame: once with a fresh data folder (the art is
// painted and kept), then with the kept art.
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

}  // namespace

int main() {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("squish-startbench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    double cold = RunOnce(dir.string());
    std::vector<double> warm;
    for (int i = 0; i < 10; ++i) warm.push_back(RunOnce(dir.string()));
    std::filesystem::remove_all(dir);
    double mean = 0;
    for (double t : warm) mean += t / warm.size();
    std::printf("start to exit, --headless --frames 1, Main at 1080x1920\n");
    std::printf("  fresh data folder (art painted and kept) %8.1f ms\n", cold);
    std::printf("  art kept from before, mean of %zu        %8.1f ms, worst %.1f ms\n", warm.size(),
                mean, *std::max_element(warm.begin(), warm.end()));
    return 0;
}
