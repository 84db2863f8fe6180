#pragma once
// The player's choices that outlive a run: the sound and music switches, the deadlock marks, the move
// speed and the language. One small file, "settings.data", beside "game.data", under the save file's
// rules (replaced whole, a damaged one set aside). Pure code.
#include <optional>
#include <string>

namespace cw::frontend {

struct PlayerChoices {
    bool sound = true;
    bool music = true;
    bool deadlockMarks = true;
    int speed = 0;         // `Settings::MoveSpeed`: 0 the usual pace, 1 fast, 2 at once
    std::string language;  // the English name of the chosen language ("Russian"); empty: the device's
    bool operator==(const PlayerChoices&) const = default;

    /// JSON text.
    std::string encode() const;
    /// Nothing and a one-line reason for anything but a whole record of this form.
    static std::optional<PlayerChoices> decode(const std::string& text, std::string* error = nullptr);
};

/// dataDir + "/settings.data".
inline std::string choicesFilePath(const std::string& dataDir) {
    return dataDir + "/settings.data";
}

}  // namespace cw::frontend
