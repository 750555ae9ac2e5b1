#pragma once
// The binary object serializer of the user data file: the MS-NRBF stream format, one class
// object with primitive members.
//
// The writer emits the header, one library, one class-with-members-and-types record and the
// message end. The reader walks any well-formed stream record by record (libraries, classes with
// and without member types, system classes, class-with-id records, strings, primitives, nulls,
// arrays, references) to its message end and hands back the root object's class and primitive
// members. Every count and length is checked against the bytes left before anything is read or
// kept, nesting is capped, and references are checked but never followed, so no input makes it
// read out of bounds, keep more than a small multiple of its size, or loop.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sq {

class Nrbf {
public:
    // The format's primitive type codes.
    enum class Primitive : uint8_t {
        None = 0,  // a member whose value is not a primitive (a string, object, null, reference)
        Boolean = 1,
        Byte = 2,
        Char = 3,
        Decimal = 5,
        Double = 6,
        Int16 = 7,
        Int32 = 8,
        Int64 = 9,
        SByte = 10,
        Single = 11,
        TimeSpan = 12,
        DateTime = 13,
        UInt16 = 14,
        UInt32 = 15,
        UInt64 = 16,
    };

    struct Member {
        std::string name;
        Primitive type = Primitive::None;
        // The value's little-endian bytes as an unsigned number; Char and Decimal keep 0.
        uint64_t bits = 0;
    };

    struct Object {
        std::string className;
        std::string libraryName;  // "" for a system class
        std::vector<Member> members;

        const Member* Find(std::string_view name) const;
    };

    struct ReadResult {
        bool ok = false;
        std::string error;  // what is wrong with the stream, when not ok
        Object root;
    };

    // Members of the fixed-size types only (Boolean, Byte, the integers, Single, Double,
    // TimeSpan, DateTime); the object id is 1 and the library id 2.
    static std::string Write(const std::string& libraryName, const Object& root);
    static ReadResult Read(std::string_view bytes);

    static Member Bool(std::string name, bool value);
    static Member Int32(std::string name, int32_t value);
};

}  // namespace sq
