// Loads a real elcal-notepad over its socket and measures it from outside
// (/proc/<pid>), without any change in the editor:
//  - "frames N": N connections that each send all but the last byte of
//    the largest frame and then wait; the editor's resident memory before
//    and after, and how many of the connections it still holds open;
//  - "replies N": a document of about 1 MiB, then N requests for all of
//    it on one connection that reads none of the replies; the editor's
//    resident memory before and after;
//  - "line": one typed string of COUNT lines (one unless told) of LENGTH
//    characters (the largest payload unless told), refused or not; the
//    resident and peak memory, and the CPU the editor uses while it is left
//    alone before and after.
// The editor runs in a scratch runtime and state directory of its own, on
// the platform QT_QPA_PLATFORM names (offscreen unless set).
//
//   bench_editor_load EDITOR frames N | replies N | line [LENGTH [IDLE_SECONDS [COUNT]]]
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t largestPayload = 4 * 1024 * 1024;

std::string makeScratchDir()
{
    char pattern[] = "/tmp/elcal-editor-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return dir;
}

pid_t startEditor(const std::string& path, const std::string& dir)
{
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::exit(1);
    }
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
        setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int connectTo(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        close(fd);
    return -1;
}

bool sendAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// One reply frame "WORD LENGTH\n..." read whole; empty when none came.
std::string reply(int fd, int timeoutMs)
{
    std::string got;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const std::size_t newline = got.find('\n');
        if (newline != std::string::npos) {
            const std::size_t space = got.find(' ');
            const std::size_t length = std::strtoul(got.c_str() + space + 1, nullptr, 10);
            if (got.size() >= newline + 1 + length)
                return got.substr(0, space) + ' ' + got.substr(newline + 1, length);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || poll(&p, 1, int(left)) <= 0)
            return {};
        char buffer[65536];
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        got.append(buffer, std::size_t(n));
    }
}

std::string frame(const std::string& word, const std::string& payload)
{
    return word + ' ' + std::to_string(payload.size()) + '\n' + payload;
}

long statusKiB(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

// CPU time of all threads of a process in nanoseconds (schedstat).
unsigned long long cpuNs(pid_t pid)
{
    unsigned long long total = 0;
    const std::string base = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* tasks = opendir(base.c_str())) {
        while (const dirent* e = readdir(tasks)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream in(base + "/" + e->d_name + "/schedstat");
            unsigned long long ns = 0;
            if (in >> ns)
                total += ns;
        }
        closedir(tasks);
    }
    return total;
}

// The share of one core the process uses over the next `seconds`.
double idleShare(pid_t pid, double seconds)
{
    const unsigned long long first = cpuNs(pid);
    const auto begin = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    return double(cpuNs(pid) - first) / 1e9 / elapsed;
}

// Whether the editor has closed its end of the connection.
bool closedByPeer(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0)
        return false;
    char byte;
    return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0 || (p.revents & (POLLHUP | POLLERR));
}

double mib(long kib) { return kib / 1024.0; }

}  // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc > 2 ? argv[2] : "";
    if (argc < 3 || ((mode == "frames" || mode == "replies") && argc < 4)) {
        std::fprintf(stderr, "usage: %s EDITOR frames N | replies N | line [LENGTH [IDLE_SECONDS [COUNT]]]\n", argv[0]);
        return 2;
    }
    const std::string dir = makeScratchDir();
    const pid_t pid = startEditor(argv[1], dir);
    const std::string socketPath = dir + "/elcal-notepad/" + std::to_string(pid);
    int control = -1;
    for (int i = 0; i < 500 && control < 0; ++i) {
        control = connectTo(socketPath);
        if (control < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (control < 0 || !sendAll(control, frame("DOCUMENT", {})) || reply(control, 5000).rfind("OK ", 0) != 0) {
        std::fprintf(stderr, "the editor did not answer\n");
        stop(pid);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = statusKiB(pid, "VmRSS:");
    int status = 0;

    if (mode == "frames") {
        const int count = std::atoi(argv[3]);
        const std::string partial =
            "KEYS " + std::to_string(largestPayload) + '\n' + std::string(largestPayload - 1, 'x');
        std::vector<int> peers;
        for (int i = 0; i < count; ++i) {
            const int fd = connectTo(socketPath);
            if (fd < 0 || !sendAll(fd, partial)) {
                std::fprintf(stderr, "connection %d failed\n", i + 1);
                if (fd >= 0)
                    close(fd);
                continue;
            }
            peers.push_back(fd);
        }
        // The editor has read what was sent once it answers a request again.
        sendAll(control, frame("TITLE", {}));
        const bool answers = reply(control, 60000).rfind("OK ", 0) == 0;
        std::this_thread::sleep_for(std::chrono::seconds(1));
        int open = 0;
        for (const int fd : peers)
            open += closedByPeer(fd) ? 0 : 1;
        std::printf("%d connections of a %zu-byte frame but its last byte: resident %.1f MiB before, %.1f MiB "
                    "after (peak %.1f MiB); %d of them still open; %s\n",
                    count, largestPayload, mib(before), mib(statusKiB(pid, "VmRSS:")), mib(statusKiB(pid, "VmHWM:")),
                    open, answers ? "answers" : "DOES NOT ANSWER");
        for (const int fd : peers)
            close(fd);
        status = answers ? 0 : 1;
    } else if (mode == "replies") {
        const int count = std::atoi(argv[3]);
        sendAll(control, frame("DOCUMENT", {}));
        const std::string document = reply(control, 5000).substr(3);
        sendAll(control, frame("ACTIVATE", document));
        reply(control, 5000);
        std::string lines;
        for (int i = 0; i < 16384; ++i)
            lines += std::string(63, 'x') + "{ENTER}";
        sendAll(control, frame("KEYS", lines));
        const bool typed = reply(control, 60000).rfind("OK", 0) == 0;
        const long typedKiB = statusKiB(pid, "VmRSS:");
        const int greedy = connectTo(socketPath);
        std::string requests;
        for (int i = 0; i < count; ++i)
            requests += frame("TEXT", {});
        sendAll(greedy, requests);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        sendAll(control, frame("TITLE", {}));
        const bool answers = reply(control, 60000).rfind("OK ", 0) == 0;
        std::printf("%d requests for a document of 1 MiB, no reply read: resident %.1f MiB with the document, %.1f "
                    "MiB after (peak %.1f MiB); %s\n",
                    count, mib(typedKiB), mib(statusKiB(pid, "VmRSS:")), mib(statusKiB(pid, "VmHWM:")),
                    typed && answers ? "answers" : "DOES NOT ANSWER");
        close(greedy);
        status = typed && answers ? 0 : 1;
    } else {
        const std::size_t length = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : largestPayload;
        const double idleSeconds = argc > 4 ? std::atof(argv[4]) : 10;
        const int count = argc > 5 ? std::atoi(argv[5]) : 1;
        std::string keys;
        for (int i = 0; i < count; ++i)
            keys += (i ? "{ENTER}" : "") + std::string(length, 'x');
        sendAll(control, frame("DOCUMENT", {}));
        const std::string document = reply(control, 5000).substr(3);
        sendAll(control, frame("ACTIVATE", document));
        const std::string activated = reply(control, 5000);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double idleBefore = idleShare(pid, idleSeconds);
        const auto begin = Clock::now();
        sendAll(control, frame("KEYS", keys));
        const std::string typed = reply(control, 120000);
        const double typeMs = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        const double idleAfter = idleShare(pid, idleSeconds);
        std::printf("%d line(s) of %zu characters: %s in %.0f ms; resident %.1f MiB before, %.1f MiB after (peak "
                    "%.1f MiB); CPU left alone for %.0f s: %.2f %% of one core before, %.2f %% after\n",
                    count, length, typed.empty() ? "no reply" : typed.substr(0, 80).c_str(), typeMs, mib(before),
                    mib(statusKiB(pid, "VmRSS:")), mib(statusKiB(pid, "VmHWM:")), idleSeconds, 100 * idleBefore,
                    100 * idleAfter);
        if (activated.rfind("OK", 0) != 0 || typed.empty())
            status = 1;
    }
    close(control);
    stop(pid);
    std::filesystem::remove_all(dir);
    return status;
}
