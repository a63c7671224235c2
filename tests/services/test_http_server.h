// A tiny HTTP server for the cloud tests: loopback only, one connection at a time, answers from
// a handler, records what it was sent, and stops by itself after `lifetime` or when destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Lets a test script HTTP answers and inspect what the client sent. The constructor binds a port
// and starts one thread, which accepts a connection, reads a request, records it, asks the handler
// for an answer, waits out any delay and replies. The record is shared with the test's thread
// under a mutex, and an atomic flag asks the server thread to stop. Check ok() before using an
// address, since a failed bind leaves no server running.
struct HttpAnswer {
  int status = 200;
  std::string body;
  std::string extraHeaders;  // "Name: value\r\n" lines
  int delayMs = 0;           // before answering
};

struct HttpSeen {
  std::string method;
  std::string path;
  std::string body;
};

class TestHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpSeen&)>;
  static constexpr int kMaxConnections = 64;

  explicit TestHttpServer(Handler handler, std::chrono::seconds lifetime = std::chrono::seconds(30))
      : handler_(std::move(handler)), deadline_(std::chrono::steady_clock::now() + lifetime) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname reads the choice back for Url.
    addr.sin_port = 0;
    // On failure port_ stays 0 and no thread is started, which is what ok() reports.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd_, 8) != 0)
      return;
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TestHttpServer() {
    // The thread must have ended before the socket is closed, because it polls fd_ until it sees
    // the flag.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }

  bool ok() const { return port_ != 0; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<HttpSeen> seen() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  bool Stopping() const { return stop_ || std::chrono::steady_clock::now() > deadline_; }

  void Serve() {
    for (int served = 0; served < kMaxConnections && !Stopping();) {
      pollfd p{fd_, POLLIN, 0};
      // Waits at most 50 ms at a time, so a stop request or the deadline is noticed even when
      // nobody connects.
      if (poll(&p, 1, 50) <= 0) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      ++served;
      Handle(client);
      close(client);
    }
  }

  // Reads one request (headers, then Content-Length bytes of body), within a second.
  bool Read(int client, HttpSeen& req) {
    std::string data;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    size_t headerEnd = std::string::npos, need = 0;
    char buf[4096];
    while (std::chrono::steady_clock::now() < until && !Stopping()) {
      pollfd p{client, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      ssize_t n = recv(client, buf, sizeof buf, 0);
      if (n <= 0) return false;
      data.append(buf, static_cast<size_t>(n));
      if (headerEnd == std::string::npos &&
          (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
        std::string head = data.substr(0, headerEnd);
        req.method = head.substr(0, head.find(' '));
        size_t s = head.find(' ') + 1;
        req.path = head.substr(s, head.find(' ', s) - s);
        // Without either spelling `need` stays 0 and the request is complete at the end of its
        // headers, as for a GET.
        for (const char* name : {"Content-Length: ", "content-length: "})
          if (size_t at = head.find(name); at != std::string::npos)
            need = std::stoul(head.substr(at + std::char_traits<char>::length(name)));
      }
      // The 4 is the length of the blank-line marker. With 100 bytes before it and a
      // Content-Length of 20, the request is complete at 124 bytes.
      if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) {
        req.body = data.substr(headerEnd + 4, need);
        return true;
      }
    }
    return false;
  }

  void Handle(int client) {
    HttpSeen req;
    if (!Read(client, req)) return;
    {
      // Recorded before the handler and the delay, so a test can see that a request has arrived
      // while its answer is still held back.
      std::lock_guard lock(mutex_);
      seen_.push_back(req);
    }
    HttpAnswer a = handler_(req);
    // Sleeping in 10 ms slices lets the destructor cut a long delay short.
    for (int waited = 0; waited < a.delayMs && !Stopping(); waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string out = "HTTP/1.1 " + std::to_string(a.status) +
                      " X\r\nContent-Type: application/json\r\n" + a.extraHeaders +
                      "Content-Length: " + std::to_string(a.body.size()) +
                      "\r\nConnection: close\r\n\r\n" + a.body;
    // A client that timed out or cancelled may have closed the connection; MSG_NOSIGNAL turns that
    // into an error return rather than a SIGPIPE that would end the test process.
    send(client, out.data(), out.size(), MSG_NOSIGNAL);
  }

  Handler handler_;
  std::chrono::steady_clock::time_point deadline_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  // Mutable so that the const seen() can lock it.
  mutable std::mutex mutex_;
  std::vector<HttpSeen> seen_;
};

}  // namespace test
