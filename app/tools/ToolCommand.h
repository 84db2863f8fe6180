#pragma once
// Subcommands of `cratewise-tools`. Each lives in its own file and registers itself:
//   static int progressShow(const std::vector<std::string>& args);
//   CW_TOOL_COMMAND("progress show", "print a progress record as JSON: FILE", progressShow);
// `args` holds the words after the command's own words.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cw::tools {

using CommandFn = std::function<int(const std::vector<std::string>& args)>;

struct Command {
    std::string words;  // "levels solve"
    std::string summary;
    CommandFn run;
};

bool registerCommand(const std::string& words, const std::string& summary, CommandFn run);
const std::vector<Command>& commands();
/// Runs the longest registered command that the arguments start with; 2 when none matches.
int dispatch(const std::vector<std::string>& args);

/// Walks a command's arguments. Values are read strictly (the whole word, finite, in range); on a
/// refusal `error` holds one line naming the flag and the fault.
///   FlagReader f(args);
///   while (f.next())
///       if (f.is("--level")) { if (!f.intValue(1, 9999, level)) return usage(f.error); } ...
/// Writes `text` to `path` whole or not at all: a temporary file beside it, flushed and closed with
/// every step checked, then renamed over it (a link to a regular file writes its target). On failure
/// the old file stays, nothing half written is left, and `error` holds "cannot write PATH: reason".
bool writeWholeFile(const std::string& path, const std::string& text, std::string& error);

class FlagReader {
  public:
    explicit FlagReader(const std::vector<std::string>& args) : args_(args) {}
    bool next() { return ++at_ < args_.size(); }
    const std::string& arg() const { return args_[at_]; }
    bool is(const char* flag) const { return arg() == flag; }
    bool isFlag() const { return arg().rfind("--", 0) == 0; }

    bool value(std::string& out);
    bool intValue(int min, int max, int& out);
    bool unsignedValue(uint64_t max, uint64_t& out);
    bool numberValue(double min, double max, double& out);

    std::string error;

  private:
    const std::vector<std::string>& args_;
    std::size_t at_ = std::size_t(-1);
};

}  // namespace cw::tools

#define CW_TOOL_CONCAT_INNER(a, b) a##b
#define CW_TOOL_CONCAT(a, b) CW_TOOL_CONCAT_INNER(a, b)
#define CW_TOOL_COMMAND(words, summary, fn) \
    static const bool CW_TOOL_CONCAT(cwToolRegistered_, __LINE__) = ::cw::tools::registerCommand(words, summary, fn)
