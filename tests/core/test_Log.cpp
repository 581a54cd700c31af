// The log from several threads at once, as the picture workers write it beside the main
// thread: every entry arrives whole, in a capture and on stderr alike.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"

using engine::Log;

namespace {

constexpr int kThreads = 4;
constexpr int kLinesEach = 2000;

std::string entry(int thread, int i) {
    return "thread " + std::to_string(thread) + " says line " + std::to_string(i) + " of its picture";
}

// Every thread writes its lines at once; the main thread is the last of them.
void logFromThreads() {
    std::vector<std::thread> threads;
    for (int t = 1; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLinesEach; ++i) Log::line(entry(t, i));
        });
    for (int i = 0; i < kLinesEach; ++i) Log::line(entry(0, i));
    for (auto& th : threads) th.join();
}

// Each line seen, counted.
void expectEveryEntryOnce(const std::vector<std::string>& lines) {
    std::map<std::string, int> seen;
    for (const std::string& l : lines) ++seen[l];
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kLinesEach; ++i) {
            auto it = seen.find(entry(t, i));
            ASSERT_TRUE(it != seen.end() && it->second == 1) << entry(t, i);
            seen.erase(it);
        }
    EXPECT_TRUE(seen.empty()) << "a line that no thread wrote: \"" << seen.begin()->first << "\"";
}

}  // namespace

TEST(Log, ACaptureKeepsTheLinesOfEveryThreadWhole) {
    Log::Capture log;
    std::thread reader([&] {
        // Reading the capture while the lines come in, as a test waiting for one does.
        while (!log.contains(entry(0, kLinesEach - 1))) std::this_thread::yield();
    });
    logFromThreads();
    reader.join();
    expectEveryEntryOnce(log.lines());
}

TEST(Log, WithoutACaptureEachLineGoesToStderrInOneWrite) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("glimmer-log-" + std::to_string(getpid()) + ".txt");
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int out = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(out, 0);
    dup2(out, STDERR_FILENO);
    close(out);
    logFromThreads();
    dup2(saved, STDERR_FILENO);
    close(saved);

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    std::filesystem::remove(file);
    expectEveryEntryOnce(lines);
}

TEST(Log, CapturesNestAndAnOpenOnePassesItsLinesOutward) {
    Log::Capture outer;
    {
        Log::Capture open(false);
        Log::line("seen by both");
        {
            Log::Capture quiet;
            Log::line("kept by the innermost only");
            EXPECT_THAT(quiet.lines(), testing::ElementsAre("kept by the innermost only"));
        }
        EXPECT_THAT(open.lines(), testing::ElementsAre("seen by both"));
    }
    Log::line("after the inner ones ended");
    EXPECT_THAT(outer.lines(), testing::ElementsAre("seen by both", "after the inner ones ended"));
}
