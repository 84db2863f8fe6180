#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cw::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, const std::string&)>;

/// Writes one line to stderr and to every attached sink. Safe from any thread.
void write(Level level, std::string_view line);
inline void info(std::string_view line) {
    write(Level::Info, line);
}
inline void warning(std::string_view line) {
    write(Level::Warning, line);
}
inline void error(std::string_view line) {
    write(Level::Error, line);
}

/// Attaches a sink; the returned id detaches it again.
int addSink(Sink sink);
void removeSink(int id);
/// What the exception being handled says ("unknown exception" for one that is not a std::exception).
/// Call only inside a catch block.
std::string currentExceptionText();

/// Turns the stderr copy on or off (tests keep the terminal quiet).
void setStderrEnabled(bool enabled);

/// Collects lines while alive; for tests.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    struct Line {
        Level level;
        std::string text;
    };
    std::vector<Line> lines() const;
    int count(Level level) const;
    bool contains(std::string_view fragment) const;
    void clear();

  private:
    int id_;
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace cw::log
