// Starts real program executables headless and measures, from outside and
// without any change in the programs:
//  - the time from process start to the first frame of the window on the
//    screen: Qt's "minimal" platform with QT_DEBUG_BACKINGSTORE=1 logs every
//    flush of a window's backing store to the screen on stderr, the first one
//    is the window shown;
//  - CPU time used while the window is left alone (offscreen platform), from
//    /proc/<pid>/task/*/schedstat (nanoseconds) and /proc/<pid>/stat (ticks);
//  - peak resident memory (VmHWM of /proc/<pid>/status) at the end of that.
// The first program named is the floor the others are compared with.
//
//   bench_launch [--runs N] [--idle SECONDS] name=executable ...
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name, path;
    std::vector<double> startMs;  // one per run
    double idleCpuPercent = -1, idleCpuPercentTicks = -1;
    long hwmKiB = -1;
};

// A private working and runtime directory per started process, so single-
// instance locks and debug output never meet other runs.
std::string makeScratchDir()
{
    char pattern[] = "/tmp/elcal-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return dir;
}

// Starts path in dir with the extra environment; stderr goes to errFd
// (or /dev/null when -1), stdout to /dev/null.
pid_t start(const std::string& path, const std::string& dir, const std::vector<std::string>& env, int errFd)
{
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(errFd >= 0 ? errFd : null, STDERR_FILENO);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Milliseconds from the start of the process to its first flushed frame,
// or a negative value when none came within the time limit.
double timeToFirstFrame(const std::string& path)
{
    const std::string dir = makeScratchDir();
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const auto begin = Clock::now();
    const pid_t pid = start(path, dir, {"QT_QPA_PLATFORM=minimal:enable_fonts", "QT_DEBUG_BACKINGSTORE=1"}, fds[1]);
    close(fds[1]);
    std::string seen;
    double ms = -1;
    char buffer[4096];
    while (ms < 0) {
        const double waited = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (waited > 20000)
            break;
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, size_t(n));
        if (seen.find("flush()") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    }
    stop(pid);
    close(fds[0]);
    std::filesystem::remove_all(dir);
    return ms;
}

// CPU time of all threads of a process: nanoseconds from schedstat, and
// clock ticks (utime + stime) from stat.
struct CpuSample {
    unsigned long long ns = 0;
    unsigned long long ticks = 0;
};

CpuSample cpuOf(pid_t pid)
{
    CpuSample s;
    const std::string base = "/proc/" + std::to_string(pid);
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (const dirent* e = readdir(tasks)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream in(base + "/task/" + e->d_name + "/schedstat");
            unsigned long long ns = 0;
            if (in >> ns)
                s.ns += ns;
        }
        closedir(tasks);
    }
    std::ifstream statFile(base + "/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        unsigned long long utime = 0, stime = 0;
        // Fields from the third on: utime is the 14th, stime the 15th.
        for (int k = 3; k <= 15 && fields >> field; ++k) {
            if (k == 14)
                utime = std::stoull(field);
            if (k == 15)
                stime = std::stoull(field);
        }
        s.ticks = utime + stime;
    }
    return s;
}

long vmHwmKiB(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// All programs left alone at the same time (offscreen): after a settling
// time, CPU used over idleSeconds and the peak memory at its end.
void measureIdle(std::vector<Program>& programs, double idleSeconds)
{
    struct Running {
        pid_t pid;
        std::string dir;
        CpuSample first;
    };
    std::vector<Running> running;
    for (const Program& p : programs) {
        const std::string dir = makeScratchDir();
        running.push_back({start(p.path, dir, {"QT_QPA_PLATFORM=offscreen"}, -1), dir, {}});
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    for (Running& r : running)
        r.first = cpuOf(r.pid);
    const auto begin = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (size_t i = 0; i < programs.size(); ++i) {
        const CpuSample last = cpuOf(running[i].pid);
        if (waitpid(running[i].pid, nullptr, WNOHANG) == 0) {
            programs[i].idleCpuPercent = 100.0 * double(last.ns - running[i].first.ns) / 1e9 / seconds;
            programs[i].idleCpuPercentTicks = 100.0 * double(last.ticks - running[i].first.ticks) / tick / seconds;
            programs[i].hwmKiB = vmHwmKiB(running[i].pid);
        }
        stop(running[i].pid);
        std::filesystem::remove_all(running[i].dir);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    int runs = 7;
    double idleSeconds = 10;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--idle" && i + 1 < argc) {
            idleSeconds = std::atof(argv[++i]);
        } else if (const auto eq = arg.find('='); eq != std::string::npos) {
            Program p;
            p.name = arg.substr(0, eq);
            p.path = std::filesystem::absolute(arg.substr(eq + 1)).string();
            programs.push_back(p);
        } else {
            std::fprintf(stderr, "usage: bench_launch [--runs N] [--idle SECONDS] name=executable ...\n");
            return 2;
        }
    }
    if (programs.empty()) {
        std::fprintf(stderr, "usage: bench_launch [--runs N] [--idle SECONDS] name=executable ...\n");
        return 2;
    }

    // One start of each first fills the file caches; then the programs take
    // turns so that a slow moment of the machine hits all of them alike.
    for (Program& p : programs)
        timeToFirstFrame(p.path);
    for (int run = 0; run < runs; ++run)
        for (Program& p : programs)
            p.startMs.push_back(timeToFirstFrame(p.path));
    measureIdle(programs, idleSeconds);

    const Program& floor = programs.front();
    const double floorStart = median(floor.startMs);
    const double floorFastest = *std::min_element(floor.startMs.begin(), floor.startMs.end());
    const double floorHwm = double(floor.hwmKiB);
    std::printf("%-18s %24s %17s %11s %6s %19s\n", "program", "start to first frame ms", "ratio (med, min)",
                "VmHWM MiB", "ratio", "CPU alone % core");
    bool failed = false;
    for (const Program& p : programs) {
        const double ms = median(p.startMs);
        const auto [lo, hi] = std::minmax_element(p.startMs.begin(), p.startMs.end());
        if (ms < 0 || *lo < 0 || p.hwmKiB < 0)
            failed = true;
        char range[64], ratios[64];
        std::snprintf(range, sizeof range, "%.1f (%.1f-%.1f)", ms, *lo, *hi);
        std::snprintf(ratios, sizeof ratios, "%.2f  %.2f", ms / floorStart, *lo / floorFastest);
        std::printf("%-18s %24s %17s %11.1f %6.2f %11.3f (%.2f)\n", p.name.c_str(), range, ratios,
                    double(p.hwmKiB) / 1024, double(p.hwmKiB) / floorHwm, p.idleCpuPercent, p.idleCpuPercentTicks);
    }
    std::printf("start: median (min-max) of %d runs, ratios to %s; CPU over %.0f s from schedstat (stat ticks)\n",
                runs, floor.name.c_str(), idleSeconds);
    if (failed) {
        std::fprintf(stderr, "bench_launch: a program did not show its window or exited early\n");
        return 1;
    }
    return 0;
}
