// The game as a separate process, the way a player starts it: its arguments, a pipe to its
// standard input (console scripts), and its standard output and error read back.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace game_test {

class GameProcess {
 public:
  // Starts ENCORE_BINARY with `args`; `extraEnv` entries ("NAME=value") come on top of ours.
  GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> argv{ENCORE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> cenv;
    for (std::string& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  ~GameProcess() {
    Kill();
    CloseInput();
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  void Send(const std::string& text) {
    for (size_t done = 0; in_ >= 0 && done < text.size();) {
      const ssize_t n = write(in_, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  void CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
  }
  // Standard output read so far (ReadFor / Wait add to it).
  const std::string& out() const { return outText_; }
  const std::string& err() const { return errText_; }

  // Reads what the game prints until `done(out())` holds or the time is up.
  template <class Done>
  bool ReadUntil(Done done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done(outText_)) {
      if (std::chrono::steady_clock::now() >= deadline || !Pump(50)) return done(outText_);
    }
    return true;
  }
  void ReadFor(std::chrono::milliseconds span) {
    ReadUntil([](const std::string&) { return false; }, span);
  }
  // SIGKILL, at once; what was printed before it stays in out().
  void Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Reap();
    for (int i = 0; i < 1000 && Pump(0);) ++i;  // the lines already in the pipes
  }
  // The exit code once the game ends by itself (-1 when it had to be killed after `limit`).
  int Wait(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (pid_ > 0) {
      int status = 0;
      const pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        pid_ = -1;
        while (Pump(0)) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        Kill();
        return -1;
      }
      Pump(20);
    }
    return -1;
  }

 private:
  // One poll of both pipes; false once both have closed.
  bool Pump(int timeoutMs) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (out_ < 0 && err_ < 0) return false;
    if (poll(fds, 2, timeoutMs) <= 0) return true;
    int* ends[2] = {&out_, &err_};
    std::string* texts[2] = {&outText_, &errText_};
    for (int k = 0; k < 2; ++k) {
      if (*ends[k] < 0 || !(fds[k].revents & (POLLIN | POLLHUP))) continue;
      char buffer[4096];
      const ssize_t n = read(*ends[k], buffer, sizeof buffer);
      if (n > 0) {
        texts[k]->append(buffer, static_cast<size_t>(n));
      } else {
        close(*ends[k]);
        *ends[k] = -1;
      }
    }
    return out_ >= 0 || err_ >= 0;
  }
  void Reap() {
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string outText_, errText_;
};

}  // namespace game_test
