#pragma once
// Subcommands of `cratewise-tools`. Each lives in its own file and registers itself:
//   static int progressShow(const std::vector<std::string>& args);
//   CW_TOOL_COMMAND("progress show", "print a progress record as JSON: FILE", progressShow);
// `args` holds the words after the command's own words.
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

}  // namespace cw::tools

#define CW_TOOL_CONCAT_INNER(a, b) a##b
#define CW_TOOL_CONCAT(a, b) CW_TOOL_CONCAT_INNER(a, b)
#define CW_TOOL_COMMAND(words, summary, fn) \
    static const bool CW_TOOL_CONCAT(cwToolRegistered_, __LINE__) = ::cw::tools::registerCommand(words, summary, fn)
