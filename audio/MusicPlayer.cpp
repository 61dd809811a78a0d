/*
 * Drives the player layer through PlayerLibrary and keeps the two flags and the strip text in step
 * with each button; Play, given a selection that is on disk, resumes when Paused is set and
 * otherwise plays the selection from its beginning.
 */
#include "MusicPlayer.h"

#include <filesystem>

namespace audio {

namespace {

// The strip shows the file name without its folder.
std::string fileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// A failed check, such as a folder without permission, counts as not on disk through the
// error_code instead of throwing.
bool onDisk(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

} // namespace

MusicPlayer::MusicPlayer(PlayerLibrary& library)
    : m_library(library)
{
}

void MusicPlayer::Play(const std::optional<std::string>& selectedPath)
{
    if (!selectedPath || !onDisk(*selectedPath))
        return;
    m_playing = true;
    if (m_paused) {
        m_library.resume();
        m_paused = false;
        return;
    }
    m_stripText = fileName(*selectedPath);
    m_library.stop();
    m_library.play(*selectedPath);
}

void MusicPlayer::Pause()
{
    m_library.pause();
    m_paused = true;
}

void MusicPlayer::Stop()
{
    m_library.stop();
    m_paused = false;
    m_playing = false;
}

void MusicPlayer::RowClick(const std::optional<std::string>& selectedPath)
{
    if (selectedPath && !m_playing)
        m_stripText = fileName(*selectedPath);
}

} // namespace audio
