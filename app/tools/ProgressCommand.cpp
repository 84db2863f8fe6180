// `progress show FILE` prints a progress record as one line of JSON; `progress write FILE` reads that
// JSON from standard input and saves it with the game's own save code.
#include <iostream>
#include <string>
#include <vector>

#include "ToolCommand.h"
#include "puzzle/ProgressJson.h"
#include "puzzle/ProgressRecord.h"

namespace {

int failWith(const std::string& command, const std::string& what) {
    std::cerr << "cratewise-tools " << command << ": " << what << "\n";
    return 1;
}

int progressShow(const std::vector<std::string>& args) {
    const std::string command = "progress show";
    if (args.size() != 1) return failWith(command, "expects one argument: FILE");
    std::string error;
    auto values = cw::puzzle::readProgressFile(args[0], &error);
    if (!values) return failWith(command, args[0] + ": " + error);
    std::cout << cw::puzzle::progressToJson(*values) << "\n";
    return std::cout.flush() ? 0 : 1;
}

int progressWrite(const std::vector<std::string>& args) {
    const std::string command = "progress write";
    if (args.size() != 1)
        return failWith(command, "expects one argument: FILE (the JSON comes on standard input)");
    // A record's JSON is about 4 kB; a stream without end is cut off at 16 MB.
    constexpr std::size_t kMaxInput = 16u << 20;
    std::string text;
    char buf[65536];
    while (std::cin.read(buf, sizeof buf) || std::cin.gcount() > 0) {
        text.append(buf, std::size_t(std::cin.gcount()));
        if (text.size() > kMaxInput) return failWith(command, "standard input is larger than 16 MB");
    }
    // Temporary files of a write killed half way, as the game clears them at its start.
    cw::puzzle::removeStaleSaveTemps(args[0]);
    std::string error;
    auto values = cw::puzzle::progressFromJson(text, &error);
    if (!values) return failWith(command, "standard input: " + error);
    if (!cw::puzzle::saveProgressFile(args[0], *values, &error))
        return failWith(command, args[0] + ": " + error);
    return 0;
}

}  // namespace

CW_TOOL_COMMAND("progress show", "print a progress record as JSON: FILE", progressShow);
CW_TOOL_COMMAND("progress write", "write a progress record from JSON on standard input: FILE", progressWrite);
