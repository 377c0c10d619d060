// Runs the threadline executable in tests and collects its output and exit code.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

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

}  // namespace testsupport
