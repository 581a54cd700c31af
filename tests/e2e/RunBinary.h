// Runs a program as a child process for the end-to-end tests: in a given folder, headless
// SDL drivers, stdout and stderr kept.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct RunResult {
    int exitCode = -1;  // -1 when the child did not exit normally
    std::string out;
    std::string err;
};

inline std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Who the child runs as: this process's user, or (when this process is root) a plain user
// such as "nobody", for whom file modes count.
struct As {
    const char* user = nullptr;
};

namespace detail {

// In the child: drops to the user, if one is named. False when that is impossible.
inline bool becomeUser(const As& as) {
    if (!as.user || geteuid() != 0) return true;
    const passwd* pw = getpwnam(as.user);
    if (!pw || setgroups(0, nullptr) != 0 || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) return false;
    setenv("HOME", ".", 1);  // root's home is not theirs to read
    return true;
}

// Every run of the game's programs (glimmer, glimmer_demo) asks for the promotion descriptor
// at a loopback port where nothing listens, unless the test names an address itself: the
// request is refused at once, and no test waits on the machine's name server.
inline void offlineDescriptor(const std::string& binary, std::vector<std::string>& args) {
    if (std::filesystem::path(binary).filename().string().rfind("glimmer", 0) != 0) return;
    for (const std::string& a : args)
        if (a == "--descriptor-url") return;
    args.insert(args.begin(), {"--descriptor-url", "http://127.0.0.1:1/descriptor.json"});
}

inline void exec(const std::string& binary, std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    offlineDescriptor(binary, args);
    std::vector<char*> argv;
    std::string bin = binary;
    argv.push_back(bin.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const std::string& e : env) {
        const size_t eq = e.find('=');
        if (eq == std::string::npos) unsetenv(e.c_str());
        else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    execvp(bin.c_str(), argv.data());
    _exit(127);
}

}  // namespace detail

// A child started by start(); finish() waits for it and reads what it wrote.
struct Started {
    pid_t pid = -1;
    std::filesystem::path outFile, errFile;
};

// Starts `binary` (a path, or a name looked up in PATH) in `dir` with these arguments;
// stdout and stderr go to stdout.txt and stderr.txt there. `env` changes the environment
// after the headless drivers are set: "NAME=value" sets a variable, a bare "NAME" removes it.
inline Started start(const std::string& binary, const std::filesystem::path& dir, std::vector<std::string> args,
                     const std::vector<std::string>& env = {}, As as = {}) {
    Started s{-1, dir / "stdout.txt", dir / "stderr.txt"};
    s.pid = fork();
    if (s.pid == 0) {
        if (chdir(dir.c_str()) != 0 || !detail::becomeUser(as)) _exit(126);
        if (!std::freopen(s.outFile.c_str(), "w", stdout) || !std::freopen(s.errFile.c_str(), "w", stderr)) _exit(126);
        detail::exec(binary, std::move(args), env);
    }
    return s;
}

inline RunResult finish(const Started& s) {
    int status = 0;
    waitpid(s.pid, &status, 0);
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readText(s.outFile);
    r.err = readText(s.errFile);
    return r;
}

// Runs `binary` in `dir` with these arguments, as start() does, and waits for it.
inline RunResult run(const std::string& binary, const std::filesystem::path& dir, std::vector<std::string> args,
                     const std::vector<std::string>& env = {}, As as = {}) {
    return finish(start(binary, dir, std::move(args), env, as));
}

// A child process that is stopped (SIGTERM, then SIGKILL) when the test is done with it.
class Child {
public:
    explicit Child(pid_t pid = 0) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }
    pid_t pid() const { return pid_; }
    // Waits up to `seconds` for it to end by itself: its exit code, -1 when it died of a
    // signal, -2 while it still runs.
    int wait(double seconds) {
        if (pid_ <= 0) return -1;
        int status = 0;
        for (int i = 0; i <= int(seconds * 20); ++i) {
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return -2;
    }
    // The exit code after SIGTERM (-1 when it had to be killed or died of a signal).
    int stop() {
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        const int code = wait(5);
        if (code != -2) return code;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
        return -1;
    }

private:
    pid_t pid_ = 0;
};

// A child whose stdin the test writes and whose stdout it reads line by line, such as the
// sqlite3 tool holding a lock on the store while the game runs. Ends it when destroyed.
class Piped {
public:
    Piped(const std::string& binary, const std::filesystem::path& dir, std::vector<std::string> args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
            if (chdir(dir.c_str()) != 0) _exit(126);
            detail::exec(binary, std::move(args));
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }
    ~Piped() { end(); }
    Piped(const Piped&) = delete;
    Piped& operator=(const Piped&) = delete;

    bool write(const std::string& text) { return ::write(in_, text.data(), text.size()) == ssize_t(text.size()); }
    // The next line it writes, without its line break ("" at its end).
    std::string line() {
        std::string out;
        char c = 0;
        while (::read(out_, &c, 1) == 1 && c != '\n') out.push_back(c);
        return out;
    }
    // Closes its stdin and waits for it to end; its exit code (-1: killed or never ran).
    int end() {
        if (pid_ <= 0) return -1;
        close(in_);
        close(out_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
};

}  // namespace e2e
