#pragma once
// Stand-ins for desktop programs (xdg-email, notify-send, a picker): small shell scripts in a
// fresh folder put first on PATH for the test's length. A recorder writes down every call's
// arguments exactly (NUL after each argument, RS after each call). The folder is removed and
// PATH restored when the test ends.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_platform {

class StandIns {
public:
    explicit StandIns(const std::string& tag)
        : dir_((std::filesystem::temp_directory_path() / ("glimmer-standins-" + std::to_string(::getpid()) + "-" + tag))
                   .string()) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    }
    ~StandIns() {
        setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    const std::string& dir() const { return dir_; }

    // A program `name` running `body` under /bin/sh.
    void script(const std::string& name, const std::string& body) {
        const std::string file = dir_ + "/" + name;
        std::ofstream(file) << "#!/bin/sh\n" << body;
        ::chmod(file.c_str(), 0755);
    }
    // A program that records its arguments and exits with `exitCode`.
    // The call is written out whole first and appended in one write, so that calls made at
    // the same time never mix their arguments.
    void recorder(const std::string& name, int exitCode = 0) {
        script(name, "one='" + callsFile(name) +
                         ".'$$\n{ for a in \"$@\"; do printf '%s\\0' \"$a\"; done; printf '\\036'; } > \"$one\"\n"
                         "cat \"$one\" >> '" +
                         callsFile(name) + "'\nrm -f \"$one\"\nexit " + std::to_string(exitCode) + "\n");
    }
    // Every call of a recorder so far, each its list of arguments.
    std::vector<std::vector<std::string>> calls(const std::string& name) const {
        std::ifstream in(callsFile(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::vector<std::string>> out;
        std::string all = text.str();
        size_t start = 0;
        for (size_t end; (end = all.find('\036', start)) != std::string::npos; start = end + 1) {
            std::vector<std::string> args;
            const std::string call = all.substr(start, end - start);
            for (size_t a = 0, z; (z = call.find('\0', a)) != std::string::npos; a = z + 1)
                args.push_back(call.substr(a, z - a));
            out.push_back(args);
        }
        return out;
    }

private:
    std::string callsFile(const std::string& name) const { return dir_ + "/" + name + ".calls"; }
    std::string dir_;
    std::string oldPath_;
};

}  // namespace testing_platform
