/*
 * Turns the record into an Nrbf object and back. Encode writes the three members under fixed
 * names; Decode checks the root's class name, then looks up each member by the same names and
 * checks its type. The first mismatch fills `why` and ends the decode, so a caller gets a whole
 * record or none.
 */
#include "boot/UserData.h"

#include "core/Nrbf.h"
#include "core/Quote.h"

namespace sq {

namespace {
// Part of the file format, like the member names below: Decode compares them exactly, so changing
// one makes existing files unreadable.
constexpr char kClassName[] = "UserData";
constexpr char kLibraryName[] = "squish, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr char kPlayAds[] = "playAds";
constexpr char kCurrentLevel[] = "currentLevel";
constexpr char kCurrentCharacter[] = "currentCharacter";
}  // namespace

std::string UserData::Encode() const {
    Nrbf::Object root{kClassName,
                      kLibraryName,
                      {Nrbf::Bool(kPlayAds, playAds), Nrbf::Int32(kCurrentLevel, currentLevel),
                       Nrbf::Int32(kCurrentCharacter, currentCharacter)}};
    return Nrbf::Write(kLibraryName, root);
}

std::optional<UserData> UserData::Decode(std::string_view bytes, std::string& why) {
    Nrbf::ReadResult r = Nrbf::Read(bytes);
    if (!r.ok) {
        why = r.error;
        return std::nullopt;
    }
    if (r.root.className != kClassName) {
        why = "it holds a " + Quote(r.root.className) + ", not a " + kClassName;
        return std::nullopt;
    }
    auto member = [&](const char* name, Nrbf::Primitive type) -> const Nrbf::Member* {
        const Nrbf::Member* m = r.root.Find(name);
        if (!m) {
            why = std::string("its ") + kClassName + " has no " + name;
        } else if (m->type != type) {
            why = std::string("its ") + name + " is not a" +
                  (type == Nrbf::Primitive::Boolean ? " Boolean" : "n Int32");
            return nullptr;
        }
        // Still null here when the member was not found.
        return m;
    };
    const Nrbf::Member* ads = member(kPlayAds, Nrbf::Primitive::Boolean);
    // Each lookup runs only if the one before succeeded, so `why` keeps the first problem and a
    // null `character` stands for a failure in any of the three.
    const Nrbf::Member* level = ads ? member(kCurrentLevel, Nrbf::Primitive::Int32) : nullptr;
    const Nrbf::Member* character =
        level ? member(kCurrentCharacter, Nrbf::Primitive::Int32) : nullptr;
    if (!character) return std::nullopt;
    // The cast through uint32_t keeps the low 32 bits and brings back the sign: 0xFFFFFFFF becomes
    // -1.
    return UserData(ads->bits != 0, static_cast<int32_t>(static_cast<uint32_t>(level->bits)),
                    static_cast<int32_t>(static_cast<uint32_t>(character->bits)));
}

}  // namespace sq
