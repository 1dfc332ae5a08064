// A raw guest against a listening copy of tumbo: it links both ports, sends
// on the game port in one write COUNT messages "<versionunmatch:NNNNNN-" and
// forty "x" and ">" (64 bytes each), then "<end>", and at once closes both
// sockets (or only one of them). The copy's link probe reports what its
// viewer showed of the burst.
//
//   burstclose CHAT_PORT GAME_PORT COUNT [read|unread] [both|chat|game]
//   burstclose plain COUNT [read|unread] [both|chat|game]
//
// The second form runs the same guest against a bare receiver of its own
// instead of a copy, and prints what TCP delivered to it.
// Prints what the kernel still held of the burst when the game socket was
// closed, then "sent COUNT".
// "read" (the default) takes what the copy sent before the burst, so that
// each close is a plain one; with "unread" the copy's greetings stay unread,
// and the kernel answers the close with a reset, as it does for a socket
// closed with data unread.
#include "rawpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

namespace {

using RawPeer::connectTo;

// Reads what arrives until `tag` was seen, or for at most two seconds.
bool readUntil(int fd, const std::string &tag)
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        text.append(buffer, size_t(got));
        if (text.find(tag) != std::string::npos)
            return true;
    }
    return false;
}

// Takes whatever has arrived by now, without waiting.
void readWhatIsThere(int fd)
{
    char buffer[4096];
    while (::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
}

// The guest's part: links, sends the burst, closes.
int guest(int chatPort, int gamePort, int count, bool read, const std::string &close)
{
    const int chat = connectTo(chatPort);
    const int game = connectTo(gamePort);
    // the copy's greetings end with its colour; its link probe sees the
    // link up meanwhile
    if (read && !readUntil(game, "<color:"))
        std::fprintf(stderr, "no greeting\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    std::string burst;
    char number[16];
    for (int k = 0; k < count; ++k) {
        std::snprintf(number, sizeof number, "%06d", k);
        burst += "<versionunmatch:" + std::string(number) + '-' + std::string(40, 'x') + '>';
    }
    burst += "<end>";
    // one write: the call returns once all of it is in the kernel
    if (!RawPeer::sendAll(game, burst.data(), burst.size())) {
        std::perror("send");
        return 1;
    }
    if (read) {
        readWhatIsThere(chat);
        readWhatIsThere(game);
    }
    // What the kernel still holds of the burst, not yet taken by the copy's
    // end: closed with the greetings unread, the socket is reset at once and
    // the kernel throws this away.
    int unsent = 0;
    int unread = 0;
    ::ioctl(game, SIOCOUTQ, &unsent);
    ::ioctl(game, FIONREAD, &unread);
    std::printf("at close: %d bytes not acknowledged, %d bytes unread\n", unsent, unread);
    std::fflush(stdout);
    if (close == "both" || close == "chat")
        ::close(chat);
    if (close == "both" || close == "game")
        ::close(game);
    // the other socket, if left open, goes when the copy closes the link
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("sent %d\n", count);
    return 0;
}

int listenAnywhere(int *port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(fd, 1) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) != 0) {
        std::perror("listen");
        std::exit(1);
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// The yardstick: the same guest against a bare receiver, no program of ours,
// that greets as a copy does and reads nothing until the guest has closed.
// What it then receives is all that TCP delivered.
int plain(int count, bool read, const std::string &close)
{
    int chatPort = 0;
    int gamePort = 0;
    const int chatListener = listenAnywhere(&chatPort);
    const int gameListener = listenAnywhere(&gamePort);
    std::thread peer([=] { guest(chatPort, gamePort, count, read, close); });
    const int chat = ::accept(chatListener, nullptr, nullptr);
    const int game = ::accept(gameListener, nullptr, nullptr);
    const std::string greeting = "<version:Tumbo Version 2.0><color:255>";
    (void)::send(game, greeting.data(), greeting.size(), MSG_NOSIGNAL);
    peer.join();
    std::string received;
    char buffer[65536];
    ssize_t got;
    while ((got = ::recv(game, buffer, sizeof buffer, 0)) > 0)
        received.append(buffer, size_t(got));
    int messages = 0;
    for (size_t at = 0; (at = received.find("<versionunmatch:", at)) != std::string::npos; ++at)
        ++messages;
    const bool end = received.size() >= 5 && received.compare(received.size() - 5, 5, "<end>") == 0;
    std::printf("plain receiver: %zu bytes, %d messages, %s, closed by %s\n", received.size(), messages,
                end ? "farewell last" : "no farewell", got < 0 ? std::strerror(errno) : "the end of the stream");
    ::close(chat);
    ::close(game);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "plain") == 0) {
        const bool read = argc < 4 || std::strcmp(argv[3], "unread") != 0;
        return plain(std::atoi(argv[2]), read, argc < 5 ? "both" : argv[4]);
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: %s CHAT_PORT GAME_PORT COUNT [read|unread] [both|chat|game]\n"
                     "       %s plain COUNT [read|unread] [both|chat|game]\n",
                     argv[0], argv[0]);
        return 2;
    }
    return guest(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                 argc < 5 || std::strcmp(argv[4], "unread") != 0, argc < 6 ? "both" : argv[5]);
}
