#pragma once

#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using testing_helpers::TempDir;

struct CommandResult {
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// Runs a shell command line and gathers what it prints.
CommandResult runCommand(const std::string& commandLine);
bool toolAvailable(const std::string& name);
std::string shellQuote(const std::string& text);

// Lines of text that contain any of the words.
std::vector<std::string> linesContaining(const std::string& text,
                                         const std::vector<std::string>& words);

// A 16-bit PCM WAV file: silence for silentSeconds, then a tone of toneSeconds.
// claimSeconds > 0 makes the header claim that length whatever the data holds (a truncated
// file).
void writeToneWav(const std::string& path, int sampleRate, int channels, double silentSeconds,
                  double toneSeconds, double frequency = 440.0, double claimSeconds = 0.0);

void writeFile(const std::string& path, const std::string& contents);
std::string readFile(const std::string& path);

} // namespace testsupport
