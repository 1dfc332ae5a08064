// A hostile guest against a listening copy of tumbo: it links both ports,
// then writes the chat port as fast as the copy takes it while it probes the
// game port with "<version:probe>" every 50 ms and times each answer. Plain
// sockets and threads, so the flood is never held back by an event loop of
// its own.
//
//   chatflood PID CHAT_PORT GAME_PORT [MEGABYTES [MESSAGE]]
//
// PID is the copy's process, whose resident memory is read from /proc. With
// MEGABYTES 0 it only links and probes, as the quiet partner of an unflooded
// copy. With a MESSAGE it floods the game port with that message over and
// over instead, and probes only before and after (the probes would wait
// behind the flood); the copy's own lag probe tells how it kept up. After the flood it writes one chat line "benchend MICROSECONDS#",
// which the copy's link probe reports once its viewer shows it. Prints, one
// a line:
//   before MEDIAN MAX          answer times (ms) before the flood
//   during MEDIAN MAX COUNT    answer times while flooding, and their number
//   flood MB SECONDS
//   after MEDIAN MAX           answer times in the first second after it
//   rss BEFORE PEAK END        the copy's resident memory (kB)
#include "rawpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using RawPeer::connectTo;
using RawPeer::sendAll;
using Clock = std::chrono::steady_clock;

long rssKb(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(1 << 20, '\n');
    }
    return -1;
}

// Counts the answers to the version probe as they arrive on the game port.
class Answers
{
public:
    explicit Answers(int fd)
        : m_reader([this, fd] { read(fd); })
    {
    }
    ~Answers() { m_reader.detach(); }

    long count()
    {
        std::lock_guard lock(m_mutex);
        return m_count;
    }

    // Waits for the answer after `seen`, up to a limit; false when none came.
    bool waitPast(long seen, std::chrono::milliseconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, limit, [&] { return m_count > seen || m_closed; }) && !m_closed;
    }

private:
    void read(int fd)
    {
        static const std::string tag = "<versionunmatch:";
        std::string text;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            text.append(buffer, size_t(got));
            size_t at;
            while ((at = text.find(tag)) != std::string::npos) {
                text.erase(0, at + tag.size());
                std::lock_guard lock(m_mutex);
                ++m_count;
                m_changed.notify_all();
            }
            if (text.size() > tag.size())
                text.erase(0, text.size() - tag.size());
        }
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    long m_count = 0;
    bool m_closed = false;
    std::thread m_reader;
};

// One probe: the answer time in ms, or a negative number when none came.
double probe(int game, Answers &answers)
{
    static const std::string message = "<version:probe>";
    const long seen = answers.count();
    const Clock::time_point sent = Clock::now();
    if (!sendAll(game, message.data(), message.size()))
        return -1;
    if (!answers.waitPast(seen, std::chrono::seconds(30)))
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
}

struct Figures {
    double median = 0;
    double max = 0;
};

Figures figures(std::vector<double> times)
{
    Figures f;
    if (times.empty())
        return f;
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    f.median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    f.max = times.back();
    return f;
}

// Probes every 50 ms while `going` holds, or `rounds` times; a probe that
// gets no answer ends the run.
std::vector<double> probes(int game, Answers &answers, const std::function<bool(int)> &going)
{
    std::vector<double> times;
    for (int k = 0; going(k); ++k) {
        const Clock::time_point start = Clock::now();
        const double ms = probe(game, answers);
        if (ms < 0) {
            std::fprintf(stderr, "the game port gave no answer\n");
            std::exit(1);
        }
        times.push_back(ms);
        std::this_thread::sleep_until(start + std::chrono::milliseconds(50));
    }
    return times;
}

long long wallMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PID CHAT_PORT GAME_PORT [MEGABYTES]\n", argv[0]);
        return 2;
    }
    const int pid = std::atoi(argv[1]);
    const int chat = connectTo(std::atoi(argv[2]));
    const int game = connectTo(std::atoi(argv[3]));
    const double megabytes = argc > 4 ? std::atof(argv[4]) : 24;
    const std::string gameFlood = argc > 5 ? argv[5] : "";
    Answers answers(game);
    // the link settles: both requests accepted, the greetings read
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));

    const Figures before = figures(probes(game, answers, [](int k) { return k < 20; }));
    std::printf("before %.3f %.3f\n", before.median, before.max);
    const long rssBefore = rssKb(pid);
    long rssPeak = rssBefore;

    std::atomic<bool> flooding{megabytes > 0};
    std::atomic<long long> written{0};
    const Clock::time_point floodStart = Clock::now();
    Clock::time_point floodEnd = floodStart;
    std::thread flood([&] {
        // printable text with a line break now and then, as a paste would be
        std::string chunk(64 * 1024, ' ');
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = i % 97 == 96 ? '\n' : char('a' + i % 26);
        if (!gameFlood.empty()) {
            chunk.clear();
            while (chunk.size() < 64 * 1024)
                chunk += gameFlood;
        }
        const int target = gameFlood.empty() ? chat : game;
        const long long goal = static_cast<long long>(megabytes * 1024 * 1024);
        while (written < goal) {
            if (!sendAll(target, chunk.data(), chunk.size())) {
                std::fprintf(stderr, "the flooded port closed during the flood\n");
                std::exit(1);
            }
            written += static_cast<long long>(chunk.size());
        }
        floodEnd = Clock::now();
        const std::string end = "benchend " + std::to_string(wallMicroseconds()) + "#";
        sendAll(chat, end.data(), end.size());
        flooding = false;
    });
    std::thread memory([&] {
        while (flooding) {
            rssPeak = std::max(rssPeak, rssKb(pid));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    std::vector<double> during;
    if (gameFlood.empty())
        during = probes(game, answers, [&](int) { return flooding.load(); });
    else
        while (flooding)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    flood.join();
    memory.join();
    const Figures f = figures(during);
    std::printf("during %.3f %.3f %zu\n", f.median, f.max, during.size());
    const double seconds = std::chrono::duration<double>(floodEnd - floodStart).count();
    std::printf("flood %.1f %.2f\n", double(written) / (1024 * 1024), seconds);

    const Clock::time_point afterStart = Clock::now();
    const Figures after = figures(probes(game, answers, [&](int) { return Clock::now() - afterStart < std::chrono::seconds(1); }));
    std::printf("after %.3f %.3f\n", after.median, after.max);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::printf("rss %ld %ld %ld\n", rssBefore, std::max(rssPeak, rssKb(pid)), rssKb(pid));
    std::fflush(stdout);
    ::close(chat);
    ::close(game);
    return 0;
}
