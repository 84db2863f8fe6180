// `progress show FILE` prints a progress record as one line of JSON; `progress write FILE` reads that
// JSON from standard input and saves it with the game's own save code.
#include <cstdint>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ToolCommand.h"
#include "puzzle/ProgressRecord.h"

namespace {

using cw::puzzle::ProgressValues;
using Json = nlohmann::ordered_json;

constexpr const char* kFieldNames[] = {"levelBestSteps2", "levelStars2", "coins", "israte"};

int failWith(const std::string& command, const std::string& what) {
    std::cerr << "cratewise-tools " << command << ": " << what << "\n";
    return 1;
}

std::optional<int32_t> toInt32(const Json& v) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// The record in `json`, or nothing and what is wrong with it.
std::optional<ProgressValues> valuesFromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        *error = "the input is not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* name : kFieldNames) known = known || key == name;
        if (!known) {
            *error = "unknown field \"" + key + "\"";
            return std::nullopt;
        }
    }
    ProgressValues values;
    for (const char* name : kFieldNames) {
        if (!json.contains(name)) {
            *error = std::string("missing field \"") + name + "\"";
            return std::nullopt;
        }
    }
    for (auto [name, target] : {std::pair{kFieldNames[0], &values.levelBestSteps2},
                                std::pair{kFieldNames[1], &values.levelStars2}}) {
        const Json& array = json[name];
        if (!array.is_array()) {
            *error = std::string(name) + " is not an array";
            return std::nullopt;
        }
        if (array.size() != cw::puzzle::kProgressLevelCount) {
            *error = std::string(name) + " has " + std::to_string(array.size()) + " entries, not " +
                     std::to_string(cw::puzzle::kProgressLevelCount);
            return std::nullopt;
        }
        for (std::size_t i = 0; i < array.size(); ++i) {
            auto v = toInt32(array[i]);
            if (!v) {
                *error = std::string(name) + "[" + std::to_string(i) +
                         "] is not a 32-bit integer: " + array[i].dump();
                return std::nullopt;
            }
            target->push_back(*v);
        }
    }
    for (auto [name, target] :
         {std::pair{kFieldNames[2], &values.coins}, std::pair{kFieldNames[3], &values.israte}}) {
        auto v = toInt32(json[name]);
        if (!v) {
            *error = std::string(name) + " is not a 32-bit integer: " + json[name].dump();
            return std::nullopt;
        }
        *target = *v;
    }
    return values;
}

int progressShow(const std::vector<std::string>& args) {
    const std::string command = "progress show";
    if (args.size() != 1) return failWith(command, "expects one argument: FILE");
    std::string error;
    auto values = cw::puzzle::readProgressFile(args[0], &error);
    if (!values) return failWith(command, args[0] + ": " + error);
    Json json;
    json[kFieldNames[0]] = values->levelBestSteps2;
    json[kFieldNames[1]] = values->levelStars2;
    json[kFieldNames[2]] = values->coins;
    json[kFieldNames[3]] = values->israte;
    std::cout << json.dump() << "\n";
    return std::cout.flush() ? 0 : 1;
}

int progressWrite(const std::vector<std::string>& args) {
    const std::string command = "progress write";
    if (args.size() != 1)
        return failWith(command, "expects one argument: FILE (the JSON comes on standard input)");
    std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return failWith(command, "standard input is not valid JSON");
    std::string error;
    auto values = valuesFromJson(json, &error);
    if (!values) return failWith(command, error);
    if (!cw::puzzle::saveProgressFile(args[0], *values, &error))
        return failWith(command, args[0] + ": " + error);
    return 0;
}

}  // namespace

CW_TOOL_COMMAND("progress show", "print a progress record as JSON: FILE", progressShow);
CW_TOOL_COMMAND("progress write", "write a progress record from JSON on standard input: FILE", progressWrite);
