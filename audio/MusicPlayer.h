#pragma once

#include "PlayerLibrary.h"

#include <optional>
#include <string>

namespace audio {

// The audition of the music page: the three player buttons and the row-click notice of the
// music list, the two flags Playing and Paused and the now-playing strip's text. The window
// passes the music list's selected entry's path, or nothing when no entry is selected, and
// shows StripText() after each call.
//
// The player layer is never asked whether a file has ended, so Playing stays set until Stop.
class MusicPlayer {
public:
    explicit MusicPlayer(PlayerLibrary& library = PvMp3Library());

    // btnPlay. With nothing selected or a selected file that is not on disk, nothing happens.
    // Otherwise Playing is set and: when paused, the halted file goes on (the selection and
    // the strip are left alone); else the strip names the selected file and it is played from
    // its beginning, after stopping whatever plays.
    void Play(const std::optional<std::string>& selectedPath);

    // btnPause: halts the library and sets Paused, whatever the state.
    void Pause();

    // btnStop: stops the library and clears both flags; the strip keeps its text.
    void Stop();

    // A click in the music list: the strip names the selected file unless Playing is set.
    void RowClick(const std::optional<std::string>& selectedPath);

    bool Playing() const { return m_playing; }
    bool Paused() const { return m_paused; }
    const std::string& StripText() const { return m_stripText; }

private:
    PlayerLibrary& m_library;
    bool m_playing = false;
    bool m_paused = false;
    std::string m_stripText;
};

} // namespace audio
