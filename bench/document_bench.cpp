// Saving and opening large projects (10000 photos and 1000 music files), adding 10000
// photos in one command, and reading 100 MB project files.

#include "document/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

fs::path benchFolder()
{
    // Made once per process on first use, named with the process id so that runs side by side do
    // not share files; main removes it after all benchmarks.
    static const fs::path folder = [] {
        fs::path p
            = fs::temp_directory_path() / ("veltrano-document-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

std::vector<std::string> photoPaths(int count)
{
    std::vector<std::string> paths;
    // Distinct paths with non-ASCII characters and spaces, so that saving and opening handle text
    // that is not plain ASCII.
    for (int i = 0; i < count; ++i)
        paths.push_back("/home/lin/照片/2004 夏天/海边 第" + std::to_string(i) + "张.jpg");
    return paths;
}

document::PhotoList largePhotoList()
{
    std::vector<document::PhotoEntry> entries;
    for (const std::string& path : photoPaths(10000))
        entries.push_back({path, "1024 x 768 像素", "JPG", "90", 2});
    document::PhotoList list;
    list.ReplaceEntries(std::move(entries));
    return list;
}

document::MusicList largeMusicList()
{
    std::vector<document::MusicEntry> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back(
            {"/home/lin/音乐/歌曲 " + std::to_string(i) + ".mp3", "MP3", "3.52MB", "00:03:41"});
    document::MusicList list;
    list.ReplaceEntries(std::move(entries));
    return list;
}

void BM_SaveProject_10000Photos_1000Music(benchmark::State& state)
{
    const document::PhotoList photos = largePhotoList();
    const document::MusicList music = largeMusicList();
    const std::string path = (benchFolder() / "large.vlt").string();
    document::SaveProject(path, photos, music); // each save below replaces a file of this size
    for (auto _ : state)
        document::SaveProject(path, photos, music);
    // Bytes per second from the size the last save left, which each iteration wrote again.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(path)));
}
BENCHMARK(BM_SaveProject_10000Photos_1000Music)->Unit(benchmark::kMillisecond);

void BM_OpenProject_10000Photos_1000Music(benchmark::State& state)
{
    const std::string path = (benchFolder() / "large-open.vlt").string();
    document::SaveProject(path, largePhotoList(), largeMusicList());
    for (auto _ : state) {
        // Fresh lists each iteration, so every open fills empty lists rather than adding to those
        // of the previous one.
        document::PhotoList photos;
        document::MusicList music;
        document::OpenProject(path, photos, music);
        // Using the counts keeps the whole open from being optimised away.
        benchmark::DoNotOptimize(photos.Count() + music.Count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(path)));
}
BENCHMARK(BM_OpenProject_10000Photos_1000Music)->Unit(benchmark::kMillisecond);

void BM_AddPhotos_10000InOneCommand(benchmark::State& state)
{
    std::vector<std::string> paths = photoPaths(10000);
    // 11000 paths in all: the first 1000 appear a second time.
    paths.insert(paths.end(), paths.begin(), paths.begin() + 1000); // duplicates to skip
    for (auto _ : state) {
        // A new list each iteration, so every timed call adds all 11000 paths to an empty list.
        document::PhotoList list;
        benchmark::DoNotOptimize(list.AddFiles(paths));
    }
}
BENCHMARK(BM_AddPhotos_10000InOneCommand)->Unit(benchmark::kMillisecond);

void BM_AddOnePhotoTo10000(benchmark::State& state)
{
    document::PhotoList list;
    list.AddFiles(photoPaths(10000));
    const std::vector<std::string> one = {"/home/lin/照片/new.jpg"};
    for (auto _ : state) {
        list.AddFiles(one);
        // Taking the new photo out again is not timed; it brings the list back to 10000 entries,
        // so every timed add meets the same list, and the last entry is the one selected and
        // removed.
        state.PauseTiming();
        list.Select(list.Count() - 1);
        list.RemoveSelected();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddOnePhotoTo10000)->Unit(benchmark::kMicrosecond);

// 100 MB files: one of list sections (about 1.4 million photos), one of binary junk.
void openLargeFile(benchmark::State& state, const std::string& name, const std::string& content)
{
    const std::string path = (benchFolder() / name).string();
    std::ofstream(path, std::ios::binary).write(content.data(), std::streamsize(content.size()));
    for (auto _ : state) {
        document::PhotoList photos;
        document::MusicList music;
        document::OpenProject(path, photos, music);
        // Records how many photos the open read, which shows how much of the file was taken as
        // entries.
        state.counters["photos"] = double(photos.Count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(content.size()));
    // The 100 MB file goes as soon as its benchmark ends rather than with the folder at exit.
    fs::remove(path);
}

void BM_Open100MBOfSections(benchmark::State& state)
{
    std::string content;
    content.reserve(100 << 20);
    // Adds whole sections until 100 MiB (104857600 bytes) is reached, so the text ends slightly
    // past that size with a complete section.
    for (int i = 0; content.size() < (100u << 20); ++i)
        content += "[ListView1" + std::to_string(i) + "]\r\nCaption=/p/" + std::to_string(i)
            + ".jpg\r\nSubItem0=\r\nSubItem1=JPG\r\nSubItem2=\r\n";
    openLargeFile(state, "sections.vlt", content);
}
// Two iterations only, as each one reads 100 MB.
BENCHMARK(BM_Open100MBOfSections)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Open100MBOfBinary(benchmark::State& state)
{
    std::mt19937 random(3);
    std::string content(100 << 20, '\0');
    // The same junk on every run from the fixed seed; each byte keeps only the low 8 bits of the
    // generator's value.
    for (char& c : content)
        c = char(random());
    openLargeFile(state, "binary.vlt", content);
}
BENCHMARK(BM_Open100MBOfBinary)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // The error_code form, so a failed clean-up reports nothing and does not throw after the
    // results are out.
    fs::remove_all(benchFolder(), ignored);
    return 0;
}
