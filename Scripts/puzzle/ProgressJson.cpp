/*
 * Converts the player's progress to JSON text and back. Writing copies the four fields as they
 * are; reading is strict and accepts only an object with exactly those fields, full-length arrays
 * and whole 32-bit numbers. The first fault found ends the reading with a message and no values,
 * so a caller never sees half a record.
 */
#include "puzzle/ProgressJson.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace cw::puzzle {

namespace {

using Json = nlohmann::ordered_json;

// Writer and reader pick these by position, so the order ties each name to its field: the two
// arrays first, then the two single numbers.
constexpr const char* kFieldNames[] = {"levelBestSteps2", "levelStars2", "coins", "israte"};

std::optional<int32_t> toInt32(const Json& v) {
    // Unsigned values go first because is_number_integer holds for them too: 18446744073709551615
    // read as int64_t would become -1 and pass the range test. Fractions and other types fall
    // through to nothing.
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

// Needs a non-null error. The missing-field check must run before the values are read, since
// operator[] on a const object requires the key to exist.
std::optional<ProgressValues> valuesFromJson(const Json& json, std::string* error) {
    if (!json.is_object()) {
        *error = "the input is not a JSON object";
        return std::nullopt;
    }
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (const char* name : kFieldNames) known = known || key == name;
        if (!known) {
            // The name as JSON text: control characters in it stay escaped, so the message keeps to one line.
            *error = "unknown field " + Json(key).dump(-1, ' ', true, Json::error_handler_t::replace).substr(0, 60);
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
        // The length must match exactly, as an entry's position is what ties it to a level.
        if (array.size() != kLevelCount) {
            *error = std::string(name) + " has " + std::to_string(array.size()) + " entries, not " +
                     std::to_string(kLevelCount);
            return std::nullopt;
        }
        for (std::size_t i = 0; i < array.size(); ++i) {
            auto v = toInt32(array[i]);
            if (!v) {
                *error = std::string(name) + "[" + std::to_string(i) + "] is not a 32-bit integer: " +
                         array[i].dump().substr(0, 40);
                return std::nullopt;
            }
            target->push_back(*v);
        }
    }
    for (auto [name, target] :
         {std::pair{kFieldNames[2], &values.coins}, std::pair{kFieldNames[3], &values.israte}}) {
        auto v = toInt32(json[name]);
        if (!v) {
            *error = std::string(name) + " is not a 32-bit integer: " + json[name].dump().substr(0, 40);
            return std::nullopt;
        }
        *target = *v;
    }
    return values;
}

}  // namespace

// Nothing is checked here: arrays of another length than kLevelCount are written too, but
// progressFromJson refuses the result.
std::string progressToJson(const ProgressValues& values) {
    Json json;
    json[kFieldNames[0]] = values.levelBestSteps2;
    json[kFieldNames[1]] = values.levelStars2;
    json[kFieldNames[2]] = values.coins;
    json[kFieldNames[3]] = values.israte;
    return json.dump();
}

std::optional<ProgressValues> progressFromJson(const std::string& text, std::string* error) {
    std::string ignored;
    // Gives the code below a string to write to even when the caller passed none.
    std::string& err = error ? *error : ignored;
    // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
    // before use.
    Json json = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        err = "the input is not valid JSON";
        return std::nullopt;
    }
    return valuesFromJson(json, &err);
}

}  // namespace cw::puzzle
