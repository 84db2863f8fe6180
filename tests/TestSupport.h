#pragma once
// Shared helpers for in-process tests: a headless engine on the virtual clock with a fresh data
// directory, and a log capture.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "Engine.h"
#include "Log.h"

namespace cwtest {

/// A fresh temporary directory, removed when the object goes.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("cratewise-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

/// A configuration of a device screen and a window of `w` x `h` pixels.
inline cw::EngineConfig screenConfig(int w, int h) {
    cw::EngineConfig c;
    c.device.screenWidth = w;
    c.device.screenHeight = h;
    c.windowWidth = w;
    c.windowHeight = h;
    return c;
}

/// Runs `fn` in a child process as an ordinary user (nobody), so mode bits bind even when the suite runs
/// as root; its exit status, 100 when the user cannot be taken, -1 when it did not exit.
inline int asOrdinaryUser(const std::function<int()>& fn) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// Headless engine with the virtual clock (1/60 s frames unless set), a fresh persistent data
/// directory and the shipped data beside the test executable.
struct HeadlessEngine {
    TempDir dataDir;
    cw::log::Capture log;
    cw::Engine engine;

    explicit HeadlessEngine(cw::EngineConfig config = {}) : engine(prepare(config, dataDir)) {}

    static cw::EngineConfig prepare(cw::EngineConfig c, const TempDir& dir) {
        c.headless = true;
        c.virtualClock = true;
        if (c.persistentDir.empty()) c.persistentDir = dir.str();
        if (c.seed == 0) c.seed = 12345;
        cw::log::setStderrEnabled(false);
        return c;
    }
    cw::Scene& scene() { return engine.activeScene(); }
};

}  // namespace cwtest
