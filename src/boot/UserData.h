#pragma once
// The user data record, kept in the user data file. Only playAds matters to the game; the two
// ints are stored and read back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sq {

class UserData {
public:
    bool playAds = true;
    int32_t currentLevel = 0;
    int32_t currentCharacter = 0;

    UserData() = default;
    UserData(bool _playAds, int _currentLevel, int _currentCharacter)
        : playAds(_playAds), currentLevel(_currentLevel), currentCharacter(_currentCharacter) {}

    // The file's bytes: one UserData object in the binary object format.
    std::string Encode() const;
    // The record of a stream whose root object is a UserData with the three members (others
    // are ignored); otherwise nothing, with `why` saying what is wrong.
    static std::optional<UserData> Decode(std::string_view bytes, std::string& why);
};

}  // namespace sq
