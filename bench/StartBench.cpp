// Starts the real program headless at 1080 x 1920 and times two things, with a fresh data folder
// each time and with one kept from the run before: start to its first frame actually drawn (a
// script whose first command saves the screen; the moment the picture's file is created, that
// is once the frame is drawn and read back), and start to exit for one frame that is not drawn.
// Both read the art the build painted beside the program.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "StartBench: %s\n", why.c_str());
    std::exit(1);
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t Start(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv{const_cast<char*>(SQUISH_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SQUISH_BINARY, argv.data());
        _exit(127);
    }
    if (pid < 0) Die("cannot start the game");
    return pid;
}

void Finish(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Die("the game failed (status " + std::to_string(status) + ")");
}

// Waits for a file of that name to be created in the watched folder; false when the game ended
// (or ten seconds went by) first.
bool AwaitCreated(int watch, const std::string& name, pid_t pid) {
    alignas(inotify_event) char buffer[4096];
    for (int waited = 0; waited < 10000; waited += 10) {
        pollfd ready{watch, POLLIN, 0};
        if (poll(&ready, 1, 10) == 1) {
            ssize_t n = read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                auto* e = reinterpret_cast<inotify_event*>(buffer + at);
                if (e->len > 0 && name == e->name) return true;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        } else {
            // Ended, without taking its exit status away from Finish.
            siginfo_t ended{};
            if (waitid(P_PID, id_t(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == pid)
                return false;
        }
    }
    return false;
}

// Start to the first frame drawn, one run.
double FirstFrame(const fs::path& data, const fs::path& shots) {
    fs::remove(shots / "first.png");
    int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, shots.c_str(), IN_CREATE) < 0)
        Die(std::string("cannot watch ") + shots.string() + ": " + std::strerror(errno));
    auto start = Clock::now();
    pid_t pid = Start(
        {"--headless", "--data-dir", data.string(), "--play", (shots / "first.play").string()});
    bool drawn = AwaitCreated(watch, "first.png", pid);
    double ms = Since(start);
    close(watch);
    Finish(pid);
    if (!drawn) Die("the game saved no first frame");
    return ms;
}

// Start to exit, one run of one frame not drawn.
double ToExit(const fs::path& data) {
    auto start = Clock::now();
    Finish(Start({"--headless", "--frames", "1", "--data-dir", data.string()}));
    return Since(start);
}

struct Times {
    double mean = 0;
    double worst = 0;
};

// Ten runs; a fresh one removes the data folder before each.
template <class Once>
Times Runs(const fs::path& data, bool fresh, Once once) {
    std::vector<double> ms;
    for (int i = 0; i < 10; ++i) {
        if (fresh) fs::remove_all(data);
        ms.push_back(once());
    }
    Times t;
    for (double m : ms) t.mean += m / double(ms.size());
    t.worst = *std::max_element(ms.begin(), ms.end());
    return t;
}

void Print(const char* what, Times t) {
    std::printf("  %-38s %6.1f ms, worst %6.1f ms\n", what, t.mean, t.worst);
}

}  // namespace

int main() {
    fs::path dir = fs::temp_directory_path() / ("squish-startbench-" + std::to_string(::getpid()));
    fs::path data = dir / "data", shots = dir / "shots";
    fs::create_directories(shots);
    std::ofstream(shots / "first.play") << "screenshot " << (shots / "first.png").string() << "\n";
    auto first = [&] { return FirstFrame(data, shots); };
    auto exit = [&] { return ToExit(data); };
    Times firstFresh = Runs(data, true, first);
    Times firstKept = Runs(data, false, first);
    Times exitFresh = Runs(data, true, exit);
    Times exitKept = Runs(data, false, exit);
    fs::remove_all(dir);
    std::printf("the real program, --headless at 1080x1920, mean of 10 runs\n");
    std::printf("start to the first frame drawn (and read back):\n");
    Print("fresh data folder", firstFresh);
    Print("kept data folder", firstKept);
    std::printf("start to exit, --frames 1 (no frame drawn):\n");
    Print("fresh data folder", exitFresh);
    Print("kept data folder", exitKept);
    return 0;
}
