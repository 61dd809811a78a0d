/*
 * Helpers for the external tests: running shell commands and gathering their output, quoting for
 * the shell, filtering lines, and writing or reading whole files, among them a 16-bit PCM WAV tone
 * whose header can claim a length other than its data.
 */
#include "TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace testsupport {

namespace fs = std::filesystem;

CommandResult runCommand(const std::string& commandLine)
{
    CommandResult result;
    // Standard error goes into the same pipe, so output holds both streams.
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + commandLine);
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, got);
    const int status = pclose(pipe);
    // A command ended by a signal reports -1 instead of an exit status.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

bool toolAvailable(const std::string& name)
{
    return runCommand("command -v " + shellQuote(name)).exitCode == 0;
}

std::string shellQuote(const std::string& text)
{
    // Each quote becomes '\'' (close, escaped quote, reopen), so it's turns into 'it'\''s'.
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::vector<std::string> linesContaining(const std::string& text,
                                         const std::vector<std::string>& words)
{
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        for (const auto& word : words)
            if (line.find(word) != std::string::npos) {
                found.push_back(line);
                // The break keeps a line holding several of the words from being added twice.
                break;
            }
    return found;
}

namespace {

void putLe(std::string& out, uint32_t value, int bytes)
{
    // Lowest byte first: 0x1234 over 2 bytes gives 0x34, then 0x12.
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

} // namespace

void writeToneWav(const std::string& path, int sampleRate, int channels, double silentSeconds,
                  double toneSeconds, double frequency, double claimSeconds)
{
    const auto silent = static_cast<int64_t>(silentSeconds * sampleRate);
    const auto total = silent + static_cast<int64_t>(toneSeconds * sampleRate);
    std::string samples;
    for (int64_t i = 0; i < total; ++i) {
        // Amplitude 0.5 peaks near 16384 of 32767; each channel gets the same sample.
        const double value
            = i < silent ? 0.0 : 0.5 * std::sin(2 * M_PI * frequency * double(i) / sampleRate);
        const auto pcm = static_cast<int16_t>(std::lround(value * 32767));
        for (int c = 0; c < channels; ++c)
            putLe(samples, static_cast<uint16_t>(pcm), 2);
    }
    // With a claim of 2 s at 44100 Hz stereo the header says 352800 bytes whatever samples holds;
    // 36 + dataBytes is the RIFF size counted after its own 8 bytes.
    const uint32_t dataBytes = claimSeconds > 0
        ? static_cast<uint32_t>(claimSeconds * sampleRate) * channels * 2
        : static_cast<uint32_t>(samples.size());
    std::string file = "RIFF";
    putLe(file, 36 + dataBytes, 4);
    file += "WAVEfmt ";
    putLe(file, 16, 4);
    putLe(file, 1, 2); // PCM
    putLe(file, static_cast<uint32_t>(channels), 2);
    putLe(file, static_cast<uint32_t>(sampleRate), 4);
    putLe(file, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    putLe(file, static_cast<uint32_t>(channels * 2), 2);
    putLe(file, 16, 2);
    file += "data";
    putLe(file, dataBytes, 4);
    writeFile(path, file + samples);
}

void writeFile(const std::string& path, const std::string& contents)
{
    std::ofstream out(path, std::ios::binary);
    out << contents;
    // Checked after writing, so a failed open and a failed write both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

} // namespace testsupport
