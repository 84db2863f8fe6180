/*
 * Holds the table of subcommands and runs the one whose words best match the command line.
 * Commands enter the table through registerCommand while static objects are initialised, and
 * dispatch reads it afterwards. The FlagReader getters share one cursor and one error text, so
 * they are called only after next() has returned true.
 */
#include "ToolCommand.h"

#include <cstdio>
#include <sstream>

#include "NumberText.h"
#include "puzzle/ProgressRecord.h"

namespace cw::tools {
namespace {
std::vector<Command>& registry() {
    // Built on first use, so registration from other files works in whatever order their static
    // initialisers run.
    static std::vector<Command> r;
    return r;
}
std::vector<std::string> splitWords(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}
void usage(std::FILE* to) {
    std::fprintf(to, "Usage: cratewise-tools COMMAND [options]\n");
    for (auto& c : registry()) std::fprintf(to, "  %-20s %s\n", c.words.c_str(), c.summary.c_str());
    std::fprintf(to, "  %-20s %s\n", "--version", "print the version");
}
}  // namespace

bool registerCommand(const std::string& words, const std::string& summary, CommandFn run) {
    registry().push_back({words, summary, std::move(run)});
    // The result gives the macro something to initialise a static with, which is what makes the
    // call happen.
    return true;
}

const std::vector<Command>& commands() { return registry(); }

int dispatch(const std::vector<std::string>& args) {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        // Help that was asked for goes to stdout with status 0; a bare call is misuse, with stderr
        // and 2.
        usage(args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    const Command* best = nullptr;
    std::size_t bestLen = 0;
    for (auto& c : registry()) {
        auto w = splitWords(c.words);
        // Only a strictly longer match replaces the best, so of two equal ones the first
        // registered wins. "progress show a.json" matches two words and the command receives just
        // "a.json".
        if (w.size() > args.size() || w.size() <= bestLen) continue;
        bool match = true;
        for (std::size_t i = 0; i < w.size(); ++i) match = match && w[i] == args[i];
        if (match) {
            best = &c;
            bestLen = w.size();
        }
    }
    if (!best) {
        std::fprintf(stderr, "cratewise-tools: unknown command: %s\n", args[0].c_str());
        usage(stderr);
        return 2;
    }
    return best->run(std::vector<std::string>(args.begin() + static_cast<long>(bestLen), args.end()));
}

bool writeWholeFile(const std::string& path, const std::string& text, std::string& error) {
    std::string target, reason;
    // A refused target skips the write, and reason comes from whichever step failed.
    const bool ok = cw::puzzle::saveTarget(path, &target, &reason) &&
                    cw::puzzle::replaceFileAtomically(target, reinterpret_cast<const uint8_t*>(text.data()),
                                                      text.size(), &reason);
    if (!ok) error = "cannot write " + path + ": " + reason;
    return ok;
}

bool FlagReader::value(std::string& out) {
    if (at_ + 1 >= args_.size()) {
        error = "missing value for " + arg();
        return false;
    }
    out = args_[++at_];
    return true;
}

bool FlagReader::intValue(int min, int max, int& out) {
    // Taken before value() moves the cursor; afterwards arg() would be the value, not the flag.
    const std::string flag = arg();
    std::string text;
    return value(text) && parseFlagInt(flag, text, min, max, out, error);
}

bool FlagReader::unsignedValue(uint64_t max, uint64_t& out) {
    const std::string flag = arg();
    std::string text;
    return value(text) && parseFlagUnsigned(flag, text, max, out, error);
}

bool FlagReader::numberValue(double min, double max, double& out) {
    const std::string flag = arg();
    std::string text;
    return value(text) && parseFlagNumber(flag, text, min, max, out, error);
}

}  // namespace cw::tools
