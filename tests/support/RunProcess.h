// Runs the threadline executable in tests and collects its output and exit code.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

struct ProcessResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// `args` is appended to the binary's path as it stands (tests pass fixed, quoted words).
inline ProcessResult RunThreadline(const std::string& args) {
  const std::string command = std::string("'") + THREADLINE_BINARY + "' " + args + " 2>&1";
  ProcessResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer{};
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The executable running beside the test, for tests that act on it while it runs (send
// it a signal). Its stdout and stderr come through one pipe, read as it writes.
class RunningThreadline {
 public:
  // `args` as for RunThreadline.
  explicit RunningThreadline(const std::string& args) {
    int fds[2];
    if (pipe(fds) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      dup2(fds[1], STDOUT_FILENO);
      dup2(fds[1], STDERR_FILENO);
      close(fds[0]);
      close(fds[1]);
      // exec: the shell becomes the game, so the pid is the game's.
      const std::string command = std::string("exec '") + THREADLINE_BINARY + "' " + args;
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    _output = fdopen(fds[0], "r");
  }
  ~RunningThreadline() {
    if (_pid > 0 && !_waited) {
      kill(_pid, SIGKILL);
      Wait();
    }
    if (_output) fclose(_output);
  }
  RunningThreadline(const RunningThreadline&) = delete;
  RunningThreadline& operator=(const RunningThreadline&) = delete;

  // Reads the output until a line holding `text` has come (true) or the output ends.
  bool WaitForLine(std::string_view text) {
    if (!_output) return false;
    std::array<char, 4096> line{};
    while (fgets(line.data(), line.size(), _output)) {
      _seen += line.data();
      if (std::string_view(line.data()).find(text) != std::string_view::npos) return true;
    }
    return false;
  }
  void Signal(int signal) const { kill(_pid, signal); }
  // Reads the rest of the output and waits for the end of the process.
  ProcessResult Wait() {
    ProcessResult r;
    if (_output) {
      std::array<char, 4096> buffer{};
      std::size_t n;
      while ((n = fread(buffer.data(), 1, buffer.size(), _output)) > 0)
        _seen.append(buffer.data(), n);
    }
    int status = 0;
    if (_pid > 0 && !_waited && waitpid(_pid, &status, 0) == _pid) {
      _waited = true;
      _status = status;
    }
    r.exitCode = WIFEXITED(_status) ? WEXITSTATUS(_status) : -1;
    r.output = _seen;
    return r;
  }
  // After Wait: the signal that ended the process, 0 when it exited.
  int TerminatingSignal() const { return WIFSIGNALED(_status) ? WTERMSIG(_status) : 0; }

 private:
  pid_t _pid = -1;
  FILE* _output = nullptr;
  bool _waited = false;
  int _status = 0;
  std::string _seen;
};

}  // namespace testsupport
