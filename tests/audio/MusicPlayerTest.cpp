// The audition commands against a recording fake of the player layer.

#include "audio/MusicPlayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using audio::MusicPlayer;

namespace {

// Stands in for the player layer by appending one string per call, in call order; init and play
// report success, and getInfo reports failure after recording "info <path>".
class RecordingLibrary : public audio::PlayerLibrary {
public:
    bool init(int, int, int) override
    {
        calls.push_back("init");
        return true;
    }
    bool getInfo(const std::string& path, int*, int*) override
    {
        calls.push_back("info " + path);
        return false;
    }
    bool play(const std::string& path) override
    {
        calls.push_back("play " + path);
        return true;
    }
    void stop() override { calls.push_back("stop"); }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }

    // Tests clear this after their setup commands, so only the calls made by the command under
    // test are compared.
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// Two music files on disk, "first.mp3" and "second.wav", in a folder of their own.
class MusicFiles : public testing::Test {
protected:
    // Both files get a few bytes so they exist on disk, because Play on a path that is gone makes
    // no library call at all.
    MusicFiles()
    {
        first = (folder_ / "first.mp3").string();
        second = (folder_ / "second.wav").string();
        std::ofstream(first) << "ID3";
        std::ofstream(second) << "RIFF";
    }
    testing_helpers::TempDir dir_;
    // This is built from dir_, so dir_ must stay declared above it: members are initialized in
    // declaration order.
    std::filesystem::path folder_ = dir_.path();
    std::string first; // first.mp3
    std::string second; // second.wav
};

// The player's Playing and Paused flags as one value, so a whole state can be compared in one
// expectation.
struct Flags {
    bool playing;
    bool paused;
    bool operator==(const Flags&) const = default;
};

// Lets gtest print a Flags value when an expectation fails, for example "(Playing 1, Paused 0)".
std::ostream& operator<<(std::ostream& out, const Flags& f)
{
    return out << "(Playing " << f.playing << ", Paused " << f.paused << ")";
}

Flags flagsOf(const MusicPlayer& player)
{
    return {player.Playing(), player.Paused()};
}

enum class Command { Play, Pause, Stop };

// One row of the state table: the state reached from a fresh player by `setup` (with
// first.mp3 selected), then one command with second.wav selected.
struct Transition {
    const char* name;
    std::vector<Command> setup;
    Command command;
    Calls calls; // "play" stands for playing second.wav
    Flags after;
    // The StripText expected after the command; "" means no file name is shown.
    const char* strip;
};

std::ostream& operator<<(std::ostream& out, const Transition& t)
{
    return out << t.name;
}

class StateTable : public MusicFiles, public testing::WithParamInterface<Transition> {
protected:
    // Pause and Stop ignore selected, so only a Play command depends on which file is passed.
    void apply(MusicPlayer& player, Command command, const std::string& selected)
    {
        switch (command) {
        case Command::Play:
            player.Play(selected);
            break;
        case Command::Pause:
            player.Pause();
            break;
        case Command::Stop:
            player.Stop();
            break;
        }
    }
};

// The setup commands run with first.mp3 selected and their calls are cleared, so a row lists only
// the calls of its one command; a row's "play" is widened to "play <second>" before comparing.
TEST_P(StateTable, CommandCallsTheLibraryAndMovesTheFlags)
{
    const Transition& t = GetParam();
    RecordingLibrary library;
    MusicPlayer player(library);
    for (Command c : t.setup)
        apply(player, c, first);
    library.calls.clear();

    apply(player, t.command, second);

    Calls expected = t.calls;
    for (std::string& call : expected)
        if (call == "play")
            call = "play " + second;
    EXPECT_EQ(library.calls, expected);
    EXPECT_EQ(flagsOf(player), t.after);
    EXPECT_EQ(player.StripText(), t.strip);
}

using C = Command;
const std::vector<C> idle{};
const std::vector<C> playing{C::Play};
const std::vector<C> paused{C::Play, C::Pause};
// A Pause with nothing playing still sets Paused, as the PausedIdle rows show, which makes this a
// state of its own.
const std::vector<C> pausedIdle{C::Pause};

// Read PausedPlay: after Play(first) and Pause, Play(second) calls only "resume" and the strip
// stays "first.mp3", so a paused player continues its file instead of starting the selected one.
// Each row's name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Rows, StateTable,
    testing::Values(
        Transition{"IdlePlay", idle, C::Play, {"stop", "play"}, {true, false}, "second.wav"},
        Transition{"IdlePause", idle, C::Pause, {"pause"}, {false, true}, ""},
        Transition{"IdleStop", idle, C::Stop, {"stop"}, {false, false}, ""},
        Transition{"PlayingPlay", playing, C::Play, {"stop", "play"}, {true, false}, "second.wav"},
        Transition{"PlayingPause", playing, C::Pause, {"pause"}, {true, true}, "first.mp3"},
        Transition{"PlayingStop", playing, C::Stop, {"stop"}, {false, false}, "first.mp3"},
        Transition{"PausedPlay", paused, C::Play, {"resume"}, {true, false}, "first.mp3"},
        Transition{"PausedPause", paused, C::Pause, {"pause"}, {true, true}, "first.mp3"},
        Transition{"PausedStop", paused, C::Stop, {"stop"}, {false, false}, "first.mp3"},
        Transition{"PausedIdlePlay", pausedIdle, C::Play, {"resume"}, {true, false}, ""},
        Transition{"PausedIdlePause", pausedIdle, C::Pause, {"pause"}, {false, true}, ""},
        Transition{"PausedIdleStop", pausedIdle, C::Stop, {"stop"}, {false, false}, ""}),
    [](const testing::TestParamInfo<Transition>& p) { return std::string(p.param.name); });

class MusicPlayerCases : public MusicFiles { };

// Each setup holds only Play and Pause, so the ternary covers every command used. Neither an empty
// selection nor a missing file may touch the library, the flags or the strip.
TEST_F(MusicPlayerCases, PlayWithNothingSelectedOrAFileGoneDoesNothing)
{
    const std::string gone = (folder_ / "gone.mp3").string();
    for (const auto& setup : {idle, playing, paused, pausedIdle}) {
        RecordingLibrary library;
        MusicPlayer player(library);
        for (Command c : setup)
            c == C::Play ? player.Play(first) : player.Pause();
        const Flags before = flagsOf(player);
        const std::string stripBefore = player.StripText();
        library.calls.clear();

        player.Play(std::nullopt);
        player.Play(gone);

        EXPECT_EQ(library.calls, Calls{});
        EXPECT_EQ(flagsOf(player), before);
        EXPECT_EQ(player.StripText(), stripBefore);
    }
}

TEST_F(MusicPlayerCases, PauseSelectAnotherPlayResumesTheFirst)
{
    RecordingLibrary library;
    MusicPlayer player(library);
    player.Play(first);
    player.Pause();
    player.RowClick(second);
    player.Play(second);
    // Play(first) gives stop and play, Pause gives pause, RowClick(second) calls nothing, and the
    // later Play(second) only resumes.
    EXPECT_EQ(library.calls, (Calls{"stop", "play " + first, "pause", "resume"}));
    EXPECT_EQ(player.StripText(), "first.mp3");
    EXPECT_EQ(flagsOf(player), (Flags{true, false}));
}

TEST_F(MusicPlayerCases, StripFollowsRowClicksOnlyWhilePlayingIsClear)
{
    RecordingLibrary library;
    MusicPlayer player(library);
    player.RowClick(first);
    EXPECT_EQ(player.StripText(), "first.mp3");
    player.RowClick(std::nullopt);
    EXPECT_EQ(player.StripText(), "first.mp3");

    player.Play(first);
    // While Playing is set, a row click leaves the strip on the playing file; after Stop it
    // follows clicks again.
    player.RowClick(second); // the file may have ended by itself: Playing is still set
    EXPECT_EQ(player.StripText(), "first.mp3");

    player.Stop();
    player.RowClick(second);
    EXPECT_EQ(player.StripText(), "second.wav");

    player.Pause(); // paused without playing: the strip follows again
    player.RowClick(first);
    EXPECT_EQ(player.StripText(), "first.mp3");
    EXPECT_EQ(library.calls, (Calls{"stop", "play " + first, "stop", "pause"}));
}

TEST_F(MusicPlayerCases, StripNamesTheFileWithoutItsFolder)
{
    const std::filesystem::path nested = folder_ / "专辑 2024" / "歌 1.mp3";
    std::filesystem::create_directories(nested.parent_path());
    std::ofstream(nested) << "ID3";
    RecordingLibrary library;
    MusicPlayer player(library);
    player.Play(nested.string());
    // Only the last path component is shown, with non-ASCII characters and spaces kept as they
    // are.
    EXPECT_EQ(player.StripText(), "歌 1.mp3");
    EXPECT_EQ(library.calls, (Calls{"stop", "play " + nested.string()}));
}

} // namespace
