/*
 * Turns the player's choices into a JSON record and back. Decoding checks the head, then each
 * field in turn, and gives up at the first that is missing or of the wrong kind, so a caller gets
 * a complete set or nothing.
 */
#include "frontend/PlayerChoices.h"

#include <nlohmann/json.hpp>

#include "puzzle/RecordHead.h"

#include "frontend/Wording.h"

namespace cw::frontend {

namespace {
constexpr const char* kFormat = "cratewise-settings";
constexpr int kVersion = 1;
// A name's position is its `speed` number, in both directions; reordering the names would change
// what existing files mean.
const char* const kSpeeds[] = {"normal", "fast", "instant"};
}  // namespace

std::string PlayerChoices::encode() const {
    // A speed outside 0 to 2 is written as "normal", which keeps the index inside the table.
    const nlohmann::json all = {{"format", kFormat},
                                {"version", kVersion},
                                {"sound", sound},
                                {"music", music},
                                {"deadlockMarks", deadlockMarks},
                                {"speed", kSpeeds[speed >= 0 && speed <= 2 ? speed : 0]},
                                {"language", language}};
    return all.dump(1) + "\n";
}

std::optional<PlayerChoices> PlayerChoices::decode(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PlayerChoices> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string fault;
    const std::optional<nlohmann::json> head = puzzle::readRecordHead(text, kFormat, kVersion, "settings", fault);
    if (!head) return fail(fault);
    const nlohmann::json& all = *head;
    PlayerChoices c;
    for (auto [field, value] : {std::pair{"sound", &c.sound}, std::pair{"music", &c.music},
                                std::pair{"deadlockMarks", &c.deadlockMarks}}) {
        // A number such as 1 is refused, not read as true.
        if (!all.contains(field) || !all[field].is_boolean()) return fail(std::string(field) + " is no switch");
        *value = all[field].get<bool>();
    }
    if (!all.contains("speed") || !all["speed"].is_string()) return fail("speed is no name");
    // Stands for "no name matched", because 0 is a real speed.
    c.speed = -1;
    for (int i = 0; i < 3; ++i)
        if (all["speed"] == kSpeeds[i]) c.speed = i;
    if (c.speed < 0) return fail("unknown speed");
    if (!all.contains("language") || !all["language"].is_string()) return fail("language is no name");
    c.language = all["language"].get<std::string>();
    // Only a language of the wording table, by its English name; anything else is the device's.
    bool known = c.language.empty();
    for (int i = 0; i < wording::kLanguageCount; ++i)
        known = known || c.language == wording::languageName(wording::languageAt(i));
    // An unlisted name rejects the whole record, including the switches and speed already read.
    if (!known) return fail("unknown language");
    return c;
}

}  // namespace cw::frontend
